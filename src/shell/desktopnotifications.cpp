/*
 * Turns track changes of the player into desktop notices over D-Bus. A change passes from
 * onPlayerChanged() to TrackNotice, which decides whether a notice is due, then to fetchCover()
 * and at last to send(). Download and bus calls are asynchronous, so the track may have changed by
 * the time a cover arrives, and the id the desktop returns reaches m_notice later.
 */
#include "desktopnotifications.h"

#include <mpris/mprisplayer.h>
#include <settings/appsettingsstate.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QWindow>

Q_LOGGING_CATEGORY(lcNotifications, "choralink.notifications")

namespace {

// The pixels of the "image-data" hint: width, height, row stride, alpha, bits per sample,
// channels, RGBA bytes.
struct NotificationImage {
    QImage image;
};

QDBusArgument& operator<<(QDBusArgument& argument, const NotificationImage& value) {
    // A fixed pixel format makes the constants below true: 8 bits per sample, 4 channels. A
    // picture of 256 by 128 gives a stride of 1024 and 131072 bytes. The byte array copies the
    // pixels, so `rgba` may end with this function.
    const QImage rgba = value.image.convertToFormat(QImage::Format_RGBA8888);
    argument.beginStructure();
    argument << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char*>(rgba.constBits()), rgba.sizeInBytes());
    argument.endStructure();
    return argument;
}

// Only sent, never read back; the type system asks for both directions.
const QDBusArgument& operator>>(const QDBusArgument& argument, NotificationImage&) {
    return argument;
}

const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

Q_DECLARE_METATYPE(NotificationImage)

DesktopNotifications::DesktopNotifications(MprisPlayer& player, AppSettingsState& settings,
                                           QWindow* window, QNetworkAccessManager* covers,
                                           const QDBusConnection& bus, NotificationLimits limits)
    : m_player(player), m_settings(settings), m_window(window), m_covers(covers), m_bus(bus),
      m_limits(limits) {
    // Has to come before the first send(): without it the bus cannot marshal the picture in the
    // hints.
    qDBusRegisterMetaType<NotificationImage>();
    m_notice.setEnabled(m_settings.trackNotifications());
    connect(&m_settings, &AppSettingsState::changed, this,
            [this] { m_notice.setEnabled(m_settings.trackNotifications()); });
    if (m_window) {
        m_notice.setWindowActive(m_window->isActive());
        connect(m_window, &QWindow::activeChanged, this,
                [this] { m_notice.setWindowActive(m_window && m_window->isActive()); });
    }
    // The track playing now counts as seen: the first notice is for the next one.
    onPlayerChanged({});
    connect(&m_player, &MprisPlayer::propertiesChanged, this,
            &DesktopNotifications::onPlayerChanged);
    // Without a bus the connections above remain, so m_notice still follows the track, the switch
    // and the window.
    if (!available()) {
        return;
    }
    const QDBusMessage capabilities = QDBusMessage::createMethodCall(
        QString(service), QString(path), kInterface, QStringLiteral("GetCapabilities"));
    // Asked without waiting. Until the answer is there, and also after an error, m_bodyMarkup
    // stays false and the artist is sent as it is.
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(capabilities, int(m_limits.callTime.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<QStringList> reply = *call;
                m_bodyMarkup =
                    !reply.isError() && reply.value().contains(QStringLiteral("body-markup"));
                call->deleteLater();
            });
}

DesktopNotifications::~DesktopNotifications() {
    if (m_coverReply) {
        m_coverReply->abort();
    }
}

