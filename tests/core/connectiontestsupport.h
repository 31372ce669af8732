#pragma once

#include "choralinkappmodel.h"
#include "endpoints.h"
#include "timings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUdpSocket>

#include <chrono>

using namespace std::chrono_literals;

// What the connection and the parser reported through the model's callbacks.
struct ModelProbe {
    ChoralinkAppModel model;
    QStringList errors;
    QList<bool> changes;
    QStringList paths;
    QStringList published; // windows handed to onListChanged
    ChoralinkItemList lastList;

    ModelProbe() {
        model.onConnectionError = [this](const QString& e) {
            errors << e;
        };
        model.onConnectionChanged = [this](bool c) {
            changes << c;
        };
        model.onPathInformation = [this](const QString& p) {
            paths << p;
        };
        model.onListChanged = [this](const QString& window, const ChoralinkItemList& items) {
            published << window;
            lastList = items;
        };
    }
};

// The product's timings scaled down a hundredfold or so.
inline Timings testTimings() {
    Timings t;
    t.reconnect = 20ms;
    t.keepAlive = 30ms;
    t.discoveryWait = 60ms;
    return t;
}

// A port nobody listens on right now.
inline quint16 unusedTcpPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

inline quint16 unusedUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::AnyIPv4, 0);
    return probe.localPort();
}

// Loopback only: the discovery request goes to the loopback broadcast address.
inline Endpoints testEndpoints(quint16 menuServerPort, quint16 discoveryPort = unusedUdpPort()) {
    Endpoints e;
    e.menuServerPort = menuServerPort;
    e.discoveryPort = discoveryPort;
    e.discoveryTargetPort = discoveryPort;
    e.discoveryTarget = QStringLiteral("127.255.255.255");
    e.debugConsolePort = 0;
    e.defaultServerHost = QStringLiteral("127.0.0.1");
    return e;
}

// A server line that the parser reports through onPathInformation, once authorized.
inline QByteArray pathLine(const QByteArray& caption) {
    return "{\"window\":\"4\",\"opcode\":\"path\",\"caption\":\"" + caption + "\"}";
}
