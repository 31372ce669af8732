#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// The server's side of the debug console inside a test, for lines the simulated console never
// sends: listens on 127.0.0.1 with a port of the system's choosing, keeps what its newest
// connection received, and writes what the test says, exactly as given.
class ConsolePeer {
public:
    ConsolePeer() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_socket = socket;
                m_received.clear();
                m_ended = false;
                ++m_connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { m_received += socket->readAll(); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket,
                                 [this] { m_ended = true; });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    bool isConnected() const {
        return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
    }
    int connections() const { return m_connections; }
    // The client closed its end.
    bool ended() const { return m_ended; }
    const QByteArray& received() const { return m_received; }
    int count(const QByteArray& command) const { return int(m_received.count(command)); }
    void clear() { m_received.clear(); }

    void send(const QByteArray& bytes) {
        m_socket->write(bytes);
        m_socket->flush();
    }
    void sendLine(const QByteArray& line) { send(line + "\r\n"); }
    // Ends the connection as a console that goes away does.
    void end() { m_socket->disconnectFromHost(); }

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_received;
    bool m_ended = false;
    int m_connections = 0;
};
