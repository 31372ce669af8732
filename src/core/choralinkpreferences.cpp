#include "choralinkpreferences.h"

#include <QDir>
#include <QStandardPaths>

ChoralinkPreferences::ChoralinkPreferences(const QString& filePath)
    : m_settings(filePath, QSettings::IniFormat) {}

QString ChoralinkPreferences::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

std::optional<QString> ChoralinkPreferences::nonEmptyText(const QString& key) const {
    const QString value = m_settings.value(key).toString();
    if (value.isEmpty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<QString> ChoralinkPreferences::userMarker() const {
    return nonEmptyText(userKey);
}

void ChoralinkPreferences::setUserMarker(const QString& marker) {
    m_settings.setValue(userKey, marker);
}

std::optional<QString> ChoralinkPreferences::defaultRoomZone(const QString& userMarker) const {
    if (userMarker.isEmpty()) {
        return std::nullopt;
    }
    return nonEmptyText(userMarker);
}

void ChoralinkPreferences::setDefaultRoomZone(const QString& userMarker,
                                              const QString& roomZoneMarker) {
    // An empty key would land in the file's general section under no name.
    if (!userMarker.isEmpty()) {
        m_settings.setValue(userMarker, roomZoneMarker);
    }
}

std::optional<QString> ChoralinkPreferences::serverIp() const {
    return nonEmptyText(serverIpKey);
}

void ChoralinkPreferences::setServerIp(const QString& address) {
    m_settings.setValue(serverIpKey, address);
}

std::optional<bool> ChoralinkPreferences::autoIpLookup() const {
    const QVariant value = m_settings.value(autoIpKey);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toBool();
}

void ChoralinkPreferences::setAutoIpLookup(bool autoIp) {
    m_settings.setValue(autoIpKey, autoIp);
}

std::optional<QString> ChoralinkPreferences::theme() const {
    const QVariant value = m_settings.value(appThemeKey);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

void ChoralinkPreferences::setTheme(const QString& name) {
    m_settings.setValue(appThemeKey, name);
}
