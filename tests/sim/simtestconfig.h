#pragma once

// The simulator as the tests start it: every port chosen by the system, loopback only, and
// all durations scaled down so that no test waits for real seconds.

#include "simconfig.h"

inline SimConfig testConfig() {
    SimConfig config;
    config.listenAddress = QHostAddress::LocalHost;
    config.menuPort = 0;
    config.consolePort = 0;
    config.discoveryPort = 0;
    config.httpPort = 0;
    config.discovery = false;
    config.timings.playerTickMs = 3600 * 1000; // tests that want ticks set their own
    config.timings.busyMs = 5;
    config.timings.statisticsMs = 10;
    config.timings.dripMs = 0;
    config.timings.rebootMs = 20;
    return config;
}
