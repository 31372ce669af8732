#pragma once

#include <chrono>

// Every duration of the room diagnostics. The defaults are the product's values; tests pass
// scaled-down ones, so that a room leaving the list is forgotten in milliseconds.
struct RoomDebugTimings {
    using Ms = std::chrono::milliseconds;

    // Debug console connection.
    Ms quiet{500};        // without received data this long, audio statistics are asked for again
    Ms roomList{4000};    // period of the room list request
    Ms roomRemoval{5000}; // a room not listed again within this time is forgotten

    // The rooms' history on the screen.
    Ms historySlot{1000};   // one point of a room's chart
    int historySlots = 120; // points a chart keeps: two minutes at the default slot
    Ms faultMark{10000};    // a room whose lost or interrupts grew within this time is marked
};
