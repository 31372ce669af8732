#pragma once

// A main screen controller connected to a menu server played by the test, over loopback, with
// scaled-down timings and its preferences in a temporary folder.

#include "../common/consolelog.h"
#include "../common/heldports.h"
#include "../common/loopbackmenuserver.h"
#include <core/applauncher.h>
#include <core/choralinkappmodel.h>
#include <core/choralinkconnection.h>
#include <core/choralinkpreferences.h>
#include <core/processterminator.h>
#include <core/urllauncher.h>
#include <mainscreen/mainwidgetstate.h>

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

struct RecordingUrlLauncher : UrlLauncher {
    QList<QUrl> opened;
    void openUrl(const QUrl& url, std::function<void()> done) override {
        opened << url;
        done();
    }
};

struct RecordingAppLauncher : AppLauncher {
    bool mobile = false;
    int launches = 0;
    bool canLaunchApps() const override { return mobile; }
    void launch(App) override { ++launches; }
};

struct RecordingTerminator : ProcessTerminator {
    QList<int> exits;
    void exit(int code) override { exits << code; }
};

class MainWidgetFixture {
public:
    using Server = LoopbackMenuServer;

    static Timings fastTimings() {
        Timings t;
        t.reconnect = Timings::Ms(10);
        // Attempts are not awaited, so fast ticks count several per connect; only the tests
        // of the limit itself want to reach it.
        t.staticConnectAttempts = 100000;
        t.discoveryWait = Timings::Ms(50);
        t.keepAlive = Timings::Ms(60000); // keeps the keep-alive out of the recorded commands
        t.connectionChangeDelay = Timings::Ms(20);
        t.seekLimit = Timings::Ms(100);
        t.doubleBackPress = Timings::Ms(100);
        return t;
    }

    // Writes what a former run of the client left in the preferences.
    std::function<void(ChoralinkPreferences&)> storedBefore;
    // Changes the controller's options before it is made.
    std::function<void(MainWidgetState::Options&)> adjustOptions;

    explicit MainWidgetFixture(const QString& preferencesPath = {})
        : m_preferencesPath(preferencesPath.isEmpty() ? m_dir.filePath(QStringLiteral("prefs.ini"))
                                                      : preferencesPath) {}

    // Makes and starts the controller: fixed address 127.0.0.1 on the test server's port.
    void start() {
        create();
        state->start();
    }

    // Makes the controller without starting it: no preferences, no connection; its handlers
    // can be driven directly.
    void create() {
        {
            ChoralinkPreferences prefs(m_preferencesPath);
            prefs.setAutoIpLookup(false);
            prefs.setServerIp(QStringLiteral("127.0.0.1"));
            if (storedBefore) {
                storedBefore(prefs);
            }
        }
        MainWidgetState::Options options;
        options.preferencesPath = m_preferencesPath;
        options.timings = fastTimings();
        options.endpoints.menuServerPort = server.port();
        // A discovery run stays on loopback, on a port this fixture holds for it.
        options.endpoints.discoveryTarget = QStringLiteral("127.255.255.255");
        options.endpoints.discoveryTargetPort = discoveryPort.port();
        options.endpoints.discoveryPort = discoveryPort.port();
        options.urlLauncher = &urls;
        options.appLauncher = &apps;
        options.terminator = &terminator;
        if (adjustOptions) {
            adjustOptions(options);
        }
        state = std::make_unique<MainWidgetState>(options);
        QObject::connect(state->model(), &ChoralinkAppModel::onThemeChanged,
                         [this](ChoralinkAppTheme) { ++themeCalls; });
        QObject::connect(state.get(), &MainWidgetState::onLocaleChanged,
                         [this](const QLocale& locale) {
                             locales << locale;
                             state->setLocale(locale);
                         });
        QObject::connect(state.get(), &MainWidgetState::onUpdate, [this] { ++updates; });
    }

    // Starts, lets the server authorize the client and waits until the main screen shows.
    bool startConnected() {
        start();
        return server.acceptClient() &&
               QTest::qWaitFor([this] { return model().connected(); }, 5000);
    }

    ChoralinkAppModel& model() { return *state->model(); }
    const QString& preferencesPath() const { return m_preferencesPath; }

    // Every command the server received so far, after a marker line that shows that nothing
    // is still on its way.
    QStringList commands() {
        const QString marker = QStringLiteral("end-of-commands-marker");
        const qsizetype from = server.lines().size();
        model().sendAction(marker);
        if (!server.waitForLine(marker, from)) {
            return {QStringLiteral("marker not received")};
        }
        QStringList result = server.commands();
        result.removeAll(marker);
        return result;
    }

    // A publish that the controller has seen: waits for its console line.
    bool publishAndWait(const QString& window, const QList<Server::Entry>& entries, int popup = 0) {
        const qsizetype before = log.all().size();
        server.publish(window, entries, popup);
        return waitForPublish(window, entries.size(), before);
    }
    bool waitForPublish(const QString& window, qsizetype count, qsizetype logFrom) {
        const QString line = QStringLiteral("MainWidget: _onListChanged: ") +
                             QString::number(count) + QStringLiteral(" items for window: ") +
                             window;
        return QTest::qWaitFor([&] { return log.all().indexOf(line, logFrom) >= 0; }, 5000);
    }

    // Waits until the screen has shown a connection change reported after the log position
    // `logFrom`. A reconnection can follow a loss faster than the screen's delay, so the
    // model's flag alone may never be seen in between.
    bool waitForConnectionShown(bool connected, qsizetype logFrom) {
        const QString line = QStringLiteral("Connected state changed in widget: ") +
                             (connected ? QStringLiteral("true") : QStringLiteral("false"));
        return QTest::qWaitFor([&] { return log.all().indexOf(line, logFrom) >= 0; }, 5000);
    }

    // Forgets the commands sent so far (after a test's set-up sent some).
    void forgetCommands() {
        (void)commands();
        server.clearLines();
    }

    // Puts the screen in a state through its pieces, as the user or the server would.
    // The browse list at `path`: the favourites (their own path line) or the server's menus.
    void showPath(const QString& path, bool favorites) {
        MainNavigation* navigation = state->navigation();
        if (favorites) {
            if (!navigation->favoritesShown()) {
                navigation->showFavorites();
            }
            navigation->onFavoritePathInformation(path);
        } else {
            navigation->showServerList();
            navigation->onPathInformation(path);
        }
    }
    // A dialog open on the layer (the client's own "Send Action").
    void openDialog() { state->dialogLayer()->showSendAction(); }
    // The server's search prompt held, as after a tap on the "Search" entry.
    void holdSearchPrompt(const QString& action) {
        ChoralinkItemPtr prompt = makeChoralinkItem();
        prompt->setAction(action);
        state->search()->expectPrompt();
        state->search()->onPromptPublished({prompt});
    }

    // Waits until the controller has handled everything the server sent so far: an empty
    // devices window, published last, arrives after it.
    bool settle() { return publishAndWait(QStringLiteral("12"), {}); }

    ConsoleLog log;
    SharedUdpPort discoveryPort;
    Server server;
    RecordingUrlLauncher urls;
    RecordingAppLauncher apps;
    RecordingTerminator terminator;
    QList<QLocale> locales;
    int updates = 0;
    int themeCalls = 0;
    std::unique_ptr<MainWidgetState> state;

private:
    QTemporaryDir m_dir;
    QString m_preferencesPath;
};
