/*
 * Finds and rewrites markers by plain, case-sensitive text search.
 */
#include "markers.h"

#include "protocol.h"

namespace Markers {

QString tail(const QString& action, QLatin1StringView marker) {
    const qsizetype at = action.indexOf(marker);
    // For the marker "#R", "a:#R12:on" gives "#R12:on".
    return at < 0 ? QString() : action.mid(at);
}

QString favoritesOf(const QString& userMarker) {
    QString favorites = userMarker;
    favorites.replace(Protocol::Marker::user, Protocol::Marker::favorites);
    return favorites;
}

} // namespace Markers
