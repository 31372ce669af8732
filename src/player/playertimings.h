#pragma once

#include <chrono>

// The durations of the player bar and the mixer. The defaults are the product's values; tests
// pass scaled-down ones.
struct PlayerTimings {
    using Ms = std::chrono::milliseconds;

    // The volume label stands in place of the mute button this long after the last change.
    Ms valueLabel{2000};
    // While muted the mute button is hidden and shown again at this period.
    Ms muteBlink{750};
    // A dragged volume slider sends at most one command per frame; the value at release always
    // goes.
    Ms volumeSendInterval{16};
    // The now-playing line scrolls when it does not fit: speed, blank space between rounds,
    // speeding up and slowing down, and the pause after each round.
    int marqueePixelsPerSecond = 20;
    int marqueeGap = 60;
    Ms marqueeRamp{4000};
    Ms marqueePause{4000};
};
