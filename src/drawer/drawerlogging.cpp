/*
 * Defines the drawer and menu log categories, enabled from info level, and writes lines unquoted.
 */
#include "drawerlogging.h"

Q_LOGGING_CATEGORY(lcDrawer, "choralink.drawer", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPopupMenu, "choralink.popupmenu", QtInfoMsg)

void logDrawer(const QString& line) {
    qCInfo(lcDrawer).noquote() << line;
}

void logPopupMenu(const QString& line) {
    qCInfo(lcPopupMenu).noquote() << line;
}
