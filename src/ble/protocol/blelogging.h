#pragma once

#include <QLoggingCategory>

// The speaker setup's console lines (protocol, backends and screen); the message is the exact
// console text.
Q_DECLARE_LOGGING_CATEGORY(lcBle)
