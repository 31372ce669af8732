#pragma once

#include <chrono>

// Every duration of the speaker setup. The defaults are the product's values; tests pass
// scaled-down ones.
struct BleTimings {
    using Ms = std::chrono::milliseconds;

    Ms scanLimit{3000};           // a scan for devices ends after this
    Ms connectLimit{8000};        // a connection not made by then has failed
    Ms adapterPoll{250};          // pause between two looks at an adapter being switched on
    int adapterPollAttempts = 20; // looks before giving up on the adapter
    Ms adapterOffWait{250};       // after asking the adapter to switch off
    Ms closeDelay{1000};          // from "joined" to the screen closing
    // The speaker's answer to a command (and, once connected, its setup service ready) by then,
    // or the setup gives up on it. The slowest answer, a join with its address lease, takes some
    // seconds; a network scan on the speaker a few.
    Ms replyLimit{30000};
};
