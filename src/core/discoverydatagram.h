#pragma once

#include <QByteArrayView>
#include <QString>

// What one datagram that arrives during a discovery run means: the server's answer with its
// address, or something to ignore. A pure function of the bytes, so that it can be tested and
// fuzzed without sockets.
class DiscoveryDatagram {
public:
    enum class Kind {
        Answer,      // holds the answer prefix; serverAddress() is what follows it
        NotAnAnswer, // valid text without the prefix, such as the client's own request
        InvalidUtf8, // not valid UTF-8: no text to look at; error() says why
    };

    static DiscoveryDatagram read(QByteArrayView bytes);

    Kind kind() const { return m_kind; }
    bool isAnswer() const { return m_kind == Kind::Answer; }
    // The datagram as text; empty when it is not valid UTF-8.
    const QString& text() const { return m_text; }
    // The text from the end of the prefix's length on, unchanged (no trimming): the server
    // sends its dotted address and nothing after it.
    QString serverAddress() const;
    const QString& error() const { return m_error; }

private:
    DiscoveryDatagram(Kind kind, QString text, QString error)
        : m_kind(kind), m_text(std::move(text)), m_error(std::move(error)) {}

    Kind m_kind;
    QString m_text;
    QString m_error;
};
