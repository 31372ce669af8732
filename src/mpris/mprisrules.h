#pragma once

#include <core/choralinkitem.h>

#include <QLatin1StringView>
#include <QString>
#include <QVariantMap>

#include <optional>

// The decisions of the desktop media controls that need no bus and no screen: what the
// desktop is told of the playing track and the volume, and what its values mean here.
struct MprisRules {
    // The track id of "nothing plays".
    static constexpr QLatin1StringView noTrack{"/org/mpris/MediaPlayer2/TrackList/NoTrack"};

    // The object path that names the n-th track the client has seen.
    static QString trackPath(quint64 number);
    // The metadata of the player line: the track id (an object path), the title, the second
    // line as the artist, the length in microseconds when the server gives one, and the cover
    // when it is a web address. Nothing but the track id "no track" while both lines are empty.
    static QVariantMap metadata(const PlayerItem& player, const QString& artworkUrl,
                                const QString& trackPath);
    // A mixer value as the desktop's volume (0.0 to 1.0 over the slider's range).
    static double volume(int value, int min, int max);
    // The mixer value for a volume the desktop sets; below 0 counts as 0 and above 1 as 1.
    // Nothing for a value that is not a number or a range without width.
    static std::optional<int> mixerValue(double volume, int min, int max);
    // "None" is repeat off, "Track" and "Playlist" are repeat on (the player repeats its
    // queue); nothing for any other text.
    static std::optional<bool> repeatFor(const QString& loopStatus);
    static QString loopStatus(bool repeat);
};
