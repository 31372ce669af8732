/*
 * Listens for TCP clients, wraps each accepted socket in a MenuSession that is a child of the
 * server, and passes the session's signals on as its own. Fault changes and closing reach the open
 * sessions through that parent-child link, so no separate list of sessions is kept.
 */
#include "menuserver.h"

#include "menusession.h"
#include "simlogging.h"

MenuServer::MenuServer(Installation& installation, const SimConfig& config, QObject* parent)
    : QObject(parent), m_inst(installation), m_config(config) {
    connect(&m_server, &QTcpServer::newConnection, this, &MenuServer::onNewConnection);
}

bool MenuServer::listen(QString* error) {
    if (!m_server.listen(m_config.listenAddress, m_config.menuPort)) {
        *error = QStringLiteral("menu server on %1:%2: %3")
                     .arg(m_config.listenAddress.toString())
                     .arg(m_config.menuPort)
                     .arg(m_server.errorString());
        return false;
    }
    qCInfo(lcSimMenu) << "menu server listening on" << m_config.listenAddress.toString()
                      << m_server.serverPort();
    return true;
}

void MenuServer::setFaults(const SimFaults& faults) {
    // The stored config changes too, because sessions created later are built from it.
    m_config.faults = faults;
    for (MenuSession* session : findChildren<MenuSession*>(Qt::FindDirectChildrenOnly))
        session->setFaults(faults);
}

void MenuServer::closeAll() {
    for (MenuSession* session : findChildren<MenuSession*>(Qt::FindDirectChildrenOnly))
        session->close();
}

void MenuServer::onNewConnection() {
    // One signal can stand for several waiting connections, so the loop takes them until none is
    // left.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        const int number = m_nextNumber++;
        qCInfo(lcSimMenu) << "session" << number << "from" << socket->peerAddress().toString()
                          << socket->peerPort();
        auto* session = new MenuSession(socket, m_inst, m_config, m_baseUrl, number, this);
        ++m_sessions;
        connect(session, &MenuSession::commandReceived, this, &MenuServer::commandReceived);
        connect(session, &MenuSession::lineSent, this, &MenuServer::lineSent);
        connect(session, &MenuSession::lineRefused, this, &MenuServer::lineRefused);
        connect(session, &MenuSession::unknownCommand, this, &MenuServer::unknownCommand);
        connect(session, &MenuSession::finished, this, [this, session](int n) {
            // The session is still emitting this signal, so it is freed by deleteLater once
            // control is back in the event loop.
            --m_sessions;
            session->deleteLater();
            emit sessionFinished(n);
        });
        emit sessionStarted(number);
    }
}
