#include "discoverydatagram.h"

#include "protocol.h"

#include <QStringDecoder>

DiscoveryDatagram DiscoveryDatagram::read(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // Decoded with replacement characters, such a datagram could still hold the prefix
        // and hand a mangled address to the connect.
        return {Kind::InvalidUtf8,
                {},
                QStringLiteral("invalid UTF-8 in a datagram of %1 bytes").arg(bytes.size())};
    }
    // The prefix may stand anywhere in the text; the address is still taken from the prefix's
    // length on, as the server puts the prefix first.
    const Kind kind =
        text.contains(Protocol::discoveryAnswerPrefix) ? Kind::Answer : Kind::NotAnAnswer;
    return {kind, std::move(text), {}};
}

QString DiscoveryDatagram::serverAddress() const {
    if (m_kind != Kind::Answer) {
        return {};
    }
    return m_text.mid(Protocol::discoveryAnswerPrefix.size());
}
