#pragma once

// Protects the listeners from a sudden loud volume: an increase of more than an eighth of the
// range at once (a tap far right on the slider, a stuck key) is refused. Decreases always
// pass. One step always passes, so that a small range (a maximum below 8) can still be raised
// step by step.
struct JumpGuard {
    static bool allows(int from, int to, int max);
};
