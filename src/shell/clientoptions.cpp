/*
 * Turns the command line into a ClientOptions value in two steps: programArguments() drops what is
 * meant for Qt itself, and parse() reads the rest. Unknown options, help and version end the
 * process inside parse(), while a refused port, instance name or discovery target prints a line to
 * stderr and returns nothing, leaving the exit to the caller. The result is then handed on:
 * applyTo() stores a given server in the preferences, and mainWidgetOptions() copies what the main
 * widget needs.
 */
#include "clientoptions.h"

#include "singleinstance.h"

#include <core/choralinkpreferences.h>
#include <ui/shortcuttable.h>

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHostAddress>

#include <cstdio>
#include <cstdlib>

namespace {

// Three outcomes: the fallback when the option is absent, the port when it is valid, and nothing,
// after a message, when it is not. Callers must therefore test the result before using it.
std::optional<quint16> port(const QCommandLineParser& parser, const QString& name,
                            quint16 fallback) {
    if (!parser.isSet(name)) {
        return fallback;
    }
    bool ok = false;
    const uint value = parser.value(name).toUInt(&ok);
    // The range is checked on the wider type before the cast: 70000 would otherwise be cut to 16
    // bits and become port 4464. Port 0 parses as a number but is refused too, and text such as
    // "abc" or "-1" clears ok.
    if (!ok || value == 0 || value > 65535) {
        std::fprintf(stderr, "choralink: --%s needs a port from 1 to 65535\n", qPrintable(name));
        return std::nullopt;
    }
    return static_cast<quint16>(value);
}

// The options the window system takes out of the arguments, with a value and without.
bool isToolkitOptionWithValue(QStringView name) {
    // Names without their dashes, as programArguments() strips them. A name that parse() declares
    // must not appear here, or that option and its value would vanish before the parser sees them.
    static const QStringList names{QStringLiteral("platform"),
                                   QStringLiteral("platformpluginpath"),
                                   QStringLiteral("platformtheme"),
                                   QStringLiteral("plugin"),
                                   QStringLiteral("qwindowgeometry"),
                                   QStringLiteral("geometry"),
                                   QStringLiteral("qwindowtitle"),
                                   QStringLiteral("title"),
                                   QStringLiteral("qwindowicon"),
                                   QStringLiteral("icon"),
                                   QStringLiteral("session"),
                                   QStringLiteral("display"),
                                   QStringLiteral("name")};
    return names.contains(name);
}

// The debugger option carries its value in the same argument after "=", so its prefix is tested
// and no following argument is dropped.
bool isToolkitFlag(QStringView name) {
    return name == u"reverse" || name == u"testability" || name.startsWith(u"qmljsdebugger=");
}

} // namespace

