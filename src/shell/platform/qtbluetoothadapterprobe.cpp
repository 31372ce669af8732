/*
 * True as soon as Qt Bluetooth lists at least one adapter.
 */
#include "qtbluetoothadapterprobe.h"

#include <QBluetoothLocalDevice>

bool QtBluetoothAdapterProbe::localAdapterPresent() {
    return !QBluetoothLocalDevice::allDevices().isEmpty();
}
