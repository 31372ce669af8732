#pragma once

#include "../common/heldports.h"
#include <core/choralinkappmodel.h>
#include <core/endpoints.h>
#include <core/timings.h>

#include <QList>
#include <QString>
#include <QStringList>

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
        QObject::connect(&model, &ChoralinkAppModel::onConnectionError,
                         [this](const QString& e) { errors << e; });
        QObject::connect(&model, &ChoralinkAppModel::onConnectionChanged,
                         [this](bool c) { changes << c; });
        QObject::connect(&model, &ChoralinkAppModel::onPathInformation,
                         [this](const QString& p) { paths << p; });
        QObject::connect(&model, &ChoralinkAppModel::onListChanged,
                         [this](const QString& window, const ChoralinkItemList& items) {
                             published << window;
                             lastList = items;
                         });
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

// Loopback only: the discovery request goes to the loopback broadcast address. Both ports must
// be held by the test (a server, a discovery peer, or one of the holders of heldports.h) while
// the connection lives.
inline Endpoints testEndpoints(quint16 menuServerPort, quint16 discoveryPort) {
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
