#pragma once

#include <ui/rockertimings.h>

#include <chrono>

// The durations of the dialogs and their controls. The defaults are the product's values; tests
// pass scaled-down ones.
struct DialogTimings {
    using Ms = std::chrono::milliseconds;

    // The rockers of the dialogs.
    RockerTimings rocker;

    // Sliders send while they are dragged, but at most one command per period: every command
    // makes the server publish the whole window again, and a drag moves many times a second.
    // The value at release is always sent.
    Ms sliderSendInterval{100};

    // An arrow of the time picker held down steps once, waits, then steps again every interval
    // until it is let go: a change of half an hour is one press, not thirty clicks.
    Ms pickerRepeatDelay{400};
    Ms pickerRepeatInterval{60};
};
