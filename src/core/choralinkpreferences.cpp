/*
 * Reads and writes the client's settings in one ini file through a QSettings member. The getters
 * go through text() or flag(), which turn a missing or ill-typed value into no answer;
 * nonEmptyText() then also drops empty texts, and serverIp() drops whatever is not an address. The
 * setters hand their value to QSettings, where the getters see it at once, while the file itself
 * is written later or on sync().
 */
#include "choralinkpreferences.h"

#include "ipaddress.h"
#include "logging.h"

#include <QDir>
#include <QStandardPaths>

namespace {

void logIgnored(const QString& key, const QString& why) {
    qCWarning(lcModel).noquote() << QStringLiteral("ChoralinkPreferences: ") + key +
                                        QStringLiteral(" ignored, ") + why +
                                        QStringLiteral(": the default is used");
}

} // namespace

ChoralinkPreferences::ChoralinkPreferences(const QString& filePath)
    : m_settings(filePath, QSettings::IniFormat) {
    // A store that cannot be read gives the defaults; the client starts all the same.
    if (m_settings.status() != QSettings::NoError) {
        // A file that does not exist yet is no error to QSettings, so a first start does not log
        // this line.
        qCWarning(lcModel).noquote()
            << QStringLiteral(
                   "ChoralinkPreferences: the store cannot be read, defaults are used: ") +
                   filePath;
    }
}

QString ChoralinkPreferences::defaultFilePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

std::optional<QString> ChoralinkPreferences::text(const QString& key) const {
    const QVariant value = m_settings.value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    // A file edited by hand (or by something else) may hold a list or another type here.
    if (value.typeId() != QMetaType::QString) {
        // QSettings takes an unquoted comma in an ini value as a list separator, so a hand-written
        // value such as a,b arrives as a QStringList and ends here.
        logIgnored(key, QStringLiteral("not a text"));
        return std::nullopt;
    }
    return value.toString();
}

std::optional<QString> ChoralinkPreferences::nonEmptyText(const QString& key) const {
    std::optional<QString> value = text(key);
    if (!value || value->isEmpty()) {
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
    std::optional<QString> address = nonEmptyText(serverIpKey);
    // Only addresses are ever stored; anything else would send the connection nowhere.
    if (address && !::isValidIp(*address)) {
        logIgnored(QString(serverIpKey), QStringLiteral("not an address"));
        return std::nullopt;
    }
    return address;
}

// Storing an empty text makes serverIp() answer none again.
void ChoralinkPreferences::setServerIp(const QString& address) {
    m_settings.setValue(serverIpKey, address);
}

std::optional<bool> ChoralinkPreferences::flag(const QString& key) const {
    const QVariant value = m_settings.value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    // A value set during this run can still be a bool in memory, while one loaded from the file is
    // text, so both forms have to be understood.
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    // The file holds "true" or "false"; any other text is no answer, not a silent true.
    const QString word = value.typeId() == QMetaType::QString ? value.toString() : QString();
    // A value of another type has become an empty word, which matches neither test and is logged.
    // QVariant's own toBool() would turn a text such as "maybe" into true.
    if (word.compare(u"true", Qt::CaseInsensitive) == 0 || word == u"1") {
        return true;
    }
    if (word.compare(u"false", Qt::CaseInsensitive) == 0 || word == u"0") {
        return false;
    }
    logIgnored(key, QStringLiteral("not true or false"));
    return std::nullopt;
}

std::optional<bool> ChoralinkPreferences::autoIpLookup() const {
    return flag(autoIpKey);
}

void ChoralinkPreferences::setAutoIpLookup(bool autoIp) {
    m_settings.setValue(autoIpKey, autoIp);
}

std::optional<QString> ChoralinkPreferences::theme() const {
    // Unlike the markers and the address, an empty stored name is passed on as a value.
    return text(appThemeKey);
}

void ChoralinkPreferences::setTheme(const QString& name) {
    m_settings.setValue(appThemeKey, name);
}

bool ChoralinkPreferences::keepRunningInTray() const {
    // Nothing stored and a value that is not true or false both come out as off.
    return flag(keepRunningInTrayKey).value_or(false);
}

void ChoralinkPreferences::setKeepRunningInTray(bool on) {
    m_settings.setValue(keepRunningInTrayKey, on);
}

bool ChoralinkPreferences::trackNotifications() const {
    return flag(trackNotificationsKey).value_or(false);
}

void ChoralinkPreferences::setTrackNotifications(bool on) {
    m_settings.setValue(trackNotificationsKey, on);
}
