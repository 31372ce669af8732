/*
 * Turns one room's running counters and latency readings into chart slots. A statistics line first
 * moves the ring to the slot of its time, then adds latency and counter growth there; a tick just
 * moves the ring. The previous counter values are kept between lines, so growth is a difference
 * and not a total.
 */
#include "roomhistory.h"

#include <algorithm>
#include <limits>

// A slot lasts at least 1 ms, because advance() divides by it.
RoomHistory::RoomHistory(const RoomDebugTimings& timings, QObject* parent)
    : QObject(parent), m_ring(timings.historySlots),
      m_slotMs(std::max<qint64>(1, timings.historySlot.count())),
      m_markMs(timings.faultMark.count()) {}

bool RoomHistory::advance(qint64 nowMs) {
    const qint64 slot = nowMs / m_slotMs;
    if (slot <= m_ring.currentSlot()) {
        return false;
    }
    m_ring.advanceTo(slot);
    return true;
}

void RoomHistory::record(const Room& room, qint64 nowMs) {
    const bool moved = advance(nowMs);
    if (room.isStreaming()) {
        m_ring.recordLatency(double(room.latency) + double(room.latencyOffset),
                             double(room.latency));
    }
    // Counters only grow; one that went down was cleared and starts again from its new value.
    qint64 growth = 0;
    if (m_lost && room.lost > *m_lost) {
        growth += room.lost - *m_lost;
    }
    if (m_interrupts && room.interrupts > *m_interrupts) {
        // The sum is formed unsigned and cut at the qint64 maximum, since two large differences
        // could overflow a signed value.
        growth =
            qint64(std::min<quint64>(quint64(growth) + quint64(room.interrupts - *m_interrupts),
                                     quint64(std::numeric_limits<qint64>::max())));
    }
    m_lost = room.lost;
    m_interrupts = room.interrupts;
    if (growth > 0) {
        m_ring.addFaults(growth);
        m_lastGrowthMs = nowMs;
    }
    if (moved) {
        emit changed();
    }
}

void RoomHistory::tick(qint64 nowMs) {
    if (advance(nowMs)) {
        emit changed();
    }
}

bool RoomHistory::grewRecently(qint64 nowMs) const {
    // With a 10000 ms mark, growth at 2000 still counts at 11999 but not at 12000.
    return m_lastGrowthMs && nowMs - *m_lastGrowthMs < m_markMs;
}
