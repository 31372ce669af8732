#pragma once

#include "debugconnection.h"
#include "debuglifecycleeventhandler.h"
#include "roomdebugtimings.h"
#include "roomlistmodel.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The room debug screen: while it is shown, a debug connection to the menu server's console and
// the cards of the rooms it reports. Opening makes a new connection for the given address;
// closing switches the rooms' statistics off and closes it, and the cards stay as they were
// until the next opening. While shown, the application's pause closes the connection and its
// resume connects again.
class RoomDebugState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the room debug screen's state.")
    Q_PROPERTY(RoomListModel* rooms READ rooms CONSTANT)
    Q_PROPERTY(QString titleGlyph READ titleGlyph CONSTANT)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(bool canClear READ canClear NOTIFY connectionStateChanged)

public:
    explicit RoomDebugState(quint16 consolePort, QObject* parent = nullptr);
    ~RoomDebugState() override;

    // The durations of the next opening.
    void setTimings(const RoomDebugTimings& timings) { m_timings = timings; }
    const RoomDebugTimings& timings() const { return m_timings; }

    RoomListModel* rooms() { return &m_rooms; }
    static QString titleGlyph();
    bool isShown() const { return m_shown; }
    // "Clear room data" has an open console to go to.
    bool canClear() const;
    DebugConnection* connection() const { return m_connection.get(); }

    // The screen is pushed for the menu server at `host` (empty: no server; nothing connects).
    void open(const QString& host);
    // The screen goes.
    void close();
    // The application's life cycle, as the main screen's handler decided it.
    void onLifecycle(DebugLifecycleEventHandler::State state);

    // The screen's menu entry "Clear room data": the console clears every room's counters.
    Q_INVOKABLE void clearRoomData();

signals:
    void shownChanged();
    void connectionStateChanged();

private:
    quint16 m_port;
    RoomDebugTimings m_timings;
    RoomListModel m_rooms;
    std::unique_ptr<DebugConnection> m_connection;
    std::unique_ptr<DebugLifecycleEventHandler> m_lifecycle;
    QTimer m_historyTimer;
    bool m_shown = false;
};
