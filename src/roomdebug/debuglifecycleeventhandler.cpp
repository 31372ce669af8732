/*
 * Turns application state changes into calls on the debug connection: resuming connects, pausing
 * closes, and the other two states are only logged. The active flag, which RoomDebugState sets in
 * open and clears in close, is checked before anything else, so an inactive connection produces no
 * log line either.
 */
#include "debuglifecycleeventhandler.h"

#include "debugconnection.h"
#include "roomdebuglogging.h"

DebugLifecycleEventHandler::DebugLifecycleEventHandler(DebugConnection& connection, QObject* parent)
    : QObject(parent), m_connection(connection) {}

void DebugLifecycleEventHandler::didChangeAppLifecycleState(State state) {
    if (!m_connection.isActive()) {
        return;
    }
    switch (state) {
    case State::Resumed:
        qCInfo(lcRoomDebug).noquote() << "debug resumed";
        m_connection.connectToConsole();
        break;
    case State::Inactive:
        qCInfo(lcRoomDebug).noquote() << "debug inactive";
        break;
    case State::Paused:
        qCInfo(lcRoomDebug).noquote() << "debug paused";
        m_connection.close();
        break;
    case State::Detached:
        qCInfo(lcRoomDebug).noquote() << "debug detached";
        break;
    }
}
