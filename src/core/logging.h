#pragma once

#include <QLoggingCategory>

// One category per subsystem; the message text is the exact console line.
Q_DECLARE_LOGGING_CATEGORY(lcParser)
Q_DECLARE_LOGGING_CATEGORY(lcConnection)
Q_DECLARE_LOGGING_CATEGORY(lcModel)