// Keeps the order of the remaining arguments. For example "choralink -platform offscreen --port
// 11300" becomes "choralink --port 11300": the platform option goes together with its value, the
// port option stays.
QStringList ClientOptions::programArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // The first argument is the program's name; it stays whatever it looks like, because the
        // parser skips the first entry and the help text takes its name from it.
        if (i > 0 && argument.startsWith(u'-')) {
            // One dash or two are accepted alike, so "-platform" and "--platform" both give
            // "platform".
            const QStringView name = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
            if (isToolkitFlag(name)) {
                continue;
            }
            // An option at the very end has no value to skip; it stays in the list and is left to
            // the parser.
            if (isToolkitOptionWithValue(name) && i + 1 < argc) {
                // This step passes over the value, the loop's own step over the next argument's
                // boundary; without it the value would remain as a stray argument.
                ++i;
                continue;
            }
        }
        arguments << argument;
    }
    return arguments;
}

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
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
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
    // The defaults named in these texts are only words: without the option, the port used is the
    // one a fresh ClientOptions holds in its endpoints. A changed default has to be changed in
    // both places.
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
    const QCommandLineOption instance(
        QStringLiteral("instance"),
        QStringLiteral("Run as the client named <name> (default \"main\"): a second start with "
                       "the same name brings that client's window up, hands it --server and "
                       "ends; another name is another client."),
        QStringLiteral("name"));
    // Help and version are not in this list because addHelpOption() and addVersionOption() have
    // already registered them. An option declared above but left out here would be reported as
    // unknown.
    parser.addOptions({server, target, menuPort, discoveryPort, debugPort, preferences, screenshot,
                       screenshotDelay, firstFrame, favourites, roomDebug, simulatedSpeaker,
                       instance});
    // Answered here, without an application object (QCommandLineParser::process() would name
    // the program from one).
    if (!parser.parse(arguments)) {
        // parse() only records the error, so printing it and ending the program are done here.
        std::fprintf(stderr, "choralink: %s\n", qPrintable(parser.errorText()));
        std::exit(EXIT_FAILURE);
    }
    // Qt registers "help-all" along with the help option but returns only the latter, so it is
    // asked for by name. Both print the same text.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QString text = parser.helpText();
        // Without an application object Qt leaves this placeholder in the usage line. The file
        // name of the first argument replaces it, so "/usr/bin/choralink" shows as "choralink".
        text.replace(QStringLiteral("<executable_name>"),
                     QFileInfo(arguments.value(0, QStringLiteral("choralink"))).fileName());
        std::fputs(qPrintable(text), stdout);
        std::exit(EXIT_SUCCESS);
    }
    if (parser.isSet(version)) {
        parser.showVersion(); // exits
    }

    ClientOptions options;
    // An option that was not given yields an empty text, which applyTo() understands as the
    // platform's own preferences file.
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
    options.instanceName =
        parser.isSet(instance) ? parser.value(instance) : QString(SingleInstance::defaultName);
    // The check runs on the default name as well, so that name has to satisfy the same rule.
    if (!SingleInstance::isValidName(options.instanceName)) {
        std::fprintf(stderr, "choralink: --instance needs a name of 1 to 40 letters, digits, "
                             "'.', '_' or '-'\n");
        return std::nullopt;
    }
    if (parser.isSet(target)) {
        // QHostAddress reads literal addresses and looks up no names, so a host name gives a null
        // address and is refused.
        const QHostAddress address(parser.value(target));
        if (address.isNull()) {
            std::fprintf(stderr, "choralink: --discovery-target needs an IPv4 address\n");
            return std::nullopt;
        }
        options.endpoints.discoveryTarget = address.toString();
    }
    // All three are read before any is tested, so several wrong ports are each reported in one
    // run.
    const auto tcp = port(parser, menuPort.names().first(), options.endpoints.menuServerPort);
    const auto udp = port(parser, discoveryPort.names().first(), options.endpoints.discoveryPort);
    const auto debug = port(parser, debugPort.names().first(), options.endpoints.debugConsolePort);
    if (!tcp || !udp || !debug) {
        return std::nullopt;
    }
    options.endpoints.menuServerPort = *tcp;
    options.endpoints.discoveryPort = *udp;
    // One option sets both discovery ports: "--discovery-port 12000" makes both 12000. Without it,
    // the target port still takes the default of the discovery port.
    options.endpoints.discoveryTargetPort = *udp;
    options.endpoints.debugConsolePort = *debug;
    return options;
}

// Without a server option the stored settings stay untouched, and the preferences are not even
// opened.
void ClientOptions::applyTo(const QString& path) const {
    if (!server) {
        return;
    }
    ChoralinkPreferences store(path.isEmpty() ? ChoralinkPreferences::defaultFilePath() : path);
    // The two settings belong together: the address is stored and the lookup switched off, which
    // the settings screen shows as its static address switch being on.
    store.setServerIp(*server);
    store.setAutoIpLookup(false);
}

MainWidgetState::Options ClientOptions::mainWidgetOptions() const {
    MainWidgetState::Options options;
    options.preferencesPath = preferencesPath;
    options.endpoints = endpoints;
    // The flag is only ever raised here; without a simulated speaker the value from
    // MainWidgetState::Options stands.
    if (simulatedSpeaker) {
        // A simulated speaker can be set up on any platform.
        options.bleSupported = true;
    }
    return options;
}
