#pragma once

#include "consolerooms.h"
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
    int pageSize = 40;         // entries of a long list sent per page
    bool usersOffline = false; // the users window is published empty
    bool devicesWindow = true; // false: the devices window is published empty
    SimTimings timings;
    SimFaults faults;
    ConsoleRoomOptions consoleRooms;

    // For tests in the same process: loopback, every port chosen by the system, discovery off
    // (a test that wants it switches it on), and durations scaled down so that nothing waits
    // for real seconds. The play position does not advance unless a test sets a tick.
    static SimConfig forTests() {
        SimConfig config;
        config.listenAddress = QHostAddress(QHostAddress::LocalHost);
        config.menuPort = 0;
        config.consolePort = 0;
        config.discoveryPort = 0;
        config.httpPort = 0;
        config.discovery = false;
        config.timings.playerTickMs = 3600 * 1000;
        config.timings.busyMs = 5;
        config.timings.statisticsMs = 10;
        config.timings.dripMs = 0;
        config.timings.rebootMs = 20;
        // The console lists the installation's rooms only, unless a test asks for more.
        config.consoleRooms.scenarioRooms = false;
        return config;
    }
};
