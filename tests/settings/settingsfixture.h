#pragma once

// The settings screen's state on the controller of the main screen, connected to a menu server
// played by the test: the settings window is published over the wire, the commands are read on
// the server's side and the preferences from the file.

#include "../mainscreen/mainwidgetfixture.h"
#include <settings/appsettingsstate.h>

#include <QSettings>

#include <memory>

namespace SettingsTest {

using Entry = LoopbackMenuServer::Entry;

inline Entry choice(const QString& action, const QString& options, int selected) {
    return {.opcode = QStringLiteral("choice"),
            .members = {{QStringLiteral("action"), action},
                        {QStringLiteral("choice"), options},
                        {QStringLiteral("selected"), QString::number(selected)}}};
}
inline Entry check(const QString& caption, const QString& action, bool checked) {
    return {.opcode = QStringLiteral("check"),
            .members = {
                {QStringLiteral("caption"), caption},
                {QStringLiteral("action"), action},
                {QStringLiteral("checked"), checked ? QStringLiteral("1") : QStringLiteral("0")}}};
}
inline Entry caption(const QString& text) {
    return {.opcode = QStringLiteral("caption"), .members = {{QStringLiteral("caption"), text}}};
}
inline Entry button(const QString& action, const QString& text) {
    return {.opcode = QStringLiteral("button"),
            .members = {{QStringLiteral("action"), action}, {QStringLiteral("caption"), text}}};
}

// Every kind of row the settings window can have, as an installation sends them.
inline QList<Entry> fullWindow() {
    return {
        choice(QStringLiteral("menu:setting:locale:"), QStringLiteral("de_DE;en_US;"), 1),
        choice(QStringLiteral("menu:setting:wlan_latency:"), QStringLiteral("Low;Normal;High;"), 0),
        choice(QStringLiteral("menu:setting:lan_latency:"), QStringLiteral("Low;Normal;High;"), 1),
        check(QStringLiteral("WiFi multicast"), QStringLiteral("menu:setting:multicast:"), false),
        choice(QStringLiteral("menu:setting:device:"), QStringLiteral("Server;Room client;"), 0),
        choice(QStringLiteral("menu:setting:users:"), QStringLiteral("1 user;2 users;3 users;"), 1),
        choice(QStringLiteral("menu:setting:zones:"), QStringLiteral("No zones;2 zones;"), 0),
        check(QStringLiteral("Remote access"), QStringLiteral("menu:setting:rport:"), false),
        caption(QStringLiteral("Client ID: CL-1234")),
        check(QStringLiteral("Bluetooth setup"), QStringLiteral("menu:setting:ble:"), true),
        check(QStringLiteral("Automatic client update"),
              QStringLiteral("menu:setting:client_update:"), false),
        button(QStringLiteral("menu:device:restart"), QStringLiteral("Restart")),
        button(QStringLiteral("menu:debug:factory:reset"), QStringLiteral("Factory reset")),
        button(QStringLiteral("menu:debug:erase:wlan"), QStringLiteral("Erase WLAN")),
        button(QStringLiteral("menu:debug:erase:eeprom"), QStringLiteral("Erase manifest"))};
}

class Fixture : public MainWidgetFixture {
public:
    explicit Fixture(SettingsTimings timings = {}) : m_timings(timings) {}

    // Connected, the settings window published, the screen opened.
    bool open(const QList<Entry>& window = fullWindow()) {
        if (!startConnected()) {
            return false;
        }
        settings =
            std::make_unique<AppSettingsState>(AppSettingsState::Inputs{.model = &model(),
                                                                        .texts = &state->texts(),
                                                                        .urls = &urls,
                                                                        .timings = m_timings,
                                                                        .dialogTimings = {}});
        if (!publishAndWait(QStringLiteral("8"), window)) {
            return false;
        }
        server.clearLines();
        settings->open();
        return true;
    }

    // What the preferences file holds under a key, read as another program would.
    QVariant stored(const QString& key) {
        model().preferences()->sync();
        return QSettings(preferencesPath(), QSettings::IniFormat).value(key);
    }

    std::unique_ptr<AppSettingsState> settings;

private:
    SettingsTimings m_timings;
};

} // namespace SettingsTest
