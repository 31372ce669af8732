#pragma once

#include "room.h"

#include <QString>

// What a room card shows of a room: every text and the gauge's reading, decided here so that
// the card only lays them out.
namespace RoomCardFormat {

// "Idle", "Waiting", "Synchronizing", "Connecting", "Buffering", "Streaming"; "unknown" for a
// state outside 0..5.
QString stateName(qint64 state);
// "wlan=-61dBm" on a wireless link, else "lan".
QString linkText(const Room& room);
// "local", "multicast" or "unicast".
QString castText(const Room& room);
// latency + latencyOffset, as a number.
QString latencyText(const Room& room);
// "latency=1.7ms" (from the microseconds), "sr=44.1kHz", "pll=11.289600MHz".
QString latencyUsText(const Room& room);
QString sampleRateText(const Room& room);
QString pllText(const Room& room);
// "interrupts=3" and the like.
QString counterText(QStringView name, qint64 value);

// The latency gauge: a scale from 0 to twice the room's latency, standing at latency + offset.
struct Gauge {
    double position = 0;  // 0..1 along the scale
    bool inBand = true;   // the offset is within -(latency / 2) .. 5: white, else red
    bool clamped = false; // the value lies outside the scale; the knob stands at its end
};
Gauge gauge(const Room& room);

} // namespace RoomCardFormat
