/*
 * Translates between the desktop's player interface and the states behind the on-screen controls.
 * Values are computed from the footer, mixer and model at each read; only the last reported set
 * and the track numbering are kept. Changes of the footer or mixer start a zero-length timer,
 * whose refresh() compares the values with the last report and emits the differences, then checks
 * the position for a jump. Commands tap the footer's controls or set the mixer, and their effects
 * come back by the same route. Since play/pause, shuffle and repeat are toggles there, commands
 * that name a wanted state compare it with the present one first.
 */
#include "mprisplayer.h"

#include "mprisrules.h"
#include <core/choralinkappmodel.h>
#include <mainscreen/playerfooterstate.h>
#include <player/choralinkmixerstate.h>

#include <QDBusObjectPath>

namespace {
constexpr qint64 microsPerSecond = 1000000;
// Property names of the player interface.
const QString kPlaybackStatus = QStringLiteral("PlaybackStatus");
const QString kLoopStatus = QStringLiteral("LoopStatus");
const QString kRate = QStringLiteral("Rate");
const QString kShuffle = QStringLiteral("Shuffle");
const QString kMetadata = QStringLiteral("Metadata");
const QString kVolume = QStringLiteral("Volume");
const QString kMinimumRate = QStringLiteral("MinimumRate");
const QString kMaximumRate = QStringLiteral("MaximumRate");
const QString kCanGoNext = QStringLiteral("CanGoNext");
const QString kCanGoPrevious = QStringLiteral("CanGoPrevious");
const QString kCanPlay = QStringLiteral("CanPlay");
const QString kCanPause = QStringLiteral("CanPause");
const QString kCanSeek = QStringLiteral("CanSeek");
const QString kCanControl = QStringLiteral("CanControl");
} // namespace

// The clock has to run before the seek watch is given a time from it. The values read here become
// the baseline, so the first refresh() reports only what has changed since construction; the
// watch's first answer is dropped because the call merely gives it a starting point.
MprisPlayer::MprisPlayer(ChoralinkAppModel& model, PlayerFooterState& footer,
                         ChoralinkMixerState& mixer, MprisTimings timings, QObject* parent)
    : QObject(parent), m_model(model), m_footer(footer), m_mixer(mixer),
      m_seekWatch(timings.seekTolerance) {
    m_clock.start();
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    connect(&m_refreshTimer, &QTimer::timeout, this, &MprisPlayer::refresh);
    // The footer follows the player line and the active room's power, the mixer its window.
    connect(&m_footer, &PlayerFooterState::changed, this, &MprisPlayer::scheduleRefresh);
    connect(&m_mixer, &ChoralinkMixerState::changed, this, &MprisPlayer::scheduleRefresh);
    m_reported = properties();
    m_lastTrackId = trackId();
    m_seekWatch.jumped(m_footer.position(), isPlaying(), true, m_clock.elapsed());
}

// --- Values

QVariantMap MprisPlayer::properties() const {
    // The same keys are returned at every call. refresh() depends on that: it looks only at keys
    // present now and would not notice one that had disappeared.
    return {
        {kPlaybackStatus, playbackStatus()},
        {kLoopStatus, loopStatus()},
        {kRate, 1.0},
        {kShuffle, shuffle()},
        {kMetadata, metadata()},
        {kVolume, volume()},
        {kMinimumRate, 1.0},
        {kMaximumRate, 1.0},
        {kCanGoNext, canGoNext()},
        {kCanGoPrevious, canGoPrevious()},
        {kCanPlay, canPlay()},
        {kCanPause, canPause()},
        {kCanSeek, canSeek()},
        {kCanControl, true},
    };
}

bool MprisPlayer::isPlaying() const {
    // The play/pause control offers "pause" exactly while the room plays.
    return m_footer.showsSecondGlyph(PlayerFooterState::PlayPause);
}

