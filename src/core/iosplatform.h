#pragma once

class QUdpSocket;

// On iOS a broadcast leaves through whatever interface the system picks, which need not be the
// Wi-Fi; the discovery socket is therefore bound to the Wi-Fi interface "en0" before the request
// is sent. This is the only file that does something iOS-specific; it cannot be built on the
// development machine and is kept to one socket option.
class IosPlatform {
public:
    // Binds the bound and open `socket` to the Wi-Fi interface. False on iOS when there is no
    // such interface or the option is refused; elsewhere there is nothing to do and it is true.
    static bool bindToWifiInterface(QUdpSocket& socket);
};
