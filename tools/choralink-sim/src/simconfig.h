#pragma once

#include "simfaults.h"
#include "simtimings.h"

#include <QHostAddress>
#include <QString>

// Where the simulator listens, what it plays and how it misbehaves. Port 0 asks the system
// for a free port; the simulator reports the port it got.
struct SimConfig {
    QHostAddress listenAddress = QHostAddress::LocalHost;
    quint16 menuPort = 11224;
    quint16 discoveryPort = 11224;
    quint16 consolePort = 11244;
    quint16 httpPort = 0;
    bool discovery = true;
    QString scenarioPath = QStringLiteral(":/choralink-sim/scenario/default.json");
    int pageSize = 40; // entries of a long list sent per page
    SimTimings timings;
    SimFaults faults;
};
