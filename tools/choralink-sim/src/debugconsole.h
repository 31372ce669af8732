#pragma once

#include "consoleroster.h"
#include "installation.h"
#include "roomstatistics.h"
#include "simtimings.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QRandomGenerator>
#include <QTcpServer>

// The server's debug console: a numbered text menu over TCP, the room list, and per-room
// audio statistics streamed while a room's audio debugging is switched on. The statistics are
// shared by all console connections, as the counters of a real room are.
class DebugConsole : public QObject {
    Q_OBJECT
public:
    DebugConsole(Installation& installation, const SimTimings& timings,
                 const ConsoleRoomOptions& rooms = {}, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port, QString* error);
    quint16 port() const { return m_server.serverPort(); }

    // "$alias  name   #R<id>" per room, the format of the room list.
    QList<QByteArray> roomList() const;
    QByteArray menu() const;
    RoomStatistics* statistics(const QByteArray& alias);
    bool isStreaming(const QByteArray& alias);
    // One report period of a listed room: its counters move as it streams, in its own way.
    void advance(const QByteArray& alias, RoomStatistics& statistics);
    ConsoleRoster& roster() { return m_roster; }
    // Ends every console connection, as a console that goes away does; it keeps listening.
    void closeConnections();
    int statisticsMs() const { return m_timings.statisticsMs; }
    QRandomGenerator& random() { return m_random; }

signals:
    void commandReceived(const QString& command);

private:
    void onNewConnection();

    SimTimings m_timings;
    QTcpServer m_server;
    ConsoleRoster m_roster;
    QHash<QByteArray, RoomStatistics> m_statistics;
    QRandomGenerator m_random{42};
};
