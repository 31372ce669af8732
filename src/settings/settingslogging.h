#pragma once

#include <QLoggingCategory>
#include <QString>

#include <core/logging.h>

// The console lines of the settings screen.
Q_DECLARE_LOGGING_CATEGORY(lcSettings)

void logSettings(const QString& line);