QString MprisPlayer::playbackStatus() const {
    // A room in standby or without anything to play offers no transport control at all.
    const bool offered = m_footer.isEnabled(PlayerFooterState::PlayPause) ||
                         m_footer.isEnabled(PlayerFooterState::Next) ||
                         m_footer.isEnabled(PlayerFooterState::Previous);
    // Checked before isPlaying(), so "Stopped" wins whenever none of the three controls is
    // enabled. One enabled control, such as Next alone, is enough for "Playing" or "Paused".
    if (!offered) {
        return QStringLiteral("Stopped");
    }
    return isPlaying() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QString MprisPlayer::loopStatus() const {
    return MprisRules::loopStatus(m_footer.isHighlighted(PlayerFooterState::Repeat));
}

bool MprisPlayer::shuffle() const {
    return m_footer.isHighlighted(PlayerFooterState::Shuffle);
}

QVariantMap MprisPlayer::metadata() const {
    return MprisRules::metadata(m_model.player()->playerItem(), m_model.artworkUrl(), trackId());
}

double MprisPlayer::volume() const {
    // A rocker has no level, only up and down: it stands in the middle, so that a desktop that
    // raises or lowers the volume from there makes one step.
    if (m_mixer.isRocker()) {
        return 0.5;
    }
    return MprisRules::volume(m_mixer.value(), m_mixer.min(), m_mixer.max());
}

qint64 MprisPlayer::position() const {
    // Widened before multiplying: 36 minutes are 2,160,000,000 microseconds, more than a 32-bit
    // int can hold.
    return qint64(m_footer.position()) * microsPerSecond;
}

bool MprisPlayer::canGoNext() const {
    return m_footer.isEnabled(PlayerFooterState::Next);
}

bool MprisPlayer::canGoPrevious() const {
    return m_footer.isEnabled(PlayerFooterState::Previous);
}

bool MprisPlayer::canPlay() const {
    return m_footer.isEnabled(PlayerFooterState::PlayPause);
}

// Equal to canPlay() because a single control does both; which of the two it would do now is told
// by the playback status.
bool MprisPlayer::canPause() const {
    return m_footer.isEnabled(PlayerFooterState::PlayPause);
}

bool MprisPlayer::canSeek() const {
    // A stream without a length has nowhere to seek to.
    return m_footer.seekable() && m_footer.duration() > 0 && m_model.isActiveRoomZoneOn();
}

// Identifies a track by its action, both lines and its duration, so the same title with another
// length counts as another track. The line breaks keep neighbouring fields apart: without them
// "ab" and "c" would give the same key as "a" and "bc". Empty when both lines are empty, whatever
// the action holds.
QString MprisPlayer::trackKey() const {
    const PlayerItem& p = m_model.player()->playerItem();
    if (p.line1.isEmpty() && p.line2.isEmpty()) {
        return {};
    }
    return m_model.player()->action() + QLatin1Char('\n') + p.line1 + QLatin1Char('\n') + p.line2 +
           QLatin1Char('\n') + QString::number(p.duration);
}

// Moves the number on only when the key differs from the last one seen, so repeated reads give the
// same path. Tracks A, B, A get 1, 2, 3. A pause with empty lines leaves the key alone, so A,
// nothing, A keeps number 1.
QString MprisPlayer::trackId() const {
    const QString key = trackKey();
    if (key.isEmpty()) {
        return QString(MprisRules::noTrack);
    }
    if (key != m_trackKey) {
        m_trackKey = key;
        ++m_trackNumber;
    }
    return MprisRules::trackPath(m_trackNumber);
}

// --- Reports

void MprisPlayer::scheduleRefresh() {
    // A timer already pending is left to run, so a burst of signals ends in one refresh().
    if (!m_refreshTimer.isActive()) {
        m_refreshTimer.start();
    }
}

void MprisPlayer::refresh() {
    const QVariantMap now = properties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (m_reported.value(it.key()) != it.value()) {
            changed.insert(it.key(), it.value());
        }
    }
    // Stored before the signal goes out, so a receiver that causes another report is compared with
    // the current values.
    m_reported = now;
    if (!changed.isEmpty()) {
        emit propertiesChanged(changed);
    }
    const QString track = trackId();
    const bool sameTrack = track == m_lastTrackId;
    m_lastTrackId = track;
    // Asked at every refresh, even when no property differs, so that the watch's last position and
    // time stay current. A new track is passed as such, since its position has no bearing on the
    // old one's.
    if (m_seekWatch.jumped(m_footer.position(), isPlaying(), sameTrack, m_clock.elapsed())) {
        emit seeked(position());
    }
}

