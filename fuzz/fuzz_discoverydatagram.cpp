// Feeds arbitrary bytes to the reading of a discovery datagram, as anyone on the local network
// could send them, and checks what it makes of them: valid UTF-8 is read as the same text (a
// leading byte order mark dropped), an answer holds the prefix and its address is the text
// after the prefix's length, anything not valid UTF-8 gives no text and a reason. A difference
// aborts, which the fuzzer reports as a finding.
#include <core/discoverydatagram.h>
#include <core/protocol.h>

#include <QString>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DiscoveryDatagram datagram = DiscoveryDatagram::read(bytes);

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    const bool valid = !decoder.hasError();
    using Kind = DiscoveryDatagram::Kind;
    switch (datagram.kind()) {
    case Kind::InvalidUtf8:
        check(!valid);
        check(datagram.text().isEmpty() && !datagram.error().isEmpty());
        check(datagram.serverAddress().isEmpty());
        break;
    case Kind::Answer:
        check(valid && datagram.text() == text);
        check(text.contains(Protocol::discoveryAnswerPrefix));
        check(datagram.serverAddress() == text.mid(Protocol::discoveryAnswerPrefix.size()));
        check(datagram.isAnswer());
        break;
    case Kind::NotAnAnswer:
        check(valid && datagram.text() == text);
        check(!text.contains(Protocol::discoveryAnswerPrefix));
        check(datagram.serverAddress().isEmpty());
        break;
    }
    // What was read as text goes back to the same bytes, but for a byte order mark at the
    // start, which the decoding drops.
    if (valid) {
        const QByteArrayView bom("\xEF\xBB\xBF");
        const QByteArrayView unmarked = bytes.startsWith(bom) ? bytes.sliced(bom.size()) : bytes;
        check(datagram.text().toUtf8() == unmarked);
    }
    return 0;
}
