/*
 * Decides whether the system has a pointer and turns that, with the visible share of a list, into
 * a scroll bar policy. The answer sits in one static optional, which systemPointer() fills on
 * first use and setSystemPointer() overwrites.
 */
#include "scrollbarrule.h"

#include <optional>

namespace {

std::optional<bool>& storedPointer() {
    static std::optional<bool> pointer;
    return pointer;
}

} // namespace

bool ScrollBarRule::pointerPresent(const QList<QInputDevice::DeviceType>& devices, bool phone) {
    bool touch = false;
    for (const QInputDevice::DeviceType type : devices) {
        if (type == QInputDevice::DeviceType::Mouse || type == QInputDevice::DeviceType::TouchPad) {
            // Settles it even when a touch screen was seen earlier: a laptop with both has a
            // pointer.
            return true;
        }
        touch = touch || type == QInputDevice::DeviceType::TouchScreen;
    }
    return !touch && !phone;
}

bool ScrollBarRule::systemPointer() {
    std::optional<bool>& pointer = storedPointer();
    // Only an empty optional triggers the device query, so a value set beforehand wins and a mouse
    // plugged in later changes nothing.
    if (!pointer) {
        QList<QInputDevice::DeviceType> types;
        const QList<const QInputDevice*> devices = QInputDevice::devices();
        for (const QInputDevice* device : devices) {
            types << device->type();
        }
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
        constexpr bool phone = true;
#else
        constexpr bool phone = false;
#endif
        pointer = pointerPresent(types, phone);
    }
    return *pointer;
}

void ScrollBarRule::setSystemPointer(bool pointer) {
    storedPointer() = pointer;
}

Qt::ScrollBarPolicy ScrollBarRule::policy(bool pointer, double size) {
    if (!pointer) {
        return Qt::ScrollBarAsNeeded;
    }
    // A bar that stays only where there is something to scroll: a full-length bar beside a
    // short list would only be clutter.
    return size < 1 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}
