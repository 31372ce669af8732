#pragma once

#include <QLoggingCategory>
#include <QString>

// The desktop media controls' console lines; the message text is the exact line.
Q_DECLARE_LOGGING_CATEGORY(lcMpris)

void logMpris(const QString& line);