void DesktopNotifications::onPlayerChanged(const QVariantMap& changed) {
    // An empty map is the constructor's own first call and passes. Otherwise a change without
    // "Metadata", such as one of the volume alone, cannot mean a new track.
    if (!changed.isEmpty() && !changed.contains(QStringLiteral("Metadata"))) {
        return;
    }
    const QVariantMap metadata = m_player.metadata();
    const TrackNotice::Track track{
        .id = m_player.trackId(),
        .title = metadata.value(QStringLiteral("xesam:title")).toString(),
        .artist = metadata.value(QStringLiteral("xesam:artist")).toStringList().join(u", "),
        .coverUrl = metadata.value(QStringLiteral("mpris:artUrl")).toString()};
    // trackChanged() runs before available() is asked, so the notice state is kept up to date even
    // when nothing can be sent.
    if (const std::optional<TrackNotice::Notice> notice = m_notice.trackChanged(track);
        notice && available()) {
        fetchCover(*notice);
    }
}

void DesktopNotifications::fetchCover(const TrackNotice::Notice& notice) {
    if (m_coverReply) {
        // Aborting makes the old reply emit finished, so its handler still runs; the isCurrent()
        // check there keeps a notice for a past track from going out.
        m_coverReply->abort();
    }
    // The metadata holds a cover only as a web address.
    if (m_covers == nullptr || notice.track.coverUrl.isEmpty()) {
        send(notice, {});
        return;
    }
    QNetworkRequest request{QUrl(notice.track.coverUrl)};
    request.setTransferTimeout(int(m_limits.coverTime.count()));
    QNetworkReply* reply = m_covers->get(request);
    m_coverReply = reply;
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [this, reply](qint64 received, qint64 total) {
                // `total` is -1 when the server gives no length, so the bytes received are checked
                // too. The abort leads to the finished handler with an error, and the notice goes
                // out without a cover.
                if (received > m_limits.coverBytes || total > m_limits.coverBytes) {
                    qCInfo(lcNotifications) << "Notifications: cover too large, left out";
                    reply->abort();
                }
            });
    // The notice is captured by value because the caller's object is gone when the download ends.
    connect(reply, &QNetworkReply::finished, this, [this, reply, notice] {
        reply->deleteLater();
        QImage cover;
        if (reply->error() == QNetworkReply::NoError) {
            cover.loadFromData(reply->read(m_limits.coverBytes));
        }
        // A track that is over gets no notice any more.
        if (!m_notice.isCurrent(notice.track.id)) {
            return;
        }
        // Larger covers shrink with their proportions kept: with a side of 256, 1000 by 500
        // becomes 256 by 128. Smaller ones are not enlarged.
        if (!cover.isNull() &&
            (cover.width() > m_limits.coverSide || cover.height() > m_limits.coverSide)) {
            cover = cover.scaled(m_limits.coverSide, m_limits.coverSide, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
        }
        send(notice, cover);
    });
}

void DesktopNotifications::send(const TrackNotice::Notice& notice, const QImage& cover) {
    QVariantMap hints{
        {QStringLiteral("desktop-entry"), QStringLiteral("org.choralink.Choralink")},
        {QStringLiteral("category"), QStringLiteral("x-choralink.track")},
    };
    if (!cover.isNull()) {
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(NotificationImage{cover}));
    }
    // Escaped just for a desktop that reads markup; elsewhere the & in "A & B" would show up as
    // its escape code.
    const QString body = m_bodyMarkup ? notice.track.artist.toHtmlEscaped() : notice.track.artist;
    QDBusMessage message = QDBusMessage::createMethodCall(QString(service), QString(path),
                                                          kInterface, QStringLiteral("Notify"));
    // The order and types are fixed by the Notify call: name, id to replace, icon, title, body,
    // actions, hints, time. The empty list means no buttons, and -1 leaves the display time to the
    // desktop.
    message << QStringLiteral("Choralink") << m_notice.replaces()
            << QStringLiteral("org.choralink.Choralink") << notice.track.title << body
            << QStringList() << hints << -1;
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(message, int(m_limits.callTime.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<uint> reply = *call;
                if (reply.isError()) {
                    qCInfo(lcNotifications).noquote()
                        << "Notifications: not shown:" << reply.error().message();
                } else {
                    // The desktop's id goes back to m_notice, which supplies the id to replace in
                    // the next call.
                    m_notice.shown(reply.value());
                }
                call->deleteLater();
            });
}
