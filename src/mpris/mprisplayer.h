#pragma once

#include "mpristimings.h"
#include "seekwatch.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

class ChoralinkAppModel;
class ChoralinkMixerState;
class PlayerFooterState;

// The player of the active room or zone as the desktop's media controls see it: the values of
// the player interface, read from the states the screen shows, and its commands, which go
// through those same states (the footer's transport controls and seek, the mixer's volume), so
// that the desktop is held to the rules of the on-screen controls and nothing reaches the
// server another way.
//
// After every change of the player, the mixer or the active room (gathered until control is
// back in the event loop) it reports the values that differ from the ones reported before, and
// a jump of the play position.
class MprisPlayer : public QObject {
    Q_OBJECT

public:
    MprisPlayer(ChoralinkAppModel& model, PlayerFooterState& footer, ChoralinkMixerState& mixer,
                MprisTimings timings = {}, QObject* parent = nullptr);

    // Every value of the player interface but the position, by its property name.
    QVariantMap properties() const;
    QString playbackStatus() const;
    QString loopStatus() const;
    bool shuffle() const;
    QVariantMap metadata() const;
    double volume() const;
    // Microseconds.
    qint64 position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    // The object path of the track now playing ("no track" when nothing does).
    QString trackId() const;

    void play();
    void pause();
    void playPause();
    // The player has no stop of its own: playback pauses.
    void stop();
    void next();
    void previous();
    // Microseconds from the position now; before the start counts as the start, past the end
    // goes on to the next track.
    void seek(qint64 offset);
    // Microseconds into the track `trackId`; ignored for another track or outside the track.
    void setPosition(const QString& trackId, qint64 position);
    void setVolume(double volume);
    void setShuffle(bool on);
    void setLoopStatus(const QString& status);
    // Only the normal rate exists; a rate of 0 pauses.
    void setRate(double rate);

signals:
    // The properties (by name) whose values differ from the ones reported before.
    void propertiesChanged(const QVariantMap& changed);
    // The play position jumped (microseconds).
    void seeked(qint64 position);

private:
    void scheduleRefresh();
    void refresh();
    // Reports these properties with their values now, changed or not.
    void announce(const QStringList& names);
    bool isPlaying() const;
    QString trackKey() const;

    ChoralinkAppModel& m_model;
    PlayerFooterState& m_footer;
    ChoralinkMixerState& m_mixer;
    QTimer m_refreshTimer;
    QElapsedTimer m_clock;
    SeekWatch m_seekWatch;
    QVariantMap m_reported;
    // What tells one track from the next, and the number of the track it names; counted when
    // first read, so that a value read between a change and its report is already right.
    mutable QString m_trackKey;
    mutable quint64 m_trackNumber = 0;
    QString m_lastTrackId;
};
