#pragma once

#include <mainscreen/bluetoothadapterprobe.h>

// Asks Qt Bluetooth for the machine's local adapters (on Linux: BlueZ over D-Bus).
class QtBluetoothAdapterProbe : public BluetoothAdapterProbe {
public:
    bool localAdapterPresent() override;
};
