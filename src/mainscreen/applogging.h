#pragma once

#include <QLoggingCategory>
#include <QString>

#include <core/logging.h>

// One category per part of the main screen; the message text is the exact console line.
Q_DECLARE_LOGGING_CATEGORY(lcMainWidget)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcLifecycle)

// A console line of the main screen's controller.
void logMainWidget(const QString& line);
