/*
 * Writes lines without added quotes under one info-level logging category.
 */
#include "mprislogging.h"

Q_LOGGING_CATEGORY(lcMpris, "choralink.mpris", QtInfoMsg)

void logMpris(const QString& line) {
    qCInfo(lcMpris).noquote() << line;
}
