// Feeds arbitrary bytes to the line parser, as a hostile menu server could. The first input
// byte chooses the parser's state so that every state is reached.
#include <core/choralinkappmodel.h>
#include <core/parser.h>

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Qt's own check, independent of the parser's decoder (a decoder would hold a cut sequence at
// the end of a line back as pending instead of calling it an error).
bool validUtf8(QByteArrayView bytes) {
    return bytes.isValidUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    ChoralinkAppModel model;
    ChoralinkItemList kept;
    QObject::connect(&model, &ChoralinkAppModel::onListChanged,
                     [&kept](const QString&, const ChoralinkItemList& items) { kept = items; });
    Parser parser(model);
    const std::uint8_t mode = data[0] % 3;
    if (mode >= 1) {
        parser.parseLine(QByteArrayView(R"({"authorized":"1"})"));
    }
    if (mode == 2) {
        parser.parseLine(QByteArrayView(R"({"window":"4","opcode":"prepare","item_count":"4",)"
                                        R"("url":"http://h/"})"));
    }
    // The rest is split at line feeds, as the connection does, so one input can hold many lines.
    const QByteArrayView rest(reinterpret_cast<const char*>(data + 1),
                              static_cast<qsizetype>(size - 1));
    qsizetype start = 0;
    while (start <= rest.size()) {
        qsizetype end = rest.indexOf('\n', start);
        if (end < 0) {
            end = rest.size();
        }
        const QByteArrayView line = rest.sliced(start, end - start);
        const ParseResult result = parser.parseLine(line);
        // The parser's decoder is the receive path's only UTF-8 check: a line it takes must be
        // valid UTF-8, and one it calls invalid must be so.
        const bool valid = validUtf8(line);
        if ((!valid && result.isOk()) || (valid && result.isInvalidUtf8())) {
            std::abort();
        }
        start = end + 1;
    }
    for (const auto& item : kept) {
        (void)item->toString();
    }
    return 0;
}
