/*
 * Holds one process-wide set of timings, from which the tooltip delay is read.
 */
#include "choralinkhints.h"

namespace {
ViewTimings timings;
} // namespace

void ChoralinkHints::setTimings(const ViewTimings& value) {
    timings = value;
}

int ChoralinkHints::toolTipDelay() {
    return int(timings.toolTipDelay.count());
}
