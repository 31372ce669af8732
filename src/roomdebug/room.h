#pragma once

#include <QString>
#include <QtGlobal>

// What the debug console reports of one room: its alias and name from the room list, and its
// audio statistics from the statistics lines. A new room starts with the values below until its
// first statistics line arrives.
struct Room {
    QString alias; // "$hall": key of the room and prefix of its commands
    QString name;  // "Hall"
    qint64 latency = 256;
    qint64 latencyMs = 1741; // from "latency_us=": microseconds, whatever the name says
    qint64 inserts = 0;
    qint64 requests = 0;
    qint64 interrupts = 0;
    qint64 lost = 0;
    qint64 latencyOffset = 0;
    qint64 pllFrequency = 11289600; // Hz: 256 times the sample rate
    qint64 state = 0;               // 0..5: Idle .. Streaming
    qint64 multicast = 0;           // 2 local, 1 multicast, other unicast
    qint64 wlan = 0;                // 1: on a wireless link
    qint64 strength = 0;            // wireless signal in dBm

    static constexpr qint64 streamingState = 5;
    bool isStreaming() const { return state == streamingState; }

    friend bool operator==(const Room&, const Room&) = default;
};
