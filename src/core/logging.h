#pragma once

#include <QLoggingCategory>
#include <QString>

// One category per subsystem; the message text is the exact console line.
Q_DECLARE_LOGGING_CATEGORY(lcParser)
Q_DECLARE_LOGGING_CATEGORY(lcConnection)
Q_DECLARE_LOGGING_CATEGORY(lcModel)

// "true" or "false", as the console lines write flags.
QString boolText(bool value);
