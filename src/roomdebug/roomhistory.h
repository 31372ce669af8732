#pragma once

#include "historyring.h"
#include "room.h"
#include "roomdebugtimings.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The last minutes of one room for its card's chart: the latency of every time slot and the lost
// packets and interrupts added in it, and whether they grew a moment ago. Fed with the room's
// statistics lines; the clock is the caller's (milliseconds, never going back).
class RoomHistory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Every room card has its history.")

public:
    explicit RoomHistory(const RoomDebugTimings& timings, QObject* parent = nullptr);

    const HistoryRing& ring() const { return m_ring; }
    // A statistics line of the room, at `nowMs`. The first one sets where the counters start:
    // what a room lost before the screen opened is not news.
    void record(const Room& room, qint64 nowMs);
    // Time passes without a line.
    void tick(qint64 nowMs);
    // The room's lost packets or interrupts grew within the mark's time before `nowMs`.
    bool grewRecently(qint64 nowMs) const;

signals:
    // The chart's slots moved on; at most once per slot, so that a chart is redrawn once per
    // slot however often the room reports.
    void changed();

private:
    bool advance(qint64 nowMs);

    HistoryRing m_ring;
    qint64 m_slotMs;
    qint64 m_markMs;
    std::optional<qint64> m_lost;
    std::optional<qint64> m_interrupts;
    std::optional<qint64> m_lastGrowthMs;
};
