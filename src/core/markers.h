#pragma once

#include <QLatin1StringView>
#include <QString>

// The markers inside the server's command texts that the client stores and compares: a marker
// is the tail of an entry's action from the first "#U", "#R" or "#Z" to the end.
namespace Markers {

// The tail of `action` from the first `marker` on, or the empty text without one.
QString tail(const QString& action, QLatin1StringView marker);

// A user's favourites marker: the user marker with every "#U" replaced by "#Y".
QString favoritesOf(const QString& userMarker);

} // namespace Markers
