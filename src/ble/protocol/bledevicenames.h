#pragma once

#include <QString>
#include <QStringView>

// Which advertised names are setup devices, which service each offers, and how each wants its
// commands written. Names are compared exactly: "pi-lumeno " with a blank is not one.
class BleDeviceNames {
public:
    static bool isRecognised(QStringView name);
    // The setup service's UUID text for a recognised name; empty otherwise.
    static QString serviceUuid(QStringView name);
    // A discovered service (any spelling of its UUID) is the device's setup service.
    static bool isSetupService(QStringView name, QStringView serviceUuid);
    // These devices take a command in writes of at most 20 bytes.
    static bool wantsSlices(QStringView name);
    // These devices name a network by their own path; the others by its scan position.
    static bool namesNetworksByPath(QStringView name);
};
