#pragma once

#include <core/applifecyclestate.h>

#include <QObject>

class DebugConnection;

// The application's life cycle as it concerns the debug connection of a shown room debug
// screen: resuming connects again, pausing closes. Acts only while the connection is active (its
// screen is shown), so that later events do nothing.
class DebugLifecycleEventHandler : public QObject {
    Q_OBJECT

public:
    using State = AppLifecycleState;

    explicit DebugLifecycleEventHandler(DebugConnection& connection, QObject* parent = nullptr);

    void didChangeAppLifecycleState(State state);

private:
    DebugConnection& m_connection;
};
