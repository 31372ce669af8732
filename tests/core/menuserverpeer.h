#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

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

    MenuServerPeer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                accept(socket);
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    int linkCount() const { return int(m_links.size()); }
    Link& link(int i) { return *m_links.at(std::size_t(i)); }
    Link& last() { return *m_links.back(); }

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
};
