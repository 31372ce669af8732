#pragma once

#include <QtGlobal>

#include <chrono>

// Tells a jump of the play position from playback going on: the desktop is told of a seek, not
// of every tick. The server reports whole seconds; while playing, a report is expected where
// the last one plus the time since would have it.
class SeekWatch {
public:
    explicit SeekWatch(std::chrono::milliseconds tolerance) : m_tolerance(tolerance.count()) {}

    // A reported position (seconds) at `nowMs`; true when it jumped. A new track starts over
    // without a jump. A position reported again unchanged (a stalled stream, a report of
    // something else) is where playback now stands, not a jump.
    bool jumped(int positionSeconds, bool playing, bool sameTrack, qint64 nowMs);

private:
    qint64 m_tolerance;
    bool m_known = false;
    int m_position = 0;
    bool m_playing = false;
    qint64 m_since = 0;
};
