#pragma once

#include <chrono>

// Every duration of the client in one place. The defaults are the product's values; tests and
// demos pass scaled-down ones, so that a reconnection or a missed keep-alive takes milliseconds.
struct Timings {
    using Ms = std::chrono::milliseconds;

    // Menu-server connection.
    Ms reconnect{1000};            // period of the reconnect timer
    Ms keepAlive{2000};            // period of the keep-alive check
    Ms discoveryWait{3000};        // how long a discovery run waits for an answer
    int missedAlivesLimit = 5;     // keep-alive periods in a row without answer before closing
    int staticConnectAttempts = 5; // attempts to a fixed address before giving up

    // Main screen.
    Ms connectionChangeDelay{250}; // from "connected" to the cross-fade to the main screen
    Ms seekLimit{150};             // at most one seek command per period
    Ms doubleBackPress{500};       // second back press within this period ends the app
};
