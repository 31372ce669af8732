#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// The audio statistics of one room as the debug console reports them. The counters grow a
// little with every report, like those of a room that streams.
struct RoomStatistics {
    qint64 inserts = 0;
    qint64 requests = 0;
    qint64 interrupts = 0;
    qint64 lost = 0;
    qint64 latency = 256;
    qint64 latencyUs = 1741;
    qint64 latencyOffset = 0;
    qint64 pllFrequency = 11289600;
    qint64 state = 0;
    qint64 timeInterval = 0;
    qint64 multicast = 1;
    qint64 fill = 0;
    qint64 wlan = 0;
    qint64 strength = 0;

    // One reporting period: `streaming` rooms move their counters, idle rooms wait.
    void advance(QRandomGenerator& random, bool streaming, int periodMs);
    void clear();
    QByteArray line(const QByteArray& alias) const;
};
