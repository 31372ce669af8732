#include "debugconsole.h"

#include "consolesession.h"
#include "simlogging.h"

DebugConsole::DebugConsole(Installation& installation, const SimTimings& timings, QObject* parent)
    : QObject(parent), m_inst(installation), m_timings(timings) {
    connect(&m_server, &QTcpServer::newConnection, this, &DebugConsole::onNewConnection);
}

bool DebugConsole::listen(const QHostAddress& address, quint16 port, QString* error) {
    if (!m_server.listen(address, port)) {
        *error = QStringLiteral("debug console on %1:%2: %3")
                     .arg(address.toString())
                     .arg(port)
                     .arg(m_server.errorString());
        return false;
    }
    qCInfo(lcSimConsole) << "debug console listening on" << address.toString()
                         << m_server.serverPort();
    return true;
}

QByteArray DebugConsole::menu() const {
    return QByteArrayLiteral("Choralink debug console\r\n"
                             "1 = menu\r\n"
                             "2 = rooms\r\n"
                             "3 = users\r\n"
                             "4 = zones\r\n"
                             "5 = sources\r\n"
                             "6 = version\r\n"
                             "7 = uptime\r\n"
                             "8 = verbose:toggle\r\n"
                             "9 = status:off\r\n");
}

QList<QByteArray> DebugConsole::roomList() const {
    QList<QByteArray> out;
    for (const Installation::Target& room : std::as_const(m_inst).rooms()) {
        // Two blanks after the alias and three before the id: clients split the line there.
        const QString name = QString(room.name).remove(QStringLiteral("\\alarm")).simplified();
        out.append(room.alias.toUtf8() + "  " + name.toUtf8() + "   " + room.marker().toUtf8());
    }
    return out;
}

RoomStatistics* DebugConsole::statistics(const QByteArray& alias) {
    for (Installation::Target& room : m_inst.rooms()) {
        if (room.alias.toUtf8() != alias)
            continue;
        auto it = m_statistics.find(alias);
        if (it == m_statistics.end()) {
            it = m_statistics.insert(alias, RoomStatistics());
            it->wlan = room.wlan ? 1 : 0;
            it->multicast = room.wlan ? 0 : 1;
        }
        return &*it;
    }
    return nullptr;
}

bool DebugConsole::isStreaming(const QByteArray& alias) {
    for (const Installation::Target& room : m_inst.rooms()) {
        if (room.alias.toUtf8() == alias)
            return m_inst.isPlaying(room);
    }
    return false;
}

void DebugConsole::onNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        qCInfo(lcSimConsole) << "console connection from" << socket->peerAddress().toString();
        auto* session = new ConsoleSession(socket, *this, this);
        connect(session, &ConsoleSession::commandReceived, this, &DebugConsole::commandReceived);
        connect(socket, &QTcpSocket::disconnected, session, &QObject::deleteLater);
    }
}
