#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

// Answers the client's discovery datagram with the address of the menu server.
//
// On one machine the client and the simulator share the UDP port. The socket is therefore
// bound to the any-address with address reuse, and a request that came over loopback is
// answered to the loopback broadcast address: a unicast answer to 127.0.0.1 would land in the
// simulator's own socket instead of the client's.
class DiscoveryResponder : public QObject {
    Q_OBJECT
public:
    DiscoveryResponder(const QHostAddress& serverAddress, quint16 port, QObject* parent = nullptr);

    bool start(QString* error);
    quint16 port() const { return m_socket.localPort(); }

    static QByteArray request();
    static QByteArray answerPrefix();

signals:
    void answered(const QHostAddress& to, quint16 port);

private:
    void onReadyRead();

    QHostAddress m_serverAddress;
    quint16 m_port;
    QUdpSocket m_socket;
    QByteArray m_answer;
};
