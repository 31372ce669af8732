/*
 * Exposes the player on D-Bus by forwarding: property reads, setters and method calls go straight
 * to MprisPlayer, which holds the state and applies the rules. The adaptor caches nothing, so a
 * read gives the player's value at that moment. Two things leave the pattern: OpenUri is answered
 * through the service, and a jump of the position comes back from the player as a signal.
 */
#include "mprisplayeradaptor.h"

#include "mprislogging.h"
#include "mprisplayer.h"
#include "mprisservice.h"

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisPlayer& player, MprisService& service)
    : QDBusAbstractAdaptor(&service), m_player(player), m_service(service) {
    // Only position jumps take this way out; changed property values are announced by MprisService
    // from the player's propertiesChanged.
    connect(&m_player, &MprisPlayer::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::playbackStatus() const {
    return m_player.playbackStatus();
}

QString MprisPlayerAdaptor::loopStatus() const {
    return m_player.loopStatus();
}

void MprisPlayerAdaptor::setLoopStatus(const QString& status) {
    m_player.setLoopStatus(status);
}

void MprisPlayerAdaptor::setRate(double rate) {
    m_player.setRate(rate);
}

bool MprisPlayerAdaptor::shuffle() const {
    return m_player.shuffle();
}

void MprisPlayerAdaptor::setShuffle(bool on) {
    m_player.setShuffle(on);
}

QVariantMap MprisPlayerAdaptor::metadata() const {
    return m_player.metadata();
}

double MprisPlayerAdaptor::volume() const {
    return m_player.volume();
}

void MprisPlayerAdaptor::setVolume(double volume) {
    m_player.setVolume(volume);
}

// The position is not among the values of MprisPlayer::properties(), so a client has to read it
// here and correct its own count on Seeked.
qlonglong MprisPlayerAdaptor::position() const {
    return m_player.position();
}

bool MprisPlayerAdaptor::canGoNext() const {
    return m_player.canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const {
    return m_player.canGoPrevious();
}

bool MprisPlayerAdaptor::canPlay() const {
    return m_player.canPlay();
}

bool MprisPlayerAdaptor::canPause() const {
    return m_player.canPause();
}

bool MprisPlayerAdaptor::canSeek() const {
    return m_player.canSeek();
}

void MprisPlayerAdaptor::Next() {
    m_player.next();
}

void MprisPlayerAdaptor::Previous() {
    m_player.previous();
}

void MprisPlayerAdaptor::Pause() {
    m_player.pause();
}

void MprisPlayerAdaptor::PlayPause() {
    m_player.playPause();
}

void MprisPlayerAdaptor::Stop() {
    m_player.stop();
}

void MprisPlayerAdaptor::Play() {
    m_player.play();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset) {
    m_player.seek(Offset);
}

// The player compares track ids as text, hence the path is unwrapped.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) {
    m_player.setPosition(TrackId.path(), Position);
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri) {
    logMpris(QStringLiteral("Mpris: OpenUri refused, opening addresses is not supported"));
    // The log line leaves the address out. The refusal goes through the service because the
    // adapted object, not the adaptor, carries the context of the D-Bus call.
    Q_UNUSED(Uri)
    m_service.refuseCall(QStringLiteral("Choralink plays what the installation offers; it opens "
                                        "no address."));
}
