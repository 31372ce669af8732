/*
 * Simulates the audio figures of a room: advance() changes them once per period from the caller's
 * random generator, and line() prints their current values as text.
 */
#include "roomstatistics.h"

void RoomStatistics::advance(QRandomGenerator& random, bool streaming, int periodMs) {
    timeInterval = periodMs;
    if (wlan)
        strength = -45 - static_cast<qint64>(random.bounded(30));
    // An idle room keeps its counters and latency offset; only state and fill drop to 0.
    if (!streaming) {
        state = 0;
        fill = 0;
        return;
    }
    state = 5;
    requests += 20 + random.bounded(20);
    inserts += random.bounded(100) < 10 ? 1 : 0;
    interrupts += random.bounded(1000) < 5 ? 1 : 0;
    lost += wlan && random.bounded(100) < 8 ? 1 : 0;
    // bounded(41) gives 0 to 40, so the offset lies between -20 and 20.
    latencyOffset = static_cast<qint64>(random.bounded(41)) - 20;
    fill = 60 + random.bounded(35);
}

// Signal strength, state, fill and the fixed settings survive a clear.
void RoomStatistics::clear() {
    inserts = requests = interrupts = lost = 0;
    latencyOffset = 0;
}

QByteArray RoomStatistics::line(const QByteArray& alias) const {
    // A wired room has no signal strength; "strength=0" does not look like one to a client
    // that expects a negative dBm value, so its last value stays.
    QByteArray out = alias + ":debug:audio:";
    const auto add = [&out](const char* key, qint64 value) {
        out += ' ';
        out += key;
        out += '=';
        out += QByteArray::number(value);
    };
    add("inserts", inserts);
    add("requests", requests);
    add("interrupts", interrupts);
    add("lost", lost);
    add("latency", latency);
    add("latency_us", latencyUs);
    add("latency_offset", latencyOffset);
    add("pll_freq", pllFrequency);
    add("state", state);
    add("time_interval", timeInterval);
    add("multicast", multicast);
    add("fill", fill);
    add("wlan", wlan);
    add("strength", strength);
    return out;
}
