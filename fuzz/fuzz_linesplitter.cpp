// Feeds an arbitrary byte stream, cut into arbitrary chunks, to the line splitter and checks
// it against a plain reading of the whole stream: every line that fits comes out whole and in
// order, every line that does not is reported once as too long, and the buffer never holds
// more than the limit. A difference aborts, which the fuzzer reports as a finding.
#include <core/linesplitter.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Expected {
    bool tooLong = false;
    QByteArray line;
    bool operator==(const Expected&) const = default;
};

// The stream read as a whole: complete lines, and an unfinished tail that is reported only
// when it is already too long.
QList<Expected> readWhole(QByteArrayView stream, qsizetype limit) {
    QList<Expected> out;
    qsizetype start = 0;
    while (start < stream.size()) {
        const qsizetype end = stream.indexOf('\n', start);
        if (end < 0) {
            if (stream.size() - start > limit) {
                out.append(Expected{true, {}});
            }
            break;
        }
        const QByteArrayView line = stream.sliced(start, end - start);
        out.append(line.size() > limit ? Expected{true, {}} : Expected{false, line.toByteArray()});
        start = end + 1;
    }
    return out;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte is the line limit (small, so that long lines are common), the second the
    // seed of the chunk sizes; the rest is the stream.
    const qsizetype limit = qsizetype(data[0] % 64);
    std::uint32_t state = data[1] | 1u;
    const QByteArrayView stream(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    LineSplitter splitter(limit);
    QList<Expected> got;
    qsizetype pos = 0;
    while (pos < stream.size()) {
        state = state * 1664525u + 1013904223u;
        const qsizetype chunk = std::min<qsizetype>(stream.size() - pos, 1 + (state >> 24) % 80);
        // Each chunk lives only while it is being split, as a socket read does.
        const QByteArray bytes = stream.sliced(pos, chunk).toByteArray();
        pos += chunk;
        splitter.feed(bytes);
        while (const std::optional<LineSplitter::Piece> piece = splitter.next()) {
            const bool tooLong = piece->kind == LineSplitter::Piece::Kind::TooLong;
            got.append(Expected{tooLong, tooLong ? QByteArray() : piece->bytes.toByteArray()});
            check(tooLong || piece->bytes.size() <= limit);
            check(piece->bytes.indexOf('\n') < 0);
        }
        check(splitter.bufferedBytes() <= limit);
    }
    check(got == readWhole(stream, limit));
    return 0;
}
