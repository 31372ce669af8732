// Saves pictures of the client's main views to a folder: the start screen after a failed
// connection, the favourites, a cover grid, the expanded player, the drawer, the room menu and the
// room diagnostics. It runs the real QML views offscreen against the simulated installation in
// the same process.
#include "choralinkappmodel.h"
#include "choralinkpreferences.h"
#include "clientwindow.h"
#include "qmlsetup.h"
#include "simulator.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// Runs the event loop until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets animations finish before a picture is taken.
void settle(int ms = 1200) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

struct Client {
    QTemporaryDir dir;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;

    Client(quint16 port, Timings timings, quint16 consolePort = 0) {
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        {
            ChoralinkPreferences store(prefs);
            store.setServerIp(QStringLiteral("127.0.0.1"));
            store.setAutoIpLookup(false);
        }
        MainWidgetState::Options options;
        options.endpoints.menuServerPort = port;
        options.endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
        options.timings = timings;
        if (consolePort != 0) {
            options.endpoints.debugConsolePort = consolePort;
        }
        client = std::make_unique<ClientWindow>(prefs, options);
        shell = &client->shell();
        if (client->load()) {
            window = client->window();
        }
        client->start();
    }

    bool save(const QString& path) const { return window && window->grabWindow().save(path); }

    ChoralinkAppModel& model() { return *shell->model(); }

    // Taps the browse entry with this caption, as the browser does.
    bool open(const QString& caption) {
        for (const ChoralinkItemPtr& item : model().window(QStringLiteral("4"))) {
            if (item->caption == caption) {
                shell->main()->onActionTap(item->action);
                return true;
            }
        }
        return false;
    }
};

int fail(const char* what) {
    std::fprintf(stderr, "choralink-screenshots: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    chooseChoralinkControlStyle();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationVersion(QStringLiteral(CHORALINK_VERSION));
    const QString out =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(out);
    prepareChoralinkApplication();

    SimConfig config = SimConfig::forTests();
    config.timings.playerTickMs = 1000;
    // The console's own rooms too, reporting at their usual pace.
    config.consoleRooms.scenarioRooms = true;
    config.timings.statisticsMs = 300;
    Simulator sim(config);
    if (!sim.start()) {
        return fail("the simulator did not start");
    }

    {
        // Nothing listens on the simulator's console port for menu lines: the start screen
        // reports the failed connection.
        Timings timings;
        timings.reconnect = Timings::Ms(50);
        Client client(sim.consolePort() + 1, timings);
        if (!waitFor([&] { return !client.model().connectionErrorString.isEmpty(); })) {
            return fail("no connection error shown");
        }
        settle();
        client.save(out + QStringLiteral("/start-screen.png"));
    }

    Client client(sim.menuPort(), Timings{}, sim.consolePort());
    if (!waitFor([&] { return client.model().mainScreenVisible; })) {
        return fail("the main screen did not show");
    }
    settle(2500);
    client.save(out + QStringLiteral("/favourites.png"));

    client.shell->main()->navigation()->onFavoriteTap(); // to the home menu
    if (!waitFor([&] { return client.open(QStringLiteral("Local music")); })) {
        return fail("no local music entry");
    }
    if (!waitFor([&] { return client.open(QStringLiteral("Albums")); })) {
        return fail("no albums entry");
    }
    if (!waitFor([&] { return client.shell->browser()->isGridView(); })) {
        return fail("no cover grid");
    }
    settle(2000);
    client.save(out + QStringLiteral("/cover-grid.png"));

    client.shell->main()->player()->onPlayerTap();
    settle(1500);
    client.save(out + QStringLiteral("/player-expanded.png"));

    // The drawer with the rooms and zones open, and the room menu.
    client.shell->main()->player()->onPlayerTap();
    client.shell->main()->drawer()->open(DrawerControl::Sections::RoomsAndZonesOpen);
    settle(1500);
    client.save(out + QStringLiteral("/drawer.png"));
    client.shell->main()->drawer()->close();
    settle(800);
    client.shell->titleBar()->roomTap();
    settle(1200);
    client.save(out + QStringLiteral("/room-menu.png"));
    client.shell->main()->menus()->close();
    settle(800);

    // The room diagnostics with short chart slots, so that a few seconds fill the charts.
    RoomDebugTimings roomDebug;
    roomDebug.historySlot = RoomDebugTimings::Ms(80);
    client.shell->roomDebug()->setTimings(roomDebug);
    client.shell->main()->onDrawerItemTap(DrawerControl::roomDebugId());
    if (!waitFor([&] { return client.shell->roomDebug()->rooms()->rowCount() >= 8; })) {
        return fail("no room cards");
    }
    settle(9000);
    client.save(out + QStringLiteral("/room-debug.png"));
    std::printf("screenshots saved to %s\n", qPrintable(out));
    return 0;
}
