/*
 * Writes the dialogs' lines unquoted to a category enabled from info level up.
 */
#include "dialoglogging.h"

Q_LOGGING_CATEGORY(lcDialogs, "choralink.dialogs", QtInfoMsg)

void logDialog(const QString& line) {
    qCInfo(lcDialogs).noquote() << line;
}
