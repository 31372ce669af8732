/*
 * Splits a command's bytes into the writes a device accepts, in sending order; 45 bytes for a
 * slicing device become 20, 20 and 5. Each write owns a copy of its bytes, so the list may outlive
 * the text.
 */
#include "blewriteslicer.h"

#include "bledevicenames.h"
#include "bleprotocol.h"

#include <algorithm>

QList<BleWrite> BleWriteSlicer::writesFor(QByteArrayView text, QStringView deviceName,
                                          bool android) {
    QList<BleWrite> writes;
    if (!BleDeviceNames::wantsSlices(deviceName)) {
        const bool withoutResponse = android && deviceName == BleProtocol::piLumeno;
        writes.append(BleWrite{text.toByteArray(), !withoutResponse});
        return writes;
    }
    // An empty text gives no slices at all, whereas the unsliced path above would give one empty
    // write.
    for (qsizetype at = 0; at < text.size(); at += sliceBytes) {
        const qsizetype length = std::min(sliceBytes, text.size() - at);
        writes.append(BleWrite{text.sliced(at, length).toByteArray(), true});
    }
    return writes;
}
