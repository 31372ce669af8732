/*
 * Keeps the slots in a circular vector. advanceTo moves the head forward and blanks each slot it
 * enters, the recording methods write at the head, and at counts back from it.
 */
#include "historyring.h"

#include <algorithm>

// At least one slot, so that the modulo by the size never divides by zero.
HistoryRing::HistoryRing(int capacity) : m_slots(size_t(std::max(capacity, 1))) {}

void HistoryRing::advanceTo(qint64 slot) {
    if (slot <= m_current) {
        return;
    }
    // A long jump blanks the ring once: from slot 3 to 1000 with 60 slots takes 60 steps, not 997.
    const qint64 steps = std::min<qint64>(slot - m_current, capacity());
    for (qint64 i = 0; i < steps; ++i) {
        m_head = (m_head + 1) % qsizetype(m_slots.size());
        m_slots[size_t(m_head)] = Slot();
    }
    m_current = slot;
}

void HistoryRing::recordLatency(double latency, double target) {
    Slot& slot = m_slots[size_t(m_head)];
    slot.latency = latency;
    slot.target = target;
}

void HistoryRing::addFaults(qint64 count) {
    Slot& slot = m_slots[size_t(m_head)];
    // Two non-negative 64-bit counts cannot wrap when summed unsigned; the sum is then capped.
    slot.faults = qint64(std::min<quint64>(quint64(slot.faults) + quint64(count),
                                           quint64(std::numeric_limits<qint64>::max())));
}

const HistoryRing::Slot& HistoryRing::at(int age) const {
    const qsizetype n = qsizetype(m_slots.size());
    const qsizetype a = std::clamp<qsizetype>(age, 0, n - 1);
    // Adding n keeps the dividend non-negative: head 1, age 3, n 5 gives index 3.
    return m_slots[size_t((m_head - a + n) % n)];
}
