/*
 * Defines the settings log category, with info messages enabled by default.
 */
#include "settingslogging.h"

Q_LOGGING_CATEGORY(lcSettings, "choralink.settings", QtInfoMsg)

void logSettings(const QString& line) {
    qCInfo(lcSettings).noquote() << line;
}
