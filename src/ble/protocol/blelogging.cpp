/*
 * Defines the logging category for the setup's console lines, with info as its default threshold,
 * so debug lines stay off unless a logging rule enables them.
 */
#include "blelogging.h"

Q_LOGGING_CATEGORY(lcBle, "choralink.ble", QtInfoMsg)
