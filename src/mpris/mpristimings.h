#pragma once

#include <chrono>

// The durations of the desktop media controls. The defaults are the product's values; tests
// pass others.
struct MprisTimings {
    using Ms = std::chrono::milliseconds;

    // A reported play position further than this from where the last one and the time since
    // would have it is a jump (a seek), which the desktop is told of. The server reports whole
    // seconds once a second, so one report's rounding and lateness must stay below it.
    Ms seekTolerance{2000};
};
