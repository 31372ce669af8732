/*
 * Compares a position with the one before, then keeps it as the new base, jump or not.
 */
#include "seekwatch.h"

#include <cstdlib>

bool SeekWatch::jumped(int positionSeconds, bool playing, bool sameTrack, qint64 nowMs) {
    bool jump = false;
    if (m_known && sameTrack && positionSeconds != m_position) {
        // m_playing is still the earlier state, which held during the interval. From 10 s playing,
        // 3000 ms later 13000 is expected: with a tolerance of 2000, 15 s passes and 16 s is a
        // jump.
        const qint64 expectedMs = qint64(m_position) * 1000 + (m_playing ? nowMs - m_since : 0);
        jump = std::llabs(qint64(positionSeconds) * 1000 - expectedMs) > m_tolerance;
    }
    m_known = true;
    m_position = positionSeconds;
    m_playing = playing;
    m_since = nowMs;
    return jump;
}
