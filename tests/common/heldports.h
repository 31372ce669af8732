#pragma once

// Ports for tests that need one nobody serves. Each is taken from the system (port 0) and held
// by a socket for as long as the object lives, and the number is handed on while it is held: a
// port that is released and then bound again by number can be taken by another test in between
// when tests run side by side.

#include <QHostAddress>
#include <QTcpSocket>
#include <QUdpSocket>

// A TCP port on 127.0.0.1 that refuses every connection: a socket is bound to it but never
// listens.
class RefusingTcpPort {
public:
    RefusingTcpPort() { m_socket.bind(QHostAddress::LocalHost, 0); }
    RefusingTcpPort(const RefusingTcpPort&) = delete;
    RefusingTcpPort& operator=(const RefusingTcpPort&) = delete;

    quint16 port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};

// A UDP port for a discovery run: held by a socket bound to the any-address with address
// sharing, which the client's own discovery socket shares, as two programs on one machine do.
// The holder reads nothing; what reaches it is dropped.
class SharedUdpPort {
public:
    SharedUdpPort() {
        m_socket.bind(QHostAddress::AnyIPv4, 0,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    }
    SharedUdpPort(const SharedUdpPort&) = delete;
    SharedUdpPort& operator=(const SharedUdpPort&) = delete;

    quint16 port() const { return m_socket.localPort(); }

private:
    QUdpSocket m_socket;
};
