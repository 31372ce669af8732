/*
 * Picks a device's setup service and special handling from its name alone, by exact,
 * case-sensitive comparison; an unknown name yields an empty UUID, which isSetupService never
 * matches.
 */
#include "bledevicenames.h"

#include "bleprotocol.h"

#include <QUuid>

bool BleDeviceNames::isRecognised(QStringView name) {
    return wantsSlices(name) || name == BleProtocol::piLumeno || name == BleProtocol::q70 ||
           name == BleProtocol::q70Amp;
}

QString BleDeviceNames::serviceUuid(QStringView name) {
    // Has to precede isRecognised, which accepts this name too and would give it the UART service.
    if (name == BleProtocol::terraphonic) {
        return BleProtocol::fff0Service.toString();
    }
    if (isRecognised(name)) {
        return BleProtocol::uartService.toString();
    }
    return {};
}

bool BleDeviceNames::isSetupService(QStringView name, QStringView serviceUuid) {
    const QString wanted = BleDeviceNames::serviceUuid(name);
    if (wanted.isEmpty()) {
        return false;
    }
    // Platforms spell UUIDs with braces or in upper case; the value is what counts.
    const QUuid given(serviceUuid.toString());
    // Text that doesn't parse gives a null UUID; toString writes lower case, so the wanted
    // constants must too.
    return !given.isNull() && given.toString(QUuid::WithoutBraces) == wanted;
}

bool BleDeviceNames::wantsSlices(QStringView name) {
    return name == BleProtocol::terraphonic;
}

bool BleDeviceNames::namesNetworksByPath(QStringView name) {
    return name == BleProtocol::piLumeno;
}
