/*
 * Builds the refusals whose text is fixed here; the caller supplies at most a byte count.
 */
#include "parseresult.h"

#include "protocol.h"

ParseResult ParseResult::notAuthorized() {
    return {Status::NotAuthorized, QString(Protocol::notAuthorized)};
}

ParseResult ParseResult::invalidUtf8(qsizetype lineBytes) {
    return {Status::InvalidUtf8,
            QStringLiteral("invalid UTF-8 in a line of %1 bytes").arg(lineBytes)};
}
