#pragma once

#include <chrono>

// The durations of the view state objects (browser, logo). The defaults are the product's values;
// tests pass scaled-down ones. The animation lengths are handed to QML with the request, so that
// the views and the state agree on them.
struct ViewTimings {
    using Ms = std::chrono::milliseconds;

    // Browser.
    Ms browserScrollDelay{150}; // from a list update to the scroll to the server's target
    Ms browserScrollMove{350};  // length of that scroll animation
    Ms edgeScrollPeriod{100};   // period of the steps while a dragged entry sits on an edge strip
    Ms edgeScrollMove{150};     // length of one such step's animation
    Ms browserFade{250};        // fade-out and fade-in of a page

    // Logo.
    Ms logoStartDelay{50}; // from creation to the first move when the logo animates on start
    Ms logoMove{400};      // one move of the blue ball between corners

    // Hints.
    Ms toolTipDelay{600}; // from the pointer resting on an icon button to its tooltip
};
