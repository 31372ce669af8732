#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

// The server side of the menu-server link, inside a test: listens on 127.0.0.1 with an
// ephemeral port, keeps what each accepted connection received, and sends what the test says.
class MenuServerPeer {
public:
    struct Link {
        QPointer<QTcpSocket> socket;
        QByteArray received;
        bool ended = false;
        int answeredEchoes = 0;
        int echoes() const { return int(received.count("echo_alive\n")); }
    };

    enum class Accepting {
        AtOnce,
        // Connect attempts stay open until release(): the listener's queue holds one
        // connection of the peer's own and has room for no other, so the system drops the
        // client's handshake. Released, the attempts get through at the system's next try of
        // the handshake, about a second after their first.
        HeldBack,
    };

    explicit MenuServerPeer(Accepting accepting = Accepting::AtOnce) {
        if (accepting == Accepting::HeldBack) {
            m_server.setListenBacklogSize(0);
        }
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                if (m_filler && socket->peerPort() == m_filler->localPort()) {
                    continue; // stays a child of the server
                }
                accept(socket);
            }
        });
        if (accepting == Accepting::HeldBack) {
            m_server.pauseAccepting();
            m_filler = std::make_unique<QTcpSocket>();
            m_filler->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
            m_holdingBack = QTest::qWaitFor(
                [this] { return m_filler->state() == QAbstractSocket::ConnectedState; });
        }
    }

    // Whether the queue could be filled, so that attempts are held back until release().
    bool isHoldingBack() const { return m_holdingBack; }
    // Takes the held connections, which lets the open attempts through.
    void release() { m_server.resumeAccepting(); }

    quint16 port() const { return m_server.serverPort(); }
    int linkCount() const { return int(m_links.size()); }
    Link& link(int i) { return *m_links.at(std::size_t(i)); }
    Link& last() { return *m_links.back(); }
    const std::vector<std::unique_ptr<Link>>& links() const { return m_links; }

    // Answer every keep-alive with the exact answer line.
    bool answerAlive = false;

    void send(const QByteArray& bytes) { send(last(), bytes); }
    static void send(Link& link, const QByteArray& bytes) {
        link.socket->write(bytes);
        link.socket->flush();
    }
    // Sends the authorization answer on the newest link.
    void authorize() { send(QByteArrayLiteral("{\"authorized\":\"1\"}\n")); }

private:
    void accept(QTcpSocket* socket) {
        m_links.push_back(std::make_unique<Link>());
        Link* link = m_links.back().get();
        link->socket = socket;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, link] {
            const QByteArray bytes = link->socket->readAll();
            link->received += bytes;
            while (answerAlive && link->answeredEchoes < link->echoes()) {
                send(*link, QByteArrayLiteral("{\"echo_alive\":null}\n"));
                ++link->answeredEchoes;
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [link] { link->ended = true; });
    }

    // The links outlive the server, whose accepted sockets still report their end while the
    // server is destroyed.
    std::vector<std::unique_ptr<Link>> m_links;
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_filler; // fills the queue of a listener that holds back
    bool m_holdingBack = false;
};
