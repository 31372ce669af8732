#pragma once

#include "protocol.h"

#include <QString>
#include <QtGlobal>

// Where the client finds the menu server. The defaults are the product's; constructors and
// command-line options override them so that tests and demos stay on loopback with their own
// ports (for instance the discovery target 127.255.255.255 instead of the limited broadcast).
struct Endpoints {
    quint16 menuServerPort = Protocol::menuServerPort;
    // The client's own UDP port for a discovery run; answers are expected on it.
    quint16 discoveryPort = Protocol::discoveryPort;
    quint16 discoveryTargetPort = Protocol::discoveryPort;
    QString discoveryTarget = QString(Protocol::discoveryTarget);
    quint16 debugConsolePort = Protocol::debugConsolePort;
    // Host name of the server device, used until a fixed or discovered address replaces it.
    QString defaultServerHost = QStringLiteral("choralink-server");
};
