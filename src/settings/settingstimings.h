#pragma once

#include <chrono>

// The durations of the settings screen. The defaults are the product's values; tests pass
// scaled-down ones.
struct SettingsTimings {
    using Ms = std::chrono::milliseconds;

    // How long the "Apply now" notice stays after a change that needs a restart of the device.
    Ms applyNotice{10000};
    // How long a notice of the server stays.
    Ms serverNotice{2000};
};
