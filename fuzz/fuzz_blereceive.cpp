// Feeds notifications to the speaker setup's receive buffer and routes every reply it gives.
//
// The first byte picks the mode and the last command written, the second the seed of the
// notification sizes. In the raw mode the rest is a byte stream cut into notifications: nothing
// may crash and the buffer never holds more than its limit after a notification. In the reply
// mode the rest is a list of texts (one per line), each sent as a whole reply whose result is
// that text, all of them one stream cut anywhere: every reply must come out once, in order, as
// the same reply read in one piece, whatever the texts hold (braces, quotation marks, split
// characters). A difference aborts, which the fuzzer reports as a finding.
#include <bleprotocol/blereceivebuffer.h>
#include <bleprotocol/blereplyrouter.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const QString commands[] = {QStringLiteral("device-status"), QStringLiteral("wifi-scan"),
                            QStringLiteral("wifi-connect"),  QStringLiteral("start-server"),
                            QStringLiteral("start-client"),  QString()};

QList<QJsonObject> feedInPieces(BleReceiveBuffer& buffer, QByteArrayView stream,
                                std::uint32_t state) {
    QList<QJsonObject> replies;
    qsizetype pos = 0;
    while (pos < stream.size()) {
        state = state * 1664525u + 1013904223u;
        const qsizetype size = std::min<qsizetype>(stream.size() - pos, 1 + (state >> 24) % 40);
        // Each notification lives only while it is handled, as the platform's does.
        const QByteArray notification = stream.sliced(pos, size).toByteArray();
        pos += size;
        replies += buffer.feed(notification);
        check(buffer.bufferedBytes() <= buffer.limit());
    }
    return replies;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("choralink.*=false"));
        return true;
    }();
    (void)quiet;
    // Longer streams add nothing the bound does not cover already, only time.
    if (size < 2 || size > 16384) {
        return 0;
    }
    const bool replyMode = (data[0] & 0x80) != 0;
    const QString& lastCommand = commands[(data[0] & 0x7f) % std::size(commands)];
    const std::uint32_t seed = data[1] | 1u;
    const QByteArrayView rest(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    BleReceiveBuffer buffer(512);

    if (!replyMode) {
        for (const QJsonObject& reply : feedInPieces(buffer, rest, seed)) {
            const BleReply routed = BleReplyRouter::route(reply, lastCommand);
            check(routed.kind == BleReply::Kind::Unexpected || routed.cmd == lastCommand);
        }
        return 0;
    }

    QList<QJsonObject> sent;
    QByteArray stream;
    const QList<QByteArray> texts = rest.toByteArray().split('\n');
    for (const QByteArray& text : texts) {
        QJsonObject reply;
        reply.insert(u"cmd", lastCommand);
        reply.insert(u"result", QString::fromUtf8(text));
        const QByteArray bytes = QJsonDocument(reply).toJson(QJsonDocument::Compact);
        if (bytes.size() > buffer.limit()) {
            continue;
        }
        // What the JSON reader makes of the reply in one piece is what it must make of it in
        // any pieces: it drops a U+FEFF that starts a string, and that is no fault of the cut.
        sent.append(QJsonDocument::fromJson(bytes).object());
        stream += bytes;
    }
    const QList<QJsonObject> received = feedInPieces(buffer, stream, seed);
    check(received == sent);
    check(buffer.bufferedBytes() == 0);
    check(buffer.overflows() == 0);
    return 0;
}
