// Saves pictures of the client's main views to a folder: the start screen after a failed
// connection, the favourites (also in a wide window, with the room menu and the player), a cover
// grid, the expanded player, the dialogs, the drawer, the room menu, the room diagnostics, the
// speaker setup, the shortcuts overlay and the focus ring. It runs the real QML views offscreen
// against the simulated installation (and the simulated speaker) in the same process.
#include "simulator.h"
#include <core/choralinkappmodel.h>
#include <core/choralinkpreferences.h>
#include <shell/clientwindow.h>
#include <shell/qmlsetup.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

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

// A key pressed and let go as the platform reports it, so that the window's shortcuts see it.
void pressKey(QWindow* window, Qt::Key key) {
    QTest::keyClick(window, key);
}

struct Client {
    QTemporaryDir dir;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;

    Client(quint16 port, Timings timings, quint16 consolePort = 0,
           SpeakerSetupOptions speakerSetup = {}) {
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
        if (speakerSetup.simulatedSpeaker) {
            options.bleSupported = true;
        }
        client = std::make_unique<ClientWindow>(prefs, options, speakerSetup);
        shell = &client->shell();
        if (client->load()) {
            window = client->window();
        }
        client->start();
    }

    bool save(const QString& path) const { return window && window->grabWindow().save(path); }

    QQuickItem* find(const QString& name) const { return client->find(name); }

    ChoralinkAppModel& model() { return *shell->model(); }

    // Taps the browse entry with this caption, as the browser does.
    bool open(const QString& caption) {
        for (const ChoralinkItemPtr& item : model().window(QStringLiteral("4"))) {
            if (item->caption() == caption) {
                shell->main()->onActionTap(item->action());
                return true;
            }
        }
        return false;
    }
};

// The speaker setup against the simulated speaker: the networks it sees, the passphrase popup
// and the choice of the program. `refusedPort`: where no menu server answers.
bool speakerSetup(const QString& out, quint16 refusedPort) {
    SpeakerSetupOptions setup;
    setup.simulatedSpeaker = true;
    setup.timings.scanLimit = BleTimings::Ms(300);
    Timings timings;
    timings.reconnect = Timings::Ms(50);
    Client client(refusedPort, timings, 0, setup);
    client.shell->main()->onDrawerItemTap(QStringLiteral("ble-connect"));
    BleSetupState* state = client.shell->bleSetup();
    using Step = BleSetupState::Step;
    const auto tapUntil = [&](int row, Step step) {
        state->tapEntry(row);
        return waitFor([&] { return state->step() == step; });
    };
    if (!waitFor([&] { return state->step() == Step::Start; }) || !tapUntil(0, Step::DeviceList) ||
        !tapUntil(0, Step::NetworkList)) {
        return false;
    }
    settle();
    client.save(out + QStringLiteral("/speaker-setup-networks.png"));
    state->tapEntry(1);
    state->popupEntry()->setText(QStringLiteral("choralink-demo"));
    settle(600);
    client.save(out + QStringLiteral("/speaker-setup-passphrase.png"));
    state->submitPopup();
    if (!waitFor([&] { return state->step() == Step::TargetChoice; })) {
        return false;
    }
    settle();
    client.save(out + QStringLiteral("/speaker-setup-target.png"));
    return true;
}

