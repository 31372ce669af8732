// Feeds arbitrary debug console output, cut into lines at line feeds as the debug connection
// cuts it, to the console line parser: every rule, the room of a room list line and the values
// of a statistics line applied to a room. Checks that the one-pass reading of the room list
// pattern finds what the pattern itself finds (on lines short enough for a backtracking
// search), that a listed alias begins with "$", that a statistics line's room name has no ":",
// and that every value left out is one the line carried. A difference aborts, which the fuzzer
// reports as a finding.
#include "debuglineparser.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

QString patternMatch(const QString& line) {
    static const QRegularExpression pattern(QStringLiteral("\\$(.+)[\\s]+[^\\s]+.[^\\s]+"));
    return pattern.match(line).captured(0);
}

void readLine(QByteArrayView bytes, Room& room) {
    const QString line = QString::fromUtf8(bytes);
    const DebugLineParser::Kind kind = DebugLineParser::kind(line);
    (void)kind;

    const QStringView match = DebugLineParser::roomListMatch(line);
    if (line.size() <= 96) {
        check(match.toString() == patternMatch(line));
    }
    if (const std::optional<DebugLineParser::ListedRoom> listed =
            DebugLineParser::listedRoom(line)) {
        check(listed->alias.startsWith(u'$'));
        check(line.contains(listed->alias));
        check(line.contains(listed->name));
    }

    const DebugLineParser::Statistics statistics = DebugLineParser::statistics(line);
    check(!statistics.alias.contains(u':'));
    for (const DebugLineParser::Rejected& rejected : statistics.rejected) {
        check(!rejected.text.isEmpty());
        check(line.contains(DebugLineParser::keyWord(rejected.field) + rejected.text.toString()));
    }
    DebugLineParser::apply(statistics, room);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView stream(reinterpret_cast<const char*>(data), qsizetype(size));
    Room room;
    qsizetype start = 0;
    while (start <= stream.size()) {
        qsizetype end = stream.indexOf('\n', start);
        if (end < 0) {
            end = stream.size();
        }
        readLine(stream.sliced(start, end - start), room);
        start = end + 1;
    }
    return 0;
}
