#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringView>

// One write to the device's write characteristic.
struct BleWrite {
    QByteArray bytes;
    bool withResponse = true;
    bool operator==(const BleWrite&) const = default;
};

// How a command's bytes go to a device: devices that want slices get consecutive writes of at
// most 20 bytes, each with response (the next starts when the previous has completed); every
// other device gets the whole text in one write, without response only for "pi-lumeno" on
// Android. Slices are cut by bytes, also inside a character: the device joins the bytes again.
class BleWriteSlicer {
public:
    static constexpr qsizetype sliceBytes = 20;

    static QList<BleWrite> writesFor(QByteArrayView text, QStringView deviceName, bool android);
};
