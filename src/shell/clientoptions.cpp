#include "clientoptions.h"

#include <core/choralinkpreferences.h>
#include <ui/shortcuttable.h>

#include <QCommandLineParser>
#include <QHostAddress>

#include <cstdio>

namespace {

std::optional<quint16> port(const QCommandLineParser& parser, const QString& name,
                            quint16 fallback) {
    if (!parser.isSet(name)) {
        return fallback;
    }
    bool ok = false;
    const uint value = parser.value(name).toUInt(&ok);
    if (!ok || value == 0 || value > 65535) {
        std::fprintf(stderr, "choralink: --%s needs a port from 1 to 65535\n", qPrintable(name));
        return std::nullopt;
    }
    return static_cast<quint16>(value);
}

} // namespace

std::optional<ClientOptions> ClientOptions::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Remote control of a Choralink multi-room audio installation.\n\n"
                       "Keys (the text fields take every key but Escape and Ctrl+Q):\n") +
        ShortcutTable::helpText() +
        QStringLiteral("\nIn the drawer and its menus:\n"
                       "  Up, Down      the previous or next row\n"
                       "  Left, Right   the controls of a row (more, update, ...)\n"
                       "  Enter, Space  use the row or control\n"
                       "  Tab           room and zone menu: switch between rooms and zones"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Connect to the menu server at <address> instead of looking for it by "
                       "broadcast (stored like an address typed on the start screen)."),
        QStringLiteral("address"));
    const QCommandLineOption target(
        QStringLiteral("discovery-target"),
        QStringLiteral("Send the discovery request to <address> (default 255.255.255.255; "
                       "127.255.255.255 finds a simulator on this machine)."),
        QStringLiteral("address"));
    const QCommandLineOption menuPort(QStringLiteral("port"),
                                      QStringLiteral("Menu server TCP port (default 11224)."),
                                      QStringLiteral("port"));
    const QCommandLineOption discoveryPort(
        QStringLiteral("discovery-port"),
        QStringLiteral("UDP port of the discovery request and answer (default 11224)."),
        QStringLiteral("port"));
    const QCommandLineOption debugPort(QStringLiteral("debug-port"),
                                       QStringLiteral("Debug console TCP port (default 11244)."),
                                       QStringLiteral("port"));
    const QCommandLineOption preferences(
        QStringLiteral("preferences"),
        QStringLiteral("Keep the preferences in <file> instead of the platform's place."),
        QStringLiteral("file"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the window to <file> and quit (for documentation)."),
        QStringLiteral("file"));
    const QCommandLineOption screenshotDelay(
        QStringLiteral("screenshot-delay"),
        QStringLiteral("Milliseconds after start before the picture is taken (default 4000)."),
        QStringLiteral("ms"));
    const QCommandLineOption firstFrame(
        QStringLiteral("quit-on-first-frame"),
        QStringLiteral("Quit as soon as the first frame is shown (start-up measurements)."));
    const QCommandLineOption favourites(
        QStringLiteral("quit-on-favourites"),
        QStringLiteral("Quit as soon as the main screen shows the favourites (start-up "
                       "measurements)."));
    const QCommandLineOption simulatedSpeaker(
        QStringLiteral("simulated-speaker"),
        QStringLiteral("Set up a simulated speaker in this program instead of one found over "
                       "Bluetooth LE (its Wi-Fi passphrase is \"choralink-demo\")."));
    const QCommandLineOption roomDebug(
        QStringLiteral("room-debug"),
        QStringLiteral("Open the room diagnostics as soon as the main screen shows."));
    parser.addOptions({server, target, menuPort, discoveryPort, debugPort, preferences, screenshot,
                       screenshotDelay, firstFrame, favourites, roomDebug, simulatedSpeaker});
    parser.process(arguments); // exits for --help, --version and unknown options

    ClientOptions options;
    options.preferencesPath = parser.value(preferences);
    options.screenshotPath = parser.value(screenshot);
    options.quitOnFirstFrame = parser.isSet(firstFrame);
    options.quitOnFavourites = parser.isSet(favourites);
    options.simulatedSpeaker = parser.isSet(simulatedSpeaker);
    options.openRoomDebug = parser.isSet(roomDebug);
    if (parser.isSet(screenshotDelay)) {
        options.screenshotDelayMs = parser.value(screenshotDelay).toInt();
    }
    if (parser.isSet(server)) {
        options.server = parser.value(server);
    }
    if (parser.isSet(target)) {
        const QHostAddress address(parser.value(target));
        if (address.isNull()) {
            std::fprintf(stderr, "choralink: --discovery-target needs an IPv4 address\n");
            return std::nullopt;
        }
        options.endpoints.discoveryTarget = address.toString();
    }
    const auto tcp = port(parser, menuPort.names().first(), options.endpoints.menuServerPort);
    const auto udp = port(parser, discoveryPort.names().first(), options.endpoints.discoveryPort);
    const auto debug = port(parser, debugPort.names().first(), options.endpoints.debugConsolePort);
    if (!tcp || !udp || !debug) {
        return std::nullopt;
    }
    options.endpoints.menuServerPort = *tcp;
    options.endpoints.discoveryPort = *udp;
    options.endpoints.discoveryTargetPort = *udp;
    options.endpoints.debugConsolePort = *debug;
    return options;
}

void ClientOptions::applyTo(const QString& path) const {
    if (!server) {
        return;
    }
    ChoralinkPreferences store(path.isEmpty() ? ChoralinkPreferences::defaultFilePath() : path);
    store.setServerIp(*server);
    store.setAutoIpLookup(false);
}

MainWidgetState::Options ClientOptions::mainWidgetOptions() const {
    MainWidgetState::Options options;
    options.preferencesPath = preferencesPath;
    options.endpoints = endpoints;
    if (simulatedSpeaker) {
        // A simulated speaker can be set up on any platform.
        options.bleSupported = true;
    }
    return options;
}
