#include "parseresult.h"

#include "protocol.h"

ParseResult ParseResult::notAuthorized() {
    return {Status::NotAuthorized, QString(Protocol::notAuthorized)};
}
