#pragma once

#include <ble/bletimings.h>

class BleBackend;

// How the client reaches speakers for their setup.
struct SpeakerSetupOptions {
    // The in-process simulated speaker instead of the radio (demos, this machine).
    bool simulatedSpeaker = false;
    // A backend the caller owns and keeps for the client's life (tests); it overrides the
    // choice above.
    BleBackend* backend = nullptr;
    BleTimings timings;
};
