#pragma once

#include "room.h"
#include "roomdebugtimings.h"
#include <core/linesplitter.h>

#include <QAbstractSocket>
#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QTcpSocket;

// The second connection to the server: its debug console. Asks for the room list every few
// seconds, switches on the audio statistics of every room it learns, keeps one Room per room up
// to date from the statistics lines, and forgets a room that has not been listed for a while.
// The screen follows the table through the signals below.
//
// Disconnected, then connecting (connectToConsole), then connected (the socket is open). A close,
// an error on the open socket and the end of the stream all lead back to disconnected; each of
// them stops the timers and forgets the rooms. A connect that fails leaves the connection
// connecting, without a socket, until it is closed: it does not try again by itself.
class DebugConnection : public QObject {
    Q_OBJECT

public:
    enum class State { Disconnected, Connecting, Connected };
    Q_ENUM(State)

    // Rooms kept at most: a console that lists more is cut off there, so that a peer cannot make
    // the table (and the screen's cards) grow without bound.
    static constexpr int kMaxRooms = 256;

    DebugConnection(const RoomDebugTimings& timings, quint16 port, QObject* parent = nullptr);
    ~DebugConnection() override;

    void setHost(const QString& host) { m_host = host; }
    QString host() const { return m_host; }
    State state() const { return m_state; }
    bool isDisconnected() const { return m_state == State::Disconnected; }
    // Set by the screen while it is shown; life-cycle events act only then.
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // Opens the connection to the host's console; does nothing unless disconnected.
    void connectToConsole();
    // Switches every room's statistics off, forgets the rooms and timers and closes the socket;
    // does nothing when disconnected.
    void close();
    // Writes alias + command for every room, in table order (nothing without an open socket).
    void sendAll(QByteArrayView command);

    int roomCount() const { return int(m_rooms.size()); }
    const Room& room(int index) const { return m_rooms.at(size_t(index)).room; }
    int indexOf(QStringView alias) const;
    // Received bytes that wait for their line end.
    qsizetype bufferedBytes() const { return m_splitter.bufferedBytes(); }

signals:
    void stateChanged(DebugConnection::State state);
    void roomInserted(int index);
    void roomRemoved(int index);
    // A room's name changed (a list line) or a statistics line for it arrived.
    void roomChanged(int index, bool statistics);
    void roomsCleared();

private:
    struct Entry {
        Room room;
        std::unique_ptr<QTimer> removal;
    };

    void setState(State state);
    void onSocketConnected();
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onSocketDisconnected();
    void receive(QByteArrayView chunk);
    void handleLine(QStringView line);
    void onStatusOff();
    void onRoomListLine(QStringView line);
    void onStatisticsLine(QStringView line);
    void restartRemovalTimer(int index);
    void removeRoom(const QString& alias);
    void reactivate();
    // An error or the end of the stream: as a close, but nothing is written.
    void endLink();
    void stopTimersAndForgetRooms();
    // Stops listening to the socket and lets it go; with `flush` its pending commands are still
    // written before it closes.
    void releaseSocket(bool flush);
    // Writes alias + command + line end.
    void writeCommand(QStringView alias, QByteArrayView command);

    RoomDebugTimings m_timings;
    quint16 m_port;
    QString m_host;
    State m_state = State::Disconnected;
    bool m_active = false;
    QTcpSocket* m_socket = nullptr;
    bool m_linkUp = false; // the socket has connected
    LineSplitter m_splitter;
    QTimer m_quietTimer;
    QTimer m_listTimer;
    std::vector<Entry> m_rooms;
    // Position of each room in m_rooms by alias: every statistics line looks its room up.
    QHash<QString, int> m_roomIndex;
    bool m_reportedFull = false; // the full table was reported since it last had room
};
