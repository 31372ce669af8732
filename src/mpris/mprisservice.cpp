/*
 * Puts the player on the bus and keeps the desktop informed. The constructor attaches the two
 * adaptors and publishes; from then on calls arrive at the adaptors, and the player's changes
 * leave as hand-built signals. m_busName is the one mark of success: it stays empty when a step
 * fails, and then nothing is announced or taken back.
 */
#include "mprisservice.h"

#include "mprislogging.h"
#include "mprisplayer.h"
#include "mprisplayeradaptor.h"
#include "mprisrootadaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>

#include <atomic>

namespace {
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Once per process: a client that cannot reach the bus says so once, not at every start of a
// service.
std::atomic_bool noBusReported{false};
} // namespace

MprisService::MprisService(MprisPlayer& player, Options options, const QDBusConnection& bus,
                           QObject* parent)
    : QObject(parent), m_player(player), m_options(std::move(options)), m_bus(bus) {
    // Both adaptors belong to this object as children, and exist before publish() exports them.
    new MprisRootAdaptor(*this);
    new MprisPlayerAdaptor(m_player, *this);
    publish();
}

MprisService::~MprisService() {
    if (isPublished()) {
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
        m_bus.unregisterService(m_busName);
    }
}

void MprisService::publish() {
    if (!m_bus.isConnected()) {
        if (!noBusReported.exchange(true)) {
            logMpris(QStringLiteral("Mpris: no D-Bus session bus, desktop media controls off"));
        }
        return;
    }
    // The object comes before the name, so a client that sees the name appear finds the player
    // already there.
    if (!m_bus.registerObject(QString::fromLatin1(objectPath), this,
                              QDBusConnection::ExportAdaptors)) {
        logMpris(QStringLiteral("Mpris: object path taken, desktop media controls off"));
        return;
    }
    const QString base = QString::fromLatin1(baseName);
    const QString instance =
        base + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    // With process id 4711 the second try ends in ".instance4711".
    for (const QString& name : {base, instance}) {
        if (m_bus.registerService(name)) {
            m_busName = name;
            break;
        }
    }
    if (m_busName.isEmpty()) {
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
        logMpris(QStringLiteral("Mpris: bus name taken, desktop media controls off"));
        return;
    }
    // Connected last, so that no signal is sent for a player without a name.
    connect(&m_player, &MprisPlayer::propertiesChanged, this,
            [this](const QVariantMap& changed) { announce(kPlayerInterface, changed); });
    logMpris(QStringLiteral("Mpris: desktop media controls as ") + m_busName);
}

void MprisService::announce(const QString& interface, const QVariantMap& changed) {
    // Qt does not send this signal for adaptor properties by itself. The empty list at the end
    // names properties changed without a value; here the values are always sent along.
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(objectPath), kPropertiesInterface, QStringLiteral("PropertiesChanged"));
    signal << interface << changed << QStringList();
    m_bus.send(signal);
}

void MprisService::refuseCall(const QString& message) {
    // The call context exists only while a D-Bus call is handled; a direct call from the program
    // does nothing.
    if (calledFromDBus()) {
        sendErrorReply(QDBusError::NotSupported, message);
    }
}
