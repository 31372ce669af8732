#include "iosplatform.h"

#include <QUdpSocket>

#ifdef Q_OS_IOS
#include <QNetworkInterface>

#include <netinet/in.h>
#include <sys/socket.h>

bool IosPlatform::bindToWifiInterface(QUdpSocket& socket) {
    const QNetworkInterface wifi = QNetworkInterface::interfaceFromName(QStringLiteral("en0"));
    if (!wifi.isValid()) {
        return false;
    }
    // IP_BOUND_IF: the socket sends and receives through this interface only. It takes the
    // interface index as a 4-byte integer in the machine's byte order.
    constexpr int ipBoundIf = 25;
    const int index = wifi.index();
    return ::setsockopt(static_cast<int>(socket.socketDescriptor()), IPPROTO_IP, ipBoundIf, &index,
                        sizeof(index)) == 0;
}

#else

bool IosPlatform::bindToWifiInterface(QUdpSocket& socket) {
    Q_UNUSED(socket);
    return true;
}

#endif
