#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <vector>

// A room's recent past in fixed time slots: the latency measured in each slot and the lost
// packets and interrupts counted in it. The ring holds a fixed number of slots, allocated once;
// moving to a later slot overwrites the oldest, so its memory does not grow with time.
class HistoryRing {
public:
    struct Slot {
        // Latency plus offset, and the room's latency it is measured against; NaN when the room
        // did not stream in this slot.
        double latency = std::numeric_limits<double>::quiet_NaN();
        double target = std::numeric_limits<double>::quiet_NaN();
        qint64 faults = 0; // lost packets and interrupts that were added in this slot

        bool hasLatency() const { return !std::isnan(latency); }
    };

    explicit HistoryRing(int capacity);

    int capacity() const { return int(m_slots.size()); }
    // The number of the slot that takes new values; slot numbers count from the clock's start.
    qint64 currentSlot() const { return m_current; }
    // Moves on to a later slot; the slots passed over stay empty. An earlier number is ignored.
    void advanceTo(qint64 slot);
    // Into the current slot: the last latency of a slot is the one kept.
    void recordLatency(double latency, double target);
    void addFaults(qint64 count);
    // age 0 is the current slot, capacity() - 1 the oldest.
    const Slot& at(int age) const;

private:
    std::vector<Slot> m_slots;
    qsizetype m_head = 0; // index of the current slot
    qint64 m_current = 0;
};
