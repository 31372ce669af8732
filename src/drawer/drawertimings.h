#pragma once

#include <chrono>

// The durations of the drawer and of the user, room and zone menu. The defaults are the
// product's values; tests pass scaled-down ones. The views read them from the states, so that
// an animation and the state that waits for it agree.
struct DrawerTimings {
    using Ms = std::chrono::milliseconds;

    Ms slide{200};      // the drawer slides in and out
    Ms section{200};    // a section opens or closes: its rows grow or shrink and fade
    Ms longPress{500};  // a row or menu entry held this long is lifted for dragging
    Ms menuResize{250}; // the menu panel follows a new number of entries
    Ms tabFade{150};    // the glyph of a menu tab that becomes active or inactive
    // After the drawer is made with the main screen, its rows are made this much later (hidden),
    // so that its first opening only slides them in instead of making them in its first frame.
    Ms prepare{1000};
};
