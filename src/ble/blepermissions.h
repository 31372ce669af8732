#pragma once

// The runtime permissions Bluetooth LE needs on Android (scan, then connect). The flow does not
// wait for the answers: a refused permission makes the Bluetooth operations fail, and the flow
// reports that. Elsewhere there is nothing to ask.
class BlePermissions {
public:
    static void request();
};
