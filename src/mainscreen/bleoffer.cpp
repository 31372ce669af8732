/*
 * Decides whether the Bluetooth LE setup is offered, from the platform fixed at compile time, an
 * optional override and, on Linux alone, an adapter check.
 */
#include "bleoffer.h"

#include <QtGlobal>

namespace BleOffer {

Os currentOs() {
#if defined(Q_OS_ANDROID)
    // Tested before Linux because Qt defines both macros on Android.
    return Os::Android;
#elif defined(Q_OS_IOS)
    return Os::Ios;
#elif defined(Q_OS_MACOS)
    return Os::MacOs;
#elif defined(Q_OS_LINUX)
    return Os::Linux;
#elif defined(Q_OS_WIN)
    return Os::Windows;
#else
    return Os::Other;
#endif
}

bool offered(Os os, std::optional<bool> chosen, const std::function<bool()>& adapterPresent) {
    if (chosen) {
        return *chosen;
    }
    switch (os) {
    case Os::Android:
    case Os::Ios:
    case Os::MacOs:
        return true;
    case Os::Linux:
        // An empty function counts as no adapter.
        return adapterPresent && adapterPresent();
    case Os::Windows:
    case Os::Other:
        return false;
    }
    return false;
}

} // namespace BleOffer
