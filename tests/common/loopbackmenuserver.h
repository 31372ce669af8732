#pragma once

// A menu server played by the test itself: a TCP listener on 127.0.0.1 with an ephemeral port
// that records the command lines the client sends and writes the server lines the test gives.
// Header-only so that every test executable can include it without a library of its own.

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <initializer_list>
#include <utility>

class LoopbackMenuServer {
public:
    // One entry line of a window; every member value is a text, as on the wire.
    struct Entry {
        QString opcode = QStringLiteral("action");
        QJsonObject members;
    };

    LoopbackMenuServer() {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
    }

    quint16 port() const { return m_server.serverPort(); }
    bool hasClient() const { return m_client && m_client->state() == QTcpSocket::ConnectedState; }

    // Every command line received so far, without line ends, in order.
    const QStringList& lines() const { return m_lines; }
    // The lines after the connection set-up ("request_authorize", the empty line) and without
    // the keep-alive, which arrives at its own pace.
    QStringList commands() const {
        QStringList result;
        for (const QString& line : m_lines) {
            if (line != QLatin1String("request_authorize") && !line.isEmpty() &&
                line != QLatin1String("echo_alive")) {
                result << line;
            }
        }
        return result;
    }
    void clearLines() { m_lines.clear(); }
    int connectionCount() const { return m_connections; }

    // Waits for a new client link and its authorization request, then authorizes it.
    bool acceptClient() {
        if (!QTest::qWaitFor([this] { return m_authorizationAsked && !m_authorized; }, 5000)) {
            return false;
        }
        sendLine(QByteArrayLiteral(R"({"authorized":"1"})"));
        m_authorized = true;
        return true;
    }

    void sendLine(const QByteArray& line) {
        if (m_client) {
            m_client->write(line + '\n');
            m_client->flush();
        }
    }
    void sendObject(const QJsonObject& object) {
        sendLine(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }

    // A whole window: prepare, one line per entry, publish.
    void publish(const QString& window, const QList<Entry>& entries, int popup = 0,
                 const QString& scrollId = {}) {
        sendObject({{QStringLiteral("window"), window},
                    {QStringLiteral("opcode"), QStringLiteral("prepare")},
                    {QStringLiteral("item_count"), QString::number(entries.size())},
                    {QStringLiteral("url"), QStringLiteral("http://127.0.0.1/")}});
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QJsonObject line = entries.at(i).members;
            line.insert(QStringLiteral("window"), window);
            line.insert(QStringLiteral("opcode"), entries.at(i).opcode);
            line.insert(QStringLiteral("item_id"), QString::number(i));
            sendObject(line);
        }
        sendObject({{QStringLiteral("window"), window},
                    {QStringLiteral("opcode"), QStringLiteral("publish")},
                    {QStringLiteral("popup"), QString::number(popup)},
                    {QStringLiteral("scroll_id"), scrollId}});
    }

    void path(const QString& caption, const QString& opcode = QStringLiteral("path")) {
        sendObject({{QStringLiteral("window"), QStringLiteral("4")},
                    {QStringLiteral("opcode"), opcode},
                    {QStringLiteral("caption"), caption}});
    }

    // Waits until the client has sent `line` (again, when it was seen before `from`).
    bool waitForLine(const QString& line, qsizetype from = 0, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return m_lines.indexOf(line, from) >= 0; }, timeoutMs);
    }

    void dropClient() {
        if (m_client) {
            m_client->disconnectFromHost();
        }
    }

    // Entry builders, with every member the protocol requires for the kind.
    static Entry action(const QString& action, const QString& caption = {},
                        const QString& state = {}, const QString& icon = {}) {
        return {QStringLiteral("action"),
                {{QStringLiteral("action"), action},
                 {QStringLiteral("image"), QString()},
                 {QStringLiteral("caption"), caption},
                 {QStringLiteral("state"), state},
                 {QStringLiteral("info"), QString()},
                 {QStringLiteral("icon"), icon},
                 {QStringLiteral("icon_action"), QString()},
                 {QStringLiteral("popup_action"), QString()},
                 {QStringLiteral("drag_action"), QString()}}};
    }
    static Entry button(const QString& action, const QString& caption = {}) {
        return {QStringLiteral("button"),
                {{QStringLiteral("action"), action}, {QStringLiteral("caption"), caption}}};
    }
    static Entry text(const QString& caption) {
        return {QStringLiteral("text"), {{QStringLiteral("caption"), caption}}};
    }
    static Entry edit(const QString& action, const QString& caption) {
        return {QStringLiteral("edit"),
                {{QStringLiteral("action"), action},
                 {QStringLiteral("caption"), caption},
                 {QStringLiteral("state"), QString()}}};
    }
    static Entry login(const QString& action, const QString& caption) {
        return {QStringLiteral("login"),
                {{QStringLiteral("action"), action},
                 {QStringLiteral("caption"), caption},
                 {QStringLiteral("username"), QString()},
                 {QStringLiteral("password"), QString()}}};
    }
    static Entry choice(const QString& action, const QString& choice, int selected) {
        return {QStringLiteral("choice"),
                {{QStringLiteral("action"), action},
                 {QStringLiteral("choice"), choice},
                 {QStringLiteral("selected"), QString::number(selected)}}};
    }
    static Entry slider(const QString& action, int pos) {
        return {QStringLiteral("slider"),
                {{QStringLiteral("action"), action},
                 {QStringLiteral("min"), QStringLiteral("0")},
                 {QStringLiteral("max"), QStringLiteral("100")},
                 {QStringLiteral("pos"), QString::number(pos)},
                 {QStringLiteral("unit"), QStringLiteral("%")},
                 {QStringLiteral("caption"), QString()}}};
    }

private:
    void accept() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            m_client = socket;
            m_buffer.clear();
            m_authorizationAsked = false;
            m_authorized = false;
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket) {
        if (socket != m_client) {
            return;
        }
        m_buffer += socket->readAll();
        qsizetype end = 0;
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            m_lines << QString::fromUtf8(m_buffer.left(end));
            if (m_lines.last() == QLatin1String("request_authorize")) {
                m_authorizationAsked = true;
            }
            m_buffer.remove(0, end + 1);
        }
    }

    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    QByteArray m_buffer;
    QStringList m_lines;
    int m_connections = 0;
    bool m_authorizationAsked = false;
    bool m_authorized = false;
};
