/*
 * Defines the simulator's logging categories once, under the names logging rules match.
 */
#include "simlogging.h"

Q_LOGGING_CATEGORY(lcSimMenu, "choralink.sim.menu")
Q_LOGGING_CATEGORY(lcSimDiscovery, "choralink.sim.discovery")
Q_LOGGING_CATEGORY(lcSimConsole, "choralink.sim.console")
Q_LOGGING_CATEGORY(lcSimHttp, "choralink.sim.http")
