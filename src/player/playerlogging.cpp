/*
 * Writes player lines unquoted to their own category, shown from info level up.
 */
#include "playerlogging.h"

Q_LOGGING_CATEGORY(lcPlayer, "choralink.player", QtInfoMsg)

void logPlayer(const QString& line) {
    qCInfo(lcPlayer).noquote() << line;
}
