#pragma once

#include "tracknotice.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <chrono>

class AppSettingsState;
class MprisPlayer;
class QImage;
class QNetworkAccessManager;
class QNetworkReply;
class QWindow;

struct NotificationLimits {
    // The cover's longest side on the notice, and what its download may cost (the picture
    // loader's own limits apply as well).
    int coverSide = 256;
    qint64 coverBytes = 4 * 1024 * 1024;
    std::chrono::milliseconds coverTime{3000};
    // How long the desktop may take to answer a notice.
    std::chrono::milliseconds callTime{5000};
};

// The desktop's notices of a new track (Linux: the freedesktop notification service on the
// session bus). The track comes from the media controls' player, the switch from the settings,
// the window's activity from the window; TrackNotice decides. The cover is loaded through the
// pictures' network access (so it often comes from the disk cache), cut down to `coverSide` and
// handed over as pixels; a cover that does not arrive in time leaves the notice without one.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1StringView service{"org.freedesktop.Notifications"};
    static constexpr QLatin1StringView path{"/org/freedesktop/Notifications"};

    DesktopNotifications(MprisPlayer& player, AppSettingsState& settings, QWindow* window,
                         QNetworkAccessManager* covers,
                         const QDBusConnection& bus = QDBusConnection::sessionBus(),
                         NotificationLimits limits = {});
    ~DesktopNotifications() override;

    // Whether there is a bus to send to: the settings offer the switch only then.
    bool available() const { return m_bus.isConnected(); }

private:
    void onPlayerChanged(const QVariantMap& changed);
    void fetchCover(const TrackNotice::Notice& notice);
    void send(const TrackNotice::Notice& notice, const QImage& cover);

    MprisPlayer& m_player;
    AppSettingsState& m_settings;
    QPointer<QWindow> m_window;
    QNetworkAccessManager* m_covers;
    QDBusConnection m_bus;
    NotificationLimits m_limits;
    TrackNotice m_notice;
    QPointer<QNetworkReply> m_coverReply;
    // The desktop reads markup in the text (so the server's texts are escaped for it).
    bool m_bodyMarkup = false;
};
