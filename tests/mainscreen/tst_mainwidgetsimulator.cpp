/*
 * Runs a real MainWidgetState against a Simulator created for each test and checks both ends: the
 * model and state on the client side, and the commands the simulator logged. init() writes the
 * preferences file first, then makeController() points a controller at that same file, so it
 * starts with the loopback address. The file lives in m_dir, which belongs to the test object, so
 * values stored by one test are still there for the next.
 */
#include "../common/consolelog.h"
#include "../common/heldports.h"
#include "simulator.h"
#include <core/choralinkconnection.h>
#include <core/choralinkpreferences.h>
#include <mainscreen/mainwidgetstate.h>

#include <QTemporaryDir>
#include <QTest>

// The main screen controller against the simulated installation, in the same process over
// loopback: the client's and the simulator's protocol code check each other.
class TestMainWidgetSimulator : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test runs the slots in declaration order. This one must start without a stored user, so
    // it comes before the test that writes a user marker to the shared file.
    void firstConnectionSelectsAndStoresTheActiveUser();
    void backAtHomeOpensTheFavourites();

private:
    std::unique_ptr<MainWidgetState> makeController();

    QTemporaryDir m_dir;
    std::unique_ptr<Simulator> m_sim;
    SharedUdpPort m_discoveryPort;
};

void TestMainWidgetSimulator::init() {
    m_sim = std::make_unique<Simulator>(SimConfig::forTests());
    QString error;
    QVERIFY2(m_sim->start(&error), qPrintable(error));
    ChoralinkPreferences prefs(m_dir.filePath(u"prefs.ini"_qs));
    prefs.setAutoIpLookup(false);
    prefs.setServerIp(u"127.0.0.1"_qs);
}

void TestMainWidgetSimulator::cleanup() {
    // The controller is a local of the test function, so it is already destroyed when the
    // simulator goes.
    m_sim.reset();
}

std::unique_ptr<MainWidgetState> TestMainWidgetSimulator::makeController() {
    MainWidgetState::Options options;
    options.preferencesPath = m_dir.filePath(u"prefs.ini"_qs);
    options.timings.reconnect = Timings::Ms(10);
    options.timings.keepAlive = Timings::Ms(200);
    options.timings.connectionChangeDelay = Timings::Ms(10);
    options.timings.staticConnectAttempts = 100000;
    // The port is read from the running simulator, so init() must have succeeded first.
    options.endpoints.menuServerPort = m_sim->menuPort();
    // A discovery run stays on loopback, on a port the test holds for it.
    options.endpoints.discoveryTarget = u"127.255.255.255"_qs;
    options.endpoints.discoveryTargetPort = m_discoveryPort.port();
    options.endpoints.discoveryPort = m_discoveryPort.port();
    auto state = std::make_unique<MainWidgetState>(options);
    state->start();
    return state;
}

void TestMainWidgetSimulator::firstConnectionSelectsAndStoresTheActiveUser() {
    ConsoleLog log;
    const std::unique_ptr<MainWidgetState> state = makeController();
    ChoralinkAppModel& m = *state->model();
    QTRY_VERIFY_WITH_TIMEOUT(m.mainScreenVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m.window(u"0"_qs).isEmpty(), 10000);

    const QString activeAction = m.getActiveItem(u"0"_qs)->action();
    QVERIFY(activeAction.contains(u"#U"_qs));
    // Keeps everything from "#U" on: "menu:user:#U2" would give "#U2".
    const QString marker = activeAction.mid(activeAction.indexOf(u"#U"_qs));
    // Each retry builds a new preferences object, so the stored value is compared and not the
    // controller's own.
    QTRY_COMPARE(ChoralinkPreferences(m_dir.filePath(u"prefs.ini"_qs)).userMarker(),
                 std::optional<QString>(marker));
    // Selected once as the first default, and again as the stored one when the server shows
    // the users again.
    QTRY_VERIFY_WITH_TIMEOUT(state->defaults().defaultUserRestored(), 10000);
    QTRY_COMPARE(m_sim->commands().count(activeAction), 2);
    QVERIFY(log.lines("choralink.mainwidget")
                .contains(u"MainWidget: _onListChanged: use default user: "_qs + marker));
}

void TestMainWidgetSimulator::backAtHomeOpensTheFavourites() {
    {
        ChoralinkPreferences prefs(m_dir.filePath(u"prefs.ini"_qs));
        prefs.setUserMarker(u"#U1001"_qs);
    }
    const std::unique_ptr<MainWidgetState> state = makeController();
    ChoralinkAppModel& m = *state->model();
    QTRY_VERIFY_WITH_TIMEOUT(m.mainScreenVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(state->defaults().defaultUserRestored(), 10000);

    state->navigation()->showServerList();
    state->navigation()->onPathInformation(u"Home"_qs);
    // Drops the commands of the connection phase, so the first two entries below come from the
    // back step.
    m_sim->clearLogs();
    QVERIFY(state->navigation()->backInterceptor(true));
    QCOMPARE(state->navigation()->path(), u"My Favorites"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->commands().mid(0, 2),
                              (QStringList{u"menu:browse:#Y1001"_qs, u"#Y1001:menu:browse"_qs}),
                              10000);
    // The simulator answers with the user's favourites.
    QTRY_VERIFY_WITH_TIMEOUT(!m.window(u"11"_qs).isEmpty(), 10000);
}

QTEST_GUILESS_MAIN(TestMainWidgetSimulator)
#include "tst_mainwidgetsimulator.moc"
