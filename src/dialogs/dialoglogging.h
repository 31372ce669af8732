#pragma once

#include <QLoggingCategory>
#include <QString>

// The dialogs' console lines; the message text is the exact line.
Q_DECLARE_LOGGING_CATEGORY(lcDialogs)

void logDialog(const QString& line);
