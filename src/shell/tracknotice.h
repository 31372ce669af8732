#pragma once

#include <QString>

#include <optional>

// When the desktop is told of a new track, and which earlier notice it replaces. A notice goes
// out when the track playing changes while the window is in the background and the user
// switched notices on; never while the window is active, and never twice for one track (a
// track that began while the window was active stays without a notice when the window goes to
// the background later). Each notice replaces the one shown before, so the client has at most
// one on screen.
class TrackNotice {
public:
    struct Track {
        // Tells one track from the next (the media controls' track id).
        QString id;
        QString title;
        QString artist;
        QString coverUrl;
    };
    struct Notice {
        Track track;
    };

    // What the desktop shows at most of a title or artist.
    static constexpr qsizetype maxTextLength = 200;

    void setEnabled(bool on) { m_enabled = on; }
    void setWindowActive(bool active) { m_windowActive = active; }

    // The track playing now (also the same one published again, or none: an empty id or
    // title). The notice to show, if any; its texts are cut to `maxTextLength`.
    std::optional<Notice> trackChanged(const Track& track);
    // The desktop shows the last notice under `id`; the next one replaces it.
    void shown(quint32 id) { m_lastShown = id; }
    // The desktop's id of the notice a new one replaces (read when it is sent, so that the
    // answer for the one before counts); 0 for none.
    quint32 replaces() const { return m_lastShown; }
    // Whether `trackId` still plays: a notice whose cover arrives late is for nothing else.
    bool isCurrent(const QString& trackId) const { return trackId == m_current; }

private:
    bool m_enabled = false;
    bool m_windowActive = true;
    QString m_current;
    quint32 m_lastShown = 0;
};