void MprisPlayer::announce(const QStringList& names) {
    const QVariantMap now = properties();
    QVariantMap values;
    for (const QString& name : names) {
        values.insert(name, now.value(name));
        // Recorded as reported, so the next refresh() does not send these values a second time.
        // Differences in other properties are left for that refresh.
        m_reported.insert(name, now.value(name));
    }
    emit propertiesChanged(values);
}

// --- Commands

void MprisPlayer::play() {
    // The control is a toggle: without this check, a play command during playback would pause.
    if (!isPlaying()) {
        m_footer.tap(PlayerFooterState::PlayPause);
    }
}

void MprisPlayer::pause() {
    if (isPlaying()) {
        m_footer.tap(PlayerFooterState::PlayPause);
    }
}

void MprisPlayer::playPause() {
    m_footer.tap(PlayerFooterState::PlayPause);
}

void MprisPlayer::stop() {
    pause();
}

void MprisPlayer::next() {
    m_footer.tap(PlayerFooterState::Next);
}

void MprisPlayer::previous() {
    m_footer.tap(PlayerFooterState::Previous);
}

// With 10 seconds played, an offset of -15,000,000 leads to 0. At 195 of 200 seconds, an offset of
// +10,000,000 gives 205 seconds and moves to the next track; a target exactly at the end is still
// a seek.
void MprisPlayer::seek(qint64 offset) {
    if (!canSeek()) {
        return;
    }
    const qint64 length = qint64(m_footer.duration()) * microsPerSecond;
    const qint64 target = std::max<qint64>(0, position() + offset);
    if (target > length) {
        next();
        return;
    }
    // Whole seconds: the server seeks by the second.
    const qint64 seconds = target / microsPerSecond;
    m_footer.seek(double(seconds));
}

void MprisPlayer::setPosition(const QString& trackId, qint64 position) {
    const qint64 length = qint64(m_footer.duration()) * microsPerSecond;
    // The track id guards against a late call: a position chosen for the previous track must not
    // move the one playing now. Both parameters hide methods of the same name, hence the explicit
    // this.
    if (!canSeek() || trackId != this->trackId() || position < 0 || position > length) {
        return;
    }
    const qint64 seconds = position / microsPerSecond;
    m_footer.seek(double(seconds));
}

void MprisPlayer::setVolume(double volume) {
    if (m_mixer.isRocker()) {
        // One step towards the side the desktop moved to; the level stays in the middle.
        if (volume != 0.5) {
            m_mixer.step(volume > 0.5);
        }
        // Needed even after a step: a rocker's volume is 0.5 before and after, so refresh() would
        // find no difference and the desktop's slider would stay where it was moved.
        announce({kVolume});
        return;
    }
    const std::optional<int> value = MprisRules::mixerValue(volume, m_mixer.min(), m_mixer.max());
    // An empty value, from a volume that is not a number or a range without width, skips the mixer
    // and ends in the announcement below.
    if (value && m_mixer.setValue(*value)) {
        return;
    }
    // Refused (by the guard against a sudden loud volume, or with the room off): the desktop's
    // control goes back to the volume there is.
    announce({kVolume});
}

void MprisPlayer::setShuffle(bool on) {
    if (on != shuffle()) {
        m_footer.tap(PlayerFooterState::Shuffle);
    }
}

void MprisPlayer::setLoopStatus(const QString& status) {
    const std::optional<bool> repeat = MprisRules::repeatFor(status);
    // "Track" and "Playlist" both mean repeat on, so changing from one to the other taps nothing.
    // Unknown text is ignored.
    if (repeat && *repeat != m_footer.isHighlighted(PlayerFooterState::Repeat)) {
        m_footer.tap(PlayerFooterState::Repeat);
    }
}

void MprisPlayer::setRate(double rate) {
    // Other rates are dropped without a report, as the rate stays 1.0 throughout.
    if (rate == 0.0) {
        pause();
    }
}
