#pragma once

// Tells whether this machine has a local Bluetooth adapter that a Bluetooth LE central can use.
// The program asks Qt Bluetooth; tests give an answer of their own.
class BluetoothAdapterProbe {
public:
    virtual ~BluetoothAdapterProbe() = default;
    virtual bool localAdapterPresent() = 0;
};
