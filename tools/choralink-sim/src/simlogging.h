#pragma once

#include <QLoggingCategory>

// One category per part of the simulator, so a demo can silence the chatty ones
// (QT_LOGGING_RULES="choralink.sim.console.debug=false").
Q_DECLARE_LOGGING_CATEGORY(lcSimMenu)
Q_DECLARE_LOGGING_CATEGORY(lcSimDiscovery)
Q_DECLARE_LOGGING_CATEGORY(lcSimConsole)
Q_DECLARE_LOGGING_CATEGORY(lcSimHttp)
