#pragma once

#include <QSettings>
#include <QString>

#include <optional>

// The client's stored preferences: the default user, each user's default room or zone, the
// fixed server address, the lookup mode and the theme. One ini file whose path the caller
// chooses (the platform's location in the product, a temporary folder in tests). A file that
// cannot be read, or a value of the wrong kind, gives the default with a console line.
class ChoralinkPreferences {
public:
    static constexpr QLatin1StringView userKey{"USER_KEY"};
    static constexpr QLatin1StringView serverIpKey{"SERVER_IP_KEY"};
    static constexpr QLatin1StringView autoIpKey{"AUTO_IP_KEY"};
    static constexpr QLatin1StringView appThemeKey{"APP_THEME_KEY"};
    static constexpr QLatin1StringView keepRunningInTrayKey{"KEEP_RUNNING_IN_TRAY_KEY"};
    static constexpr QLatin1StringView trackNotificationsKey{"TRACK_NOTIFICATIONS_KEY"};

    explicit ChoralinkPreferences(const QString& filePath);
    // The platform's place for the application's settings.
    static QString defaultFilePath();
    ChoralinkPreferences(const ChoralinkPreferences&) = delete;
    ChoralinkPreferences& operator=(const ChoralinkPreferences&) = delete;

    QString filePath() const { return m_settings.fileName(); }

    // None when nothing is stored under the key; an empty stored text counts as none where
    // an empty value has no meaning (user marker, room or zone marker, server address).
    std::optional<QString> userMarker() const;
    void setUserMarker(const QString& marker);

    // A user's default room or zone marker is stored under that user's marker as key.
    std::optional<QString> defaultRoomZone(const QString& userMarker) const;
    void setDefaultRoomZone(const QString& userMarker, const QString& roomZoneMarker);

    std::optional<QString> serverIp() const;
    void setServerIp(const QString& address);

    std::optional<bool> autoIpLookup() const;
    void setAutoIpLookup(bool autoIp);

    std::optional<QString> theme() const;
    void setTheme(const QString& name);

    // Closing the window with a tray icon present keeps the client running; off unless chosen.
    bool keepRunningInTray() const;
    void setKeepRunningInTray(bool on);

    // A desktop notification for a new track while the window is in the background; off
    // unless chosen.
    bool trackNotifications() const;
    void setTrackNotifications(bool on);

    // Writes pending changes to the file now instead of when the object goes.
    void sync() { m_settings.sync(); }

private:
    // None when nothing is stored or the stored value is not a text (logged).
    std::optional<QString> text(const QString& key) const;
    std::optional<QString> nonEmptyText(const QString& key) const;
    // None when nothing is stored or the value is not true or false (logged).
    std::optional<bool> flag(const QString& key) const;

    QSettings m_settings;
};
