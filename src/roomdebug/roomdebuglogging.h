#pragma once

#include <QLoggingCategory>

// The room diagnostics' console lines; the message is the exact line.
Q_DECLARE_LOGGING_CATEGORY(lcRoomDebug)
