#include "roomdebugstate.h"

#include "debugprotocol.h"
#include "roomdebuglogging.h"
#include <ui/glyph.h>

RoomDebugState::RoomDebugState(quint16 consolePort, QObject* parent)
    : QObject(parent), m_port(consolePort) {
    m_historyTimer.setObjectName(QStringLiteral("historyTimer"));
    connect(&m_historyTimer, &QTimer::timeout, &m_rooms, &RoomListModel::advance);
}

RoomDebugState::~RoomDebugState() {
    // The cards are not told about the last close.
    m_rooms.stopFollowing();
    m_lifecycle.reset();
    m_connection.reset();
}

QString RoomDebugState::titleGlyph() {
    return Glyph::glyphText(Glyph::debug);
}

bool RoomDebugState::canClear() const {
    return m_connection && m_connection->state() == DebugConnection::State::Connected;
}

void RoomDebugState::open(const QString& host) {
    if (m_shown) {
        return;
    }
    // A connection of an earlier opening is closed already; its socket may still be sending
    // its last commands, which its destruction would cut off, so it goes only now.
    m_lifecycle.reset();
    m_connection = std::make_unique<DebugConnection>(m_timings, m_port);
    connect(m_connection.get(), &DebugConnection::stateChanged, this,
            &RoomDebugState::connectionStateChanged);
    m_rooms.follow(*m_connection, m_timings);
    m_connection->setHost(host);
    qCInfo(lcRoomDebug).noquote() << QStringLiteral("RoomDebug: connecting to ") + host;
    if (!host.isEmpty()) {
        m_connection->connectToConsole();
    }
    m_connection->setActive(true);
    m_lifecycle = std::make_unique<DebugLifecycleEventHandler>(*m_connection);
    m_historyTimer.setInterval(m_timings.historySlot);
    m_historyTimer.start();
    m_shown = true;
    emit shownChanged();
    emit connectionStateChanged();
}

void RoomDebugState::close() {
    if (!m_shown) {
        return;
    }
    // The cards stay as they were while the screen leaves.
    m_rooms.stopFollowing();
    m_historyTimer.stop();
    m_connection->close();
    m_connection->setActive(false);
    m_shown = false;
    emit shownChanged();
    emit connectionStateChanged();
}

void RoomDebugState::onLifecycle(DebugLifecycleEventHandler::State state) {
    if (m_lifecycle) {
        m_lifecycle->didChangeAppLifecycleState(state);
    }
}

void RoomDebugState::clearRoomData() {
    if (m_connection && !m_connection->isDisconnected()) {
        m_connection->sendAll(DebugProtocol::audioClear);
    }
}
