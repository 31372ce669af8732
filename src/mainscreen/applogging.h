#pragma once

#include <QLoggingCategory>

// One category per part of the app layer; the message text is the exact console line.
Q_DECLARE_LOGGING_CATEGORY(lcMainWidget)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcLifecycle)
