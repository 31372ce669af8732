/*
 * Translates between the player's units and those of the desktop, without any state: seconds to
 * microseconds, mixer steps to a share of the range and back, repeat to a loop status and back.
 */
#include "mprisrules.h"

#include <QDBusObjectPath>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {
constexpr qint64 microsPerSecond = 1000000;
} // namespace

QString MprisRules::trackPath(quint64 number) {
    return QStringLiteral("/org/choralink/track/") + QString::number(number);
}

QVariantMap MprisRules::metadata(const PlayerItem& player, const QString& artworkUrl,
                                 const QString& trackPath) {
    QVariantMap map;
    if (player.line1.isEmpty() && player.line2.isEmpty()) {
        // Wrapped as QDBusObjectPath so that it travels as an object path and not as a plain
        // string.
        map.insert(QStringLiteral("mpris:trackid"),
                   QVariant::fromValue(QDBusObjectPath(QString(noTrack))));
        return map;
    }
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackPath)));
    map.insert(QStringLiteral("xesam:title"), player.line1);
    if (!player.line2.isEmpty()) {
        map.insert(QStringLiteral("xesam:artist"), QStringList{player.line2});
    }
    if (player.duration > 0) {
        // Widened before multiplying: from 2148 seconds on, the product no longer fits 32 bits.
        map.insert(QStringLiteral("mpris:length"), qint64(player.duration) * microsPerSecond);
    }
    // The desktop fetches the cover itself: it gets a picture of the server, never a local
    // file or another scheme the server's text might name.
    const QUrl art(artworkUrl);
    // A relative address or a file path has no host and is dropped here.
    if (art.isValid() && !art.host().isEmpty() &&
        (art.scheme() == QLatin1String("http") || art.scheme() == QLatin1String("https"))) {
        map.insert(QStringLiteral("mpris:artUrl"), art.toString());
    }
    return map;
}

double MprisRules::volume(int value, int min, int max) {
    if (max <= min) {
        return 0.0;
    }
    return std::clamp(double(value - min) / double(max - min), 0.0, 1.0);
}

std::optional<int> MprisRules::mixerValue(double volume, int min, int max) {
    // NaN has to be caught first, since std::clamp would let it through to lround.
    if (!std::isfinite(volume) || max <= min) {
        return std::nullopt;
    }
    const double share = std::clamp(volume, 0.0, 1.0);
    // Rounded, not cut: over 10 to 60, a volume of 0.25 gives 10 + 12.5, so 23.
    return min + int(std::lround(share * (max - min)));
}

std::optional<bool> MprisRules::repeatFor(const QString& loopStatus) {
    if (loopStatus == QLatin1String("None")) {
        return false;
    }
    if (loopStatus == QLatin1String("Track") || loopStatus == QLatin1String("Playlist")) {
        return true;
    }
    return std::nullopt;
}

// "Track" is accepted by repeatFor() but reads back as "Playlist".
QString MprisRules::loopStatus(bool repeat) {
    return repeat ? QStringLiteral("Playlist") : QStringLiteral("None");
}
