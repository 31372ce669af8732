/*
 * Defines the log categories, whose debug messages stay off unless logging rules enable them.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcParser, "choralink.parser", QtInfoMsg)
Q_LOGGING_CATEGORY(lcConnection, "choralink.connection", QtInfoMsg)
Q_LOGGING_CATEGORY(lcModel, "choralink.model", QtInfoMsg)

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
