#pragma once

#include <QLoggingCategory>
#include <QString>

#include <core/logging.h>

// The player bar's and the mixer's console lines; the message text is the exact line.
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)

void logPlayer(const QString& line);
