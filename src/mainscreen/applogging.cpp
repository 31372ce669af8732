/*
 * Defines the main screen's log categories, enabled from info level up, and writes lines unquoted.
 */
#include "applogging.h"

Q_LOGGING_CATEGORY(lcMainWidget, "choralink.mainwidget", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApp, "choralink.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLifecycle, "choralink.lifecycle", QtInfoMsg)

void logMainWidget(const QString& line) {
    qCInfo(lcMainWidget).noquote() << line;
}
