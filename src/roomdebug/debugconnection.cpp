/*
 * Keeps a table of rooms in step with the text lines a server console sends. Bytes run from the
 * socket through the splitter to handleLine(), which passes each decoded line to the handler for
 * its kind; the handlers change the table, emit signals and write commands back. List lines add
 * rooms and rearm their removal timers, while statistics lines update rooms already known. m_rooms
 * and m_roomIndex describe the same table and must change together. Handling a line can end the
 * link, so the reading loop checks the state after each one.
 */
#include "debugconnection.h"

#include "debuglineparser.h"
#include "debugprotocol.h"
#include "roomdebuglogging.h"

#include <QTcpSocket>

namespace {

// A value that cannot be read is named in the log; a long one is cut short there.
QString shortened(QStringView text) {
    constexpr qsizetype limit = 40;
    return text.size() <= limit ? text.toString()
                                : text.first(limit).toString() + QStringLiteral("...");
}

QString rejectionLine(const DebugLineParser::Rejected& rejected) {
    using Reason = DebugLineParser::Rejected::Reason;
    // The value is put in with a single arg(), so a "%1" inside the received text is not expanded
    // again.
    const QString value = DebugLineParser::keyWord(rejected.field) + shortened(rejected.text);
    return rejected.reason == Reason::BeyondInt64
               ? QStringLiteral("RoomDebug: ignored %1 (beyond a 64-bit integer)").arg(value)
               : QStringLiteral("RoomDebug: ignored %1 (more than one \"-\")").arg(value);
}

} // namespace

// The timers are members and also children of this object. Members are destroyed before the
// QObject base deletes its children, and leave the child list then, so they are not deleted twice.
DebugConnection::DebugConnection(const RoomDebugTimings& timings, quint16 port, QObject* parent)
    : QObject(parent), m_timings(timings), m_port(port), m_splitter(DebugProtocol::maxLineBytes) {
    m_quietTimer.setObjectName(QStringLiteral("quietTimer"));
    m_quietTimer.setParent(this);
    // Single shot: after it fires it stays idle until received bytes start it again, so one
    // silence causes one reactivation.
    m_quietTimer.setSingleShot(true);
    m_quietTimer.setInterval(m_timings.quiet);
    connect(&m_quietTimer, &QTimer::timeout, this, &DebugConnection::reactivate);

    m_listTimer.setObjectName(QStringLiteral("listTimer"));
    m_listTimer.setParent(this);
    m_listTimer.setInterval(m_timings.roomList);
    connect(&m_listTimer, &QTimer::timeout, this,
            [this] { writeCommand({}, DebugProtocol::roomListRequest); });
}

DebugConnection::~DebugConnection() {
    // Must run here, while the rooms and the socket still exist, so that the last commands can be
    // written.
    close();
}

void DebugConnection::setState(State state) {
    if (m_state != state) {
        // Stored before the signal, so a listener that calls state() sees the new value.
        m_state = state;
        emit stateChanged(state);
    }
}

int DebugConnection::indexOf(QStringView alias) const {
    return m_roomIndex.value(alias.toString(), -1);
}

void DebugConnection::connectToConsole() {
    if (m_state != State::Disconnected) {
        return;
    }
    setState(State::Connecting);
    // Half a line left from an earlier link would otherwise be joined to the first line of this
    // one.
    m_splitter.reset();
    m_linkUp = false;
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &DebugConnection::onSocketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &DebugConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &DebugConnection::onSocketError);
    connect(m_socket, &QTcpSocket::disconnected, this, &DebugConnection::onSocketDisconnected);
    m_socket->connectToHost(m_host, m_port);
}

void DebugConnection::onSocketConnected() {
    // Set before the state signal: writeCommand() refuses to write without it, and a listener may
    // send at once.
    m_linkUp = true;
    setState(State::Connected);
}

void DebugConnection::onSocketError(QAbstractSocket::SocketError error) {
    // An error before the link was up means that the connect itself failed.
    if (!m_linkUp) {
        // The error text has to be read before releaseSocket() sets m_socket to null.
        qCInfo(lcRoomDebug).noquote()
            << QStringLiteral("RoomDebug: Unable to connect: ") + m_socket->errorString();
        // Stays connecting without a socket until it is closed; no retry by itself.
        releaseSocket(false);
        return;
    }
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onSocketDisconnected(); // the peer's orderly close is the end of the stream
        return;
    }
    qCInfo(lcRoomDebug).noquote() << QStringLiteral("RoomDebug: ") + m_socket->errorString();
    endLink();
}

void DebugConnection::onSocketDisconnected() {
    qCInfo(lcRoomDebug).noquote() << "RoomDebug: socket done";
    endLink();
}