// The dialogs of the "Dialogs" page, each opened as its "more" button does; nullptr when all
// were saved, else what failed.
const char* saveDialogs(Client& client, const QString& out) {
    MainWidgetState& main = *client.shell->main();
    DialogLayerState& layer = *main.dialogLayer();
    const auto closeDialog = [&] {
        layer.close();
        return waitFor([&] { return !layer.open(); });
    };
    const auto openPage = [&] {
        main.onActionTap(QStringLiteral("#U1001:browse:dialogs"));
        return waitFor(
            [&] { return client.shell->main()->navigation()->path() == QLatin1String("Dialogs"); });
    };
    const auto openDialog = [&](const QString& caption) {
        for (const ChoralinkItemPtr& item : client.model().window(QStringLiteral("4"))) {
            if (item->caption() == caption) {
                main.onPopUpTap(item->popupAction());
                return waitFor([&] { return layer.shown() && layer.dialog()->entryCount() > 0; });
            }
        }
        return false;
    };
    client.shell->main()->navigation()->showServerList();
    if (!openPage()) {
        return "no dialogs page";
    }
    settle(800);
    client.save(out + QStringLiteral("/dialogs-page.png"));
    const struct {
        const char* caption;
        const char* file;
    } dialogs[] = {
        {"Every entry kind", "/dialog-every-kind.png"},
        {"Room settings", "/dialog-room-settings.png"},
        {"Bluetooth", "/dialog-bluetooth.png"},
        {"Stations", "/dialog-pictures.png"},
        {"Rename", "/dialog-edit.png"},
        // Last: a sign-in closed unanswered goes home, away from the page.
        {"Sign in", "/dialog-login.png"},
    };
    for (const auto& d : dialogs) {
        if (!openDialog(QString::fromLatin1(d.caption))) {
            return d.caption;
        }
        settle(800);
        client.save(out + QString::fromLatin1(d.file));
        if (!closeDialog()) {
            return "a dialog did not close";
        }
    }
    // The gallery's lower half, and its time picker and option list.
    if (!openPage() || !openDialog(QStringLiteral("Every entry kind"))) {
        return "no gallery";
    }
    settle(500);
    ChoralinkPopUpDialogState& dialog = *layer.dialog();
    if (QQuickItem* body = client.find(QStringLiteral("dialogBody"))) {
        body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
    }
    settle(500);
    client.save(out + QStringLiteral("/dialog-every-kind-end.png"));
    dialog.openTimePicker(5);
    settle(500);
    client.save(out + QStringLiteral("/dialog-time-picker.png"));
    dialog.timePicker()->cancel();
    dialog.openOptions(6);
    settle(500);
    client.save(out + QStringLiteral("/dialog-options.png"));
    dialog.optionList()->cancel();
    closeDialog();

    // The timer window with one timer.
    if (!openDialog(QStringLiteral("Timer"))) {
        return "no timer";
    }
    main.onPopUpTap(QStringLiteral("#Rb827eb0a0001f:alarm:add:popup:alarm"));
    if (!waitFor([&] { return layer.dialog()->entryFor(2) != nullptr; })) {
        return "no timer entry";
    }
    settle(800);
    client.save(out + QStringLiteral("/dialog-timer.png"));
    closeDialog();

    main.onDrawerItemTap(QStringLiteral("action-server"));
    settle(800);
    client.save(out + QStringLiteral("/dialog-send-action.png"));
    closeDialog();
    return nullptr;
}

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
        if (!waitFor([&] { return !client.model().connectionErrorString().isEmpty(); })) {
            return fail("no connection error shown");
        }
        settle();
        client.save(out + QStringLiteral("/start-screen.png"));
    }

    Client client(sim.menuPort(), Timings{}, sim.consolePort());
    if (!waitFor([&] { return client.model().mainScreenVisible(); })) {
        return fail("the main screen did not show");
    }
    settle(2500);
    client.save(out + QStringLiteral("/favourites.png"));

    // A desktop window 1400 px wide: the favourites with the room menu open below its caption,
    // and the expanded player.
    const QSize usual = client.window->size();
    client.window->resize(1400, usual.height());
    settle(1200);
    client.shell->titleBar()->roomTap();
    settle(1200);
    client.save(out + QStringLiteral("/wide-room-menu.png"));
    client.shell->main()->menus()->close();
    settle(800);
    client.shell->main()->player()->onPlayerTap();
    settle(1500);
    client.save(out + QStringLiteral("/wide-player.png"));
    client.shell->main()->player()->onPlayerTap(); // collapsed again
    client.window->resize(usual);
    settle(800);

    // The keyboard: the shortcuts overlay, and the focus ring on the list's second card (the
    // fourth Tab stop is the list, Down moves to the next card).
    pressKey(client.window, Qt::Key_F1);
    settle(500);
    client.save(out + QStringLiteral("/shortcuts-overlay.png"));
    pressKey(client.window, Qt::Key_Escape);
    for (int i = 0; i < 4; ++i) {
        pressKey(client.window, Qt::Key_Tab);
    }
    pressKey(client.window, Qt::Key_Down);
    settle(500);
    client.save(out + QStringLiteral("/focus-ring.png"));
    pressKey(client.window, Qt::Key_Escape);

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
    client.shell->main()->player()->onPlayerTap(); // collapsed again
    settle(500);

    if (const char* failed = saveDialogs(client, out)) {
        return fail(failed);
    }

    // The drawer with the rooms and zones open, and the room menu.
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

    // The room diagnostics (the player collapsed above) with short chart slots, so that a few
    // seconds fill the charts.
    RoomDebugTimings roomDebug;
    roomDebug.historySlot = RoomDebugTimings::Ms(80);
    client.shell->roomDebug()->setTimings(roomDebug);
    client.shell->main()->onDrawerItemTap(DrawerControl::roomDebugId());
    if (!waitFor([&] { return client.shell->roomDebug()->rooms()->rowCount() >= 8; })) {
        return fail("no room cards");
    }
    settle(9000);
    client.save(out + QStringLiteral("/room-debug.png"));

    // The settings screen with its expert rows open.
    client.shell->navigation()->close();
    settle(800);
    client.shell->main()->onDrawerItemTap(DrawerControl::settingsId());
    if (!waitFor([&] { return client.shell->settings()->language()->shown(); })) {
        return fail("no settings rows");
    }
    client.shell->settings()->setExpert(true);
    settle(1200);
    client.save(out + QStringLiteral("/settings.png"));
    client.shell->navigation()->close();
    settle(800);

    if (!speakerSetup(out, sim.consolePort() + 1)) {
        return fail("the speaker setup did not get through");
    }
    std::printf("screenshots saved to %s\n", qPrintable(out));
    return 0;
}
