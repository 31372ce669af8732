#pragma once

#include <QLoggingCategory>
#include <QString>

#include <core/logging.h>

// The console lines of the drawer and of the user, room and zone menu.
Q_DECLARE_LOGGING_CATEGORY(lcDrawer)
Q_DECLARE_LOGGING_CATEGORY(lcPopupMenu)

void logDrawer(const QString& line);
void logPopupMenu(const QString& line);
