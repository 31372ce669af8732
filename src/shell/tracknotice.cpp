#include "tracknotice.h"

std::optional<TrackNotice::Notice> TrackNotice::trackChanged(const Track& track) {
    const QString id = track.title.isEmpty() ? QString() : track.id;
    if (id == m_current) {
        return std::nullopt;
    }
    // Seen, told or not: the track does not come up again when the window goes away.
    m_current = id;
    if (id.isEmpty() || !m_enabled || m_windowActive) {
        return std::nullopt;
    }
    Notice notice{track};
    notice.track.title.truncate(maxTextLength);
    notice.track.artist.truncate(maxTextLength);
    return notice;
}
