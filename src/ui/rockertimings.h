#pragma once

#include <chrono>

// The rocker's report periods: the base period divided by the pull (in steps of 20 of travel,
// at least 1), and a fixed shorter period once the knob is pulled to either end. The defaults
// are the product's values; tests pass scaled-down ones.
struct RockerTimings {
    using Ms = std::chrono::milliseconds;
    Ms interval{1000};
    Ms farInterval{100};
};
