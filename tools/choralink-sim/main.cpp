// choralink-sim: a whole simulated installation for demos, end-to-end tests and benchmarks.

#include "pictureserver.h"
#include "simconfig.h"
#include "simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {
// An absent option counts as success and leaves *port as it was, which is how the default in
// SimConfig survives. On bad input *port is untouched too, *error is filled and false is returned.
bool readPort(const QCommandLineParser& parser, const QString& name, quint16* port,
              QString* error) {
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // The number is read into a wider type and checked before it is narrowed. 70000 is refused
    // here; cast straight to quint16 it would quietly become 4464. Text such as "abc" or "-1"
    // already fails in toUInt().
    const uint value = parser.value(name).toUInt(&ok);
    if (!ok || value > 65535) {
        *error = QStringLiteral("--%1 needs a port number from 0 to 65535").arg(name);
        return false;
    }
    *port = static_cast<quint16>(value);
    return true;
}

// Works like readPort() for int settings: an absent option keeps the value already there. Zero is
// accepted, so a setting that cannot work with 0 has to be raised by the caller, as main() does
// for the page size.
bool readCount(const QCommandLineParser& parser, const QString& name, int* value, QString* error) {
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // toInt() also reports failure for numbers beyond the int range, so 3000000000 is refused and
    // not wrapped.
    const int n = parser.value(name).toInt(&ok);
    if (!ok || n < 0) {
        *error = QStringLiteral("--%1 needs a whole number of 0 or more").arg(name);
        return false;
    }
    *value = n;
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    // The application object has to exist before parser.process(app), which takes the arguments
    // from it. Name and version are set before that call as well, because --version prints them
    // and ends the program there.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("choralink-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated Choralink installation: discovery, menu server, debug console and pictures.\n"
        "Port 0 lets the system choose a free port; the ports in use are printed at start."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Needed only for the seed, which is read through a local variable; the other settings start
    // from the defaults already in config.
    const SimConfig defaults;
    // An option with a value name, such as "port" or "ms", takes an argument; one without is a
    // plain switch tested with isSet(). Only "listen" gives the parser a default value. The
    // defaults named in the other descriptions are just help text, so a default changed in
    // SimConfig has to be changed here too.
    parser.addOptions({
        {QStringLiteral("listen"),
         QStringLiteral("Address of the TCP listeners (default 127.0.0.1)."),
         QStringLiteral("address"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("menu-port"),
         QStringLiteral("TCP port of the menu server (default 11224)."), QStringLiteral("port")},
        {QStringLiteral("discovery-port"),
         QStringLiteral("UDP port of the discovery answers (default 11224)."),
         QStringLiteral("port")},
        {QStringLiteral("no-discovery"), QStringLiteral("Do not answer discovery requests.")},
        {QStringLiteral("console-port"),
         QStringLiteral("TCP port of the debug console (default 11244)."), QStringLiteral("port")},
        {QStringLiteral("http-port"),
         QStringLiteral("TCP port of the picture server (default 0: any free port)."),
         QStringLiteral("port")},
        {QStringLiteral("scenario"),
         QStringLiteral("Scenario JSON file to play instead of the built-in one."),
         QStringLiteral("file")},
        {QStringLiteral("page-size"),
         QStringLiteral("Entries of a long list sent per page (default 40)."), QStringLiteral("n")},
        {QStringLiteral("tick-ms"),
         QStringLiteral("Milliseconds per second of play position (default 1000)."),
         QStringLiteral("ms")},
        {QStringLiteral("busy-ms"),
         QStringLiteral("Duration of slow steps between busy lines (default 400)."),
         QStringLiteral("ms")},
        {QStringLiteral("mixer-delay-ms"),
         QStringLiteral("Answer volume and mute commands this many milliseconds late (default 0)."),
         QStringLiteral("ms")},
        {QStringLiteral("stats-ms"),
         QStringLiteral("Debug console: milliseconds between statistics lines (default 300)."),
         QStringLiteral("ms")},
        {QStringLiteral("many-rooms"),
         QStringLiteral("Debug console: list n generated rooms, all streaming, instead of the "
                        "scenario's (for load measurements)."),
         QStringLiteral("n")},
        {QStringLiteral("no-console-rooms"),
         QStringLiteral("Debug console: list the installation's rooms only, without the "
                        "scenario's console rooms.")},
        {QStringLiteral("refuse-authorization"),
         QStringLiteral("Fault: answer request_authorize without \"authorized\".")},
        {QStringLiteral("ignore-keepalive"), QStringLiteral("Fault: never answer echo_alive.")},
        {QStringLiteral("garbage-every"),
         QStringLiteral("Fault: send a broken line before every n-th line."), QStringLiteral("n")},
        {QStringLiteral("split-lines"),
         QStringLiteral("Fault: cut every line at random byte positions into separate writes.")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the random cut positions (default 1)."),
         QStringLiteral("n")},
        {QStringLiteral("drip"), QStringLiteral("Fault: send byte by byte, --drip-ms apart.")},
        {QStringLiteral("drip-ms"), QStringLiteral("Pause between dripped bytes (default 5)."),
         QStringLiteral("ms")},
        {QStringLiteral("drop-after"),
         QStringLiteral("Fault: close each connection after n lines."), QStringLiteral("n")},
        {QStringLiteral("long-line"),
         QStringLiteral("Fault: before the start state, a path line of n bytes."),
         QStringLiteral("n")},
        {QStringLiteral("big-window"),
         QStringLiteral("Add a home entry that opens a browse window of n entries."),
         QStringLiteral("n")},
        {QStringLiteral("big-window-at-start"),
         QStringLiteral("Publish the --big-window list right after the start state.")},
        {QStringLiteral("big-window-paged"),
         QStringLiteral("Send the --big-window list one page at a time, each entry with its "
                        "own cover.")},
        {QStringLiteral("picture-faults"),
         QStringLiteral("Fault: answer every picture with one of these faults, picked by its "
                        "path (comma-separated: slow, huge, huge-unannounced, truncated, "
                        "not-an-image, redirect-loop). /faults/NAME.png always answers so."),
         QStringLiteral("list")},
        {QStringLiteral("users-offline"),
         QStringLiteral("Publish the users window empty, as when every user is offline.")},
        {QStringLiteral("no-devices"),
         QStringLiteral("Publish the devices window empty: rooms carry their own update state.")},
    });
    // process() ends the program itself for --help, --version and unknown options, so the code
    // below runs only with a command line that parsed. The values are still unchecked text at this
    // point.
    parser.process(app);

    SimConfig config;
    QString error;
    // QHostAddress reads numeric addresses only and does no lookup. A host name such as
    // "localhost" gives a null address and is reported as an error.
    config.listenAddress = QHostAddress(parser.value(QStringLiteral("listen")));
    if (config.listenAddress.isNull())
        error = QStringLiteral("--listen needs an IP address");
    // readCount() writes an int while the seed is stored unsigned, so it passes through this
    // variable. It starts at the default, which stays when --seed is absent.
    int seed = static_cast<int>(defaults.faults.splitSeed);
    // The chain stops at the first failure, so error holds one message: that of the first bad
    // option in this order, not in command-line order. A bad --listen address comes first, through
    // error.isEmpty(). Options read before the failure are already written to config, which does
    // not matter because the program then exits.
    const bool ok =
        error.isEmpty() &&
        readPort(parser, QStringLiteral("menu-port"), &config.menuPort, &error) &&
        readPort(parser, QStringLiteral("discovery-port"), &config.discoveryPort, &error) &&
        readPort(parser, QStringLiteral("console-port"), &config.consolePort, &error) &&
        readPort(parser, QStringLiteral("http-port"), &config.httpPort, &error) &&
        readCount(parser, QStringLiteral("page-size"), &config.pageSize, &error) &&
        readCount(parser, QStringLiteral("tick-ms"), &config.timings.playerTickMs, &error) &&
        readCount(parser, QStringLiteral("busy-ms"), &config.timings.busyMs, &error) &&
        readCount(parser, QStringLiteral("stats-ms"), &config.timings.statisticsMs, &error) &&
        readCount(parser, QStringLiteral("mixer-delay-ms"), &config.timings.mixerAnswerMs,
                  &error) &&
        readCount(parser, QStringLiteral("many-rooms"), &config.consoleRooms.generatedRooms,
                  &error) &&
        readCount(parser, QStringLiteral("garbage-every"), &config.faults.garbageEvery, &error) &&
        readCount(parser, QStringLiteral("seed"), &seed, &error) &&
        readCount(parser, QStringLiteral("drip-ms"), &config.timings.dripMs, &error) &&
        readCount(parser, QStringLiteral("drop-after"), &config.faults.dropAfterLines, &error) &&
        readCount(parser, QStringLiteral("long-line"), &config.faults.longLineBytes, &error) &&
        readCount(parser, QStringLiteral("big-window"), &config.faults.bigWindowEntries, &error);
    QTextStream err(stderr);
    // Exit code 2 stands for a bad command line, 1 for a simulator that could not start. The text
    // needs no explicit flush, as err writes out its buffer when main() returns.
    if (!ok) {
        err << "choralink-sim: " << error << "\n";
        return 2;
    }
    // readCount() lets 0 through, and a page without entries could never get through a list.
    // "--page-size 0" therefore acts as 1.
    config.pageSize = qMax(1, config.pageSize);
    // The "no-" switches are stored the other way round: config says what is on, so an absent
    // switch gives true.
    config.discovery = !parser.isSet(QStringLiteral("no-discovery"));
    config.consoleRooms.scenarioRooms = !parser.isSet(QStringLiteral("no-console-rooms"));
    // Without this test an absent option would overwrite the default path with an empty text.
    if (parser.isSet(QStringLiteral("scenario")))
        config.scenarioPath = parser.value(QStringLiteral("scenario"));
    // The cast keeps the value, since readCount() has refused negative numbers.
    config.faults.splitSeed = static_cast<quint32>(seed);
    config.faults.refuseAuthorization = parser.isSet(QStringLiteral("refuse-authorization"));
    config.faults.ignoreKeepAlive = parser.isSet(QStringLiteral("ignore-keepalive"));
    config.faults.splitLines = parser.isSet(QStringLiteral("split-lines"));
    config.faults.dripBytes = parser.isSet(QStringLiteral("drip"));
    config.faults.bigWindowAtStart = parser.isSet(QStringLiteral("big-window-at-start"));
    config.faults.bigWindowPaged = parser.isSet(QStringLiteral("big-window-paged"));
    if (parser.isSet(QStringLiteral("picture-faults"))) {
        // Empty parts are dropped, so "slow,,huge," gives two faults. Names are not trimmed: in
        // "slow, huge" the second one keeps its space and is refused below.
        config.faults.pictureFaults =
            parser.value(QStringLiteral("picture-faults")).split(u',', Qt::SkipEmptyParts);
        for (const QString& fault : config.faults.pictureFaults) {
            // The names come from the picture server itself, so a fault added there is accepted
            // here without a second list. One unknown name ends the program before anything
            // listens.
            if (!PictureServer::faultNames().contains(fault)) {
                err << "choralink-sim: --picture-faults: unknown fault " << fault << "\n";
                return 2;
            }
        }
    }
    config.usersOffline = parser.isSet(QStringLiteral("users-offline"));
    config.devicesWindow = !parser.isSet(QStringLiteral("no-devices"));

    // Every option is settled by now; the simulator is built from the finished configuration.
    Simulator simulator(config);
    if (!simulator.start(&error)) {
        err << "choralink-sim: " << error << "\n";
        return 1;
    }
    QTextStream out(stdout);
    // The ports are asked from the simulator and not from config, because a configured port 0 is
    // replaced by one the system picks.
    out << "choralink-sim: menu " << simulator.menuPort() << ", console " << simulator.consolePort()
        << ", discovery "
        << (config.discovery ? QString::number(simulator.discoveryPort()) : QStringLiteral("off"))
        << ", pictures " << simulator.baseUrl() << "\n";
    // exec() keeps main() from returning, so without the flush this line could stay in the buffer
    // and a script waiting for the ports would never see them.
    out.flush();
    return app.exec();
}
