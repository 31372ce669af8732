/*
 * Accepts TCP connections, wraps each in a ConsoleSession, and supplies the sessions with the
 * menu, the room list and the statistics. Lookups by alias ask the roster first, so a room has
 * statistics only while it is listed. Its counters are created at the first request and then live
 * in one hash that the sessions work on together.
 */
#include "debugconsole.h"

#include "consolesession.h"
#include "simlogging.h"

DebugConsole::DebugConsole(Installation& installation, const SimTimings& timings,
                           const ConsoleRoomOptions& rooms, QObject* parent)
    : QObject(parent), m_timings(timings), m_roster(installation, timings, rooms) {
    connect(&m_server, &QTcpServer::newConnection, this, &DebugConsole::onNewConnection);
}

// On failure the reason is written to *error without a check, so the pointer must not be null.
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
    for (const ConsoleRoster::Entry& room : m_roster.listed()) {
        // Two blanks after the alias and three before the id: clients split the line there.
        out.append(room.alias + "  " + room.name + "   " + room.marker);
    }
    return out;
}

// Returns null for a room that is not listed now. The pointer leads into the hash, where a later
// insertion can move the entries, so use it at once and do not store it.
RoomStatistics* DebugConsole::statistics(const QByteArray& alias) {
    const std::optional<ConsoleRoster::Entry> room = m_roster.find(alias);
    if (!room)
        return nullptr;
    // Counters outlast a room's absence: a room that is withdrawn and restored goes on from its
    // old values.
    auto it = m_statistics.find(alias);
    if (it == m_statistics.end()) {
        it = m_statistics.insert(alias, RoomStatistics());
        it->wlan = room->wlan ? 1 : 0;
        it->multicast = room->wlan ? 0 : 1;
    }
    return &*it;
}

bool DebugConsole::isStreaming(const QByteArray& alias) {
    const std::optional<ConsoleRoster::Entry> room = m_roster.find(alias);
    return room && m_roster.isStreaming(*room);
}

void DebugConsole::advance(const QByteArray& alias, RoomStatistics& statistics) {
    const std::optional<ConsoleRoster::Entry> room = m_roster.find(alias);
    if (!room)
        return;
    // The ordinary movement comes first and shape() then works on its result. Both draw from the
    // one generator with a fixed seed, so the order of calls decides which numbers a room gets.
    statistics.advance(m_random, m_roster.isStreaming(*room), m_timings.statisticsMs);
    m_roster.shape(*room, statistics, m_random);
}

void DebugConsole::closeConnections() {
    // The list is a copy and close() only schedules the deletion, so the pointers stay valid
    // throughout the loop.
    for (ConsoleSession* session : findChildren<ConsoleSession*>(Qt::FindDirectChildrenOnly))
        session->close();
}

void DebugConsole::onNewConnection() {
    // One newConnection signal may stand for several waiting sockets.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        qCInfo(lcSimConsole) << "console connection from" << socket->peerAddress().toString();
        // Being a direct child of the console is what lets closeConnections() find the session.
        auto* session = new ConsoleSession(socket, *this, this);
        connect(session, &ConsoleSession::commandReceived, this, &DebugConsole::commandReceived);
        connect(socket, &QTcpSocket::disconnected, session, &QObject::deleteLater);
    }
}
