#pragma once

#include <chrono>

// The durations of the dialogs and their controls. The defaults are the product's values; tests
// pass scaled-down ones.
struct DialogTimings {
    using Ms = std::chrono::milliseconds;

    // Rocker: the report period is this divided by the pull (in steps of 20 of travel, at
    // least 1), and a fixed shorter period once the knob is pulled to either end.
    Ms rockerInterval{1000};
    Ms rockerFarInterval{100};

    // Sliders send while they are dragged, but at most one command per period: every command
    // makes the server publish the whole window again, and a drag moves many times a second.
    // The value at release is always sent.
    Ms sliderSendInterval{100};
};
