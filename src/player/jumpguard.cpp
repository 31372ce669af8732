/*
 * Decides whether a single volume change is small enough to pass.
 */
#include "jumpguard.h"

#include <algorithm>

bool JumpGuard::allows(int from, int to, int max) {
    // With max 100 the limit is 12.5: a rise of 12 passes, 13 does not.
    const double limit = std::max(1.0, max / 8.0);
    return to - from <= limit;
}
