/*
 * Defines the log category, with debug messages off by default.
 */
#include "roomdebuglogging.h"

Q_LOGGING_CATEGORY(lcRoomDebug, "choralink.roomdebug", QtInfoMsg)
