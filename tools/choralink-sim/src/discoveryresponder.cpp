/*
 * Waits on a UDP socket for the discovery request and sends back a text made once in the
 * constructor: the answer prefix followed by the server's address. Nothing is received until
 * start() has bound the socket. Each datagram is then checked for its content and its origin
 * before an answer goes out.
 */
#include "discoveryresponder.h"

#include "simlogging.h"

#include <QNetworkDatagram>

namespace {
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));
}

DiscoveryResponder::DiscoveryResponder(const QHostAddress& serverAddress, quint16 port,
                                       QObject* parent)
    : QObject(parent), m_serverAddress(serverAddress), m_port(port) {
    m_answer = answerPrefix() + m_serverAddress.toString().toUtf8();
    connect(&m_socket, &QUdpSocket::readyRead, this, &DiscoveryResponder::onReadyRead);
}

QByteArray DiscoveryResponder::request() {
    return QByteArrayLiteral("CHORALINK:DISCOVER:REQUEST");
}

QByteArray DiscoveryResponder::answerPrefix() {
    return QByteArrayLiteral("CHORALINK:DISCOVER:ANSWER:");
}

// Writes the reason to *error on failure, so the pointer must not be null.
bool DiscoveryResponder::start(QString* error) {
    if (!m_socket.bind(QHostAddress::AnyIPv4, m_port,
                       QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        *error = QStringLiteral("discovery on UDP %1: %2").arg(m_port).arg(m_socket.errorString());
        return false;
    }
    // The port is read from the socket because a configured port of 0 lets the system choose one.
    qCInfo(lcSimDiscovery) << "discovery answers on UDP" << m_socket.localPort() << "with"
                           << m_answer;
    return true;
}

void DiscoveryResponder::onReadyRead() {
    // Read until nothing is pending: one readyRead may cover several datagrams, and it is not
    // emitted again while some are left unread.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QByteArray data = datagram.data();
        // Our own answers come back to this socket (they go to a broadcast address); only the
        // exact request is answered.
        if (data != request()) {
            if (!data.startsWith(answerPrefix()))
                qCDebug(lcSimDiscovery) << "ignored datagram" << data.left(64);
            continue;
        }
        QHostAddress to = datagram.senderAddress();
        // Taken before the destination is replaced below, while "to" is still the sender's
        // address.
        const bool fromLoopback = to.isLoopback();
        // A server that only listens on loopback cannot be reached from another machine; its
        // address would only mislead a client there.
        if (m_serverAddress.isLoopback() && !fromLoopback) {
            qCDebug(lcSimDiscovery) << "ignored request from" << to.toString();
            continue;
        }
        if (fromLoopback)
            to = kLoopbackBroadcast;
        // The answer goes to the port the request was sent from, which need not be the discovery
        // port.
        const quint16 port = static_cast<quint16>(datagram.senderPort());
        m_socket.writeDatagram(m_answer, to, port);
        qCInfo(lcSimDiscovery) << "answered" << datagram.senderAddress().toString() << port << "via"
                               << to.toString();
        emit answered(to, port);
    }
}
