#pragma once

// Ports for tests that need one nobody serves. Each is taken from the system (port 0) and held
// by a socket for as long as the object lives, and the number is handed on while it is held: a
// port that is released and then bound again by number can be taken by another test in between
// when tests run side by side. Given a port, a holder keeps that one, for instance while a
// server the test stopped is away and until it starts again on its ports.

#include <QHostAddress>
#include <QTcpSocket>
#include <QUdpSocket>

// A TCP port on 127.0.0.1 that refuses every connection: a socket is bound to it but never
// listens.
class RefusingTcpPort {
public:
    explicit RefusingTcpPort(quint16 port = 0) {
        m_socket.bind(QHostAddress::LocalHost, port, QAbstractSocket::ReuseAddressHint);
    }
    RefusingTcpPort(const RefusingTcpPort&) = delete;
    RefusingTcpPort& operator=(const RefusingTcpPort&) = delete;

    quint16 port() const { return m_socket.localPort(); }
    bool isHeld() const { return m_socket.state() == QAbstractSocket::BoundState; }

private:
    QTcpSocket m_socket;
};

// A UDP port for a discovery run: held by a socket bound to the any-address with address
// sharing, which the client's own discovery socket shares, as two programs on one machine do.
// The holder reads nothing; what reaches it is dropped.
class SharedUdpPort {
public:
    explicit SharedUdpPort(quint16 port = 0) {
        m_socket.bind(QHostAddress::AnyIPv4, port,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    }
    SharedUdpPort(const SharedUdpPort&) = delete;
    SharedUdpPort& operator=(const SharedUdpPort&) = delete;

    quint16 port() const { return m_socket.localPort(); }
    bool isHeld() const { return m_socket.state() == QAbstractSocket::BoundState; }

private:
    QUdpSocket m_socket;
};
