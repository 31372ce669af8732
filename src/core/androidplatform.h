#pragma once

#include <QString>

#include <optional>

// The Android services the connection needs before its first attempt. The maker's own
// Android-based audio devices run the client themselves, on whatever network they have; every
// other Android device is told to send the client's traffic over Wi-Fi, because Android would
// otherwise route it over mobile data when the Wi-Fi has no internet access, and the menu server
// is only on the local network.
//
// This is the only file that calls into Android. It cannot be built on the development machine,
// so it is kept to a few plain JNI calls.
class AndroidPlatform {
public:
    // The device's build display identifier; nothing off Android.
    static std::optional<QString> buildDisplayId();

    // Whether the client's traffic must be forced onto Wi-Fi on a device with this identifier.
    static bool needsWifiRouting(const QString& displayId);

    // Binds the process to a Wi-Fi network; true when that worked. Needs the permission
    // ACCESS_NETWORK_STATE. Always false off Android.
    static bool routeTrafficOverWifi();
};
