#pragma once

// The simulator as these tests start it: see SimConfig::forTests().

#include "simconfig.h"

inline SimConfig testConfig() {
    return SimConfig::forTests();
}