void DebugConnection::onReadyRead() {
    // Taken into a local array first, since handling a line may release the socket.
    const QByteArray chunk = m_socket->readAll();
    receive(chunk);
}

void DebugConnection::receive(QByteArrayView chunk) {
    if (m_state != State::Connected) {
        return;
    }
    // Any received bytes count as a sign of life, even without a complete line.
    m_quietTimer.start();
    // Cut at byte 10 before decoding: a character split between two chunks arrives whole.
    m_splitter.feed(chunk);
    while (const std::optional<LineSplitter::Piece> piece = m_splitter.next()) {
        if (piece->kind == LineSplitter::Piece::Kind::TooLong) {
            qCInfo(lcRoomDebug).noquote() << "RoomDebug: line too long, dropped";
            continue;
        }
        handleLine(QString::fromUtf8(piece->bytes));
        if (m_state != State::Connected) {
            // Pieces left in the splitter are discarded by reset() at the next connect.
            return; // the line ended the link; the rest of the chunk is not read
        }
    }
}

void DebugConnection::handleLine(QStringView line) {
    switch (DebugLineParser::kind(line)) {
    case DebugLineParser::Kind::StatusOff:
        onStatusOff();
        break;
    case DebugLineParser::Kind::RoomList:
        onRoomListLine(line);
        break;
    case DebugLineParser::Kind::Statistics:
        onStatisticsLine(line);
        break;
    case DebugLineParser::Kind::Other:
        break;
    }
}

void DebugConnection::onStatusOff() {
    // Asked for at once, because the repeating timer first fires a full interval later. An empty
    // alias sends the bare command.
    writeCommand({}, DebugProtocol::roomListRequest);
    writeCommand({}, DebugProtocol::verboseToggle);
    m_listTimer.start(); // restarts a running one: at most one list timer
}

// A known alias may get a new name and has its removal timer restarted. An unknown one is added
// only if its name differs from its alias and the table has room; otherwise the index stays -1 and
// no timer starts. A line with equal name and alias therefore adds nothing, yet keeps a known room
// listed.
void DebugConnection::onRoomListLine(QStringView line) {
    const std::optional<DebugLineParser::ListedRoom> listed = DebugLineParser::listedRoom(line);
    if (!listed) {
        return;
    }
    int index = indexOf(listed->alias);
    if (index >= 0) {
        if (m_rooms[size_t(index)].room.name != listed->name) {
            m_rooms[size_t(index)].room.name = listed->name;
            emit roomChanged(index, false);
        }
    } else if (listed->name != listed->alias && int(m_rooms.size()) >= kMaxRooms) {
        if (!m_reportedFull) {
            m_reportedFull = true;
            qCInfo(lcRoomDebug).noquote()
                << QStringLiteral("RoomDebug: %1 rooms, no more are taken").arg(kMaxRooms);
        }
    } else if (listed->name != listed->alias) {
        qCInfo(lcRoomDebug).noquote() << QStringLiteral("RoomDebug: New room: ") + listed->alias +
                                             QStringLiteral(" | ") + listed->name;
        Entry entry;
        entry.room.alias = listed->alias;
        entry.room.name = listed->name;
        m_rooms.push_back(std::move(entry));
        index = int(m_rooms.size()) - 1;
        // Table and index are both complete before roomInserted(), so a listener can look the new
        // room up.
        m_roomIndex.insert(listed->alias, index);
        emit roomInserted(index);
        writeCommand(listed->alias, DebugProtocol::audioOn);
    }
    if (index >= 0) {
        restartRemovalTimer(index);
    }
}

void DebugConnection::restartRemovalTimer(int index) {
    Entry& entry = m_rooms[size_t(index)];
    // A new timer each time, as an old one is cancelled before a new one starts.
    entry.removal = std::make_unique<QTimer>();
    entry.removal->setSingleShot(true);
    entry.removal->setInterval(m_timings.roomRemoval);
    // The alias is captured, not the index, which shifts when an earlier room is removed.
    const QString alias = entry.room.alias;
    connect(entry.removal.get(), &QTimer::timeout, this, [this, alias] { removeRoom(alias); });
    entry.removal->start();
}

