#include "commandmask.h"

#include <QStringList>

namespace {
// Markers after which the command continues with user ":" password.
const QStringList& secretMarkers() {
    static const QStringList markers{QStringLiteral(":login:"), QStringLiteral("rport:auth:")};
    return markers;
}

qsizetype secretStart(const QString& command) {
    for (const QString& marker : secretMarkers()) {
        const qsizetype at = command.indexOf(marker);
        if (at >= 0)
            return at + marker.size();
    }
    return -1;
}
} // namespace

bool CommandMask::carriesPassword(const QString& command) {
    return secretStart(command) >= 0;
}

QString CommandMask::mask(const QString& command) {
    const qsizetype start = secretStart(command);
    if (start < 0)
        return command;
    // The user name ends at the first ":"; a password may contain ":" itself, so all that
    // follows is hidden. Without a ":" the whole rest may be a password and is hidden too.
    const qsizetype colon = command.indexOf(QLatin1Char(':'), start);
    const qsizetype keep = colon < 0 ? start : colon + 1;
    return command.left(keep) + QStringLiteral("***");
}