void DebugConnection::removeRoom(const QString& alias) {
    const int index = indexOf(alias);
    if (index < 0) {
        return;
    }
    qCInfo(lcRoomDebug).noquote() << QStringLiteral("Remove room: ") + alias;
    // The timer that fired is inside the entry; it goes once its signal has returned.
    m_rooms[size_t(index)].removal.release()->deleteLater();
    m_rooms.erase(m_rooms.begin() + index);
    // The rooms after it move up by one; removals are rare, lookups are at every line.
    m_roomIndex.remove(alias);
    // Removing b from a, b, c moves c from position 2 to 1, and its index entry has to follow.
    for (size_t i = size_t(index); i < m_rooms.size(); ++i) {
        m_roomIndex[m_rooms[i].room.alias] = int(i);
    }
    // There is room again, so the next time the table is full it is logged once more.
    m_reportedFull = false;
    // The index is the room's former position; the table is already shorter when listeners run.
    emit roomRemoved(index);
}

void DebugConnection::onStatisticsLine(QStringView line) {
    const DebugLineParser::Statistics statistics = DebugLineParser::statistics(line);
    const int index = indexOf(statistics.alias);
    // Statistics do not create rooms: a line for an alias that was not listed first is ignored.
    if (index < 0) {
        return;
    }
    // Rejected values are logged, and the line still goes on to apply().
    for (const DebugLineParser::Rejected& rejected : statistics.rejected) {
        qCInfo(lcRoomDebug).noquote() << rejectionLine(rejected);
    }
    DebugLineParser::apply(statistics, m_rooms[size_t(index)].room);
    emit roomChanged(index, true);
}

void DebugConnection::reactivate() {
    if (m_state != State::Connected) {
        return;
    }
    qCInfo(lcRoomDebug).noquote() << "Reactivate debug:audio:on for all rooms";
    for (const Entry& entry : m_rooms) {
        writeCommand(entry.room.alias, DebugProtocol::audioOn);
    }
}

void DebugConnection::sendAll(QByteArrayView command) {
    qCInfo(lcRoomDebug).noquote() << QStringLiteral("RoomDebug: sendAll:") +
                                         QString::fromUtf8(command);
    for (const Entry& entry : m_rooms) {
        writeCommand(entry.room.alias, command);
    }
}

void DebugConnection::writeCommand(QStringView alias, QByteArrayView command) {
    // Only to an open socket: never to one that is still connecting, failed or ended.
    if (m_socket == nullptr || !m_linkUp || m_socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    // Alias and command are joined without a separator and handed to the socket in one write.
    QByteArray line = alias.toUtf8();
    line.append(command);
    line.append(DebugProtocol::commandEnd);
    m_socket->write(line);
}

// The order matters: "audio off" needs both the room table and the open socket, so it is sent
// before the rooms are forgotten and the socket is released. When called while still connecting,
// it writes nothing and just returns to Disconnected.
void DebugConnection::close() {
    if (m_state == State::Disconnected) {
        return;
    }
    m_quietTimer.stop();
    m_listTimer.stop();
    for (Entry& entry : m_rooms) {
        if (entry.removal) {
            entry.removal->stop();
        }
    }
    sendAll(DebugProtocol::audioOff);
    stopTimersAndForgetRooms();
    setState(State::Disconnected);
    releaseSocket(true);
}

void DebugConnection::endLink() {
    stopTimersAndForgetRooms();
    setState(State::Disconnected);
    releaseSocket(false);
}

void DebugConnection::stopTimersAndForgetRooms() {
    m_quietTimer.stop();
    m_listTimer.stop();
    // Remembered before clearing, because the signal comes after it, when listeners find an empty
    // table. A table that was already empty sends no signal.
    const bool hadRooms = !m_rooms.empty();
    for (Entry& entry : m_rooms) {
        // A removal timer may be the one whose signal is being handled.
        if (entry.removal) {
            // Deletion waits for the event loop, so a timer left running could still fire before
            // it.
            entry.removal->stop();
            entry.removal.release()->deleteLater();
        }
    }
    m_rooms.clear();
    m_roomIndex.clear();
    m_reportedFull = false;
    if (hadRooms) {
        emit roomsCleared();
    }
}

void DebugConnection::releaseSocket(bool flush) {
    if (m_socket == nullptr) {
        return;
    }
    QTcpSocket* socket = m_socket;
    // The member is cleared before the socket is touched, so writeCommand() finds no socket from
    // here on.
    m_socket = nullptr;
    m_linkUp = false;
    // Without this, closing the socket would call onSocketDisconnected() and end the link a second
    // time.
    socket->disconnect(this);
    if (flush && socket->state() == QAbstractSocket::ConnectedState) {
        // The last commands ("audio off") still go out; the socket goes once it has closed.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->flush();
        socket->disconnectFromHost();
        // The disconnect may already be complete here; calling deleteLater() twice still deletes
        // the object once.
        if (socket->state() == QAbstractSocket::UnconnectedState) {
            socket->deleteLater();
        }
        return;
    }
    // Closes at once and drops whatever was still waiting to be written.
    socket->abort();
    socket->deleteLater();
}
