/*
 * Drives NavigationState, a stack of screens over a MainNavigation, and checks that the two stay
 * in step. Requests enter through MainNavigation, the main screen's state or the stack itself, and
 * results are read from the stack's top, depth and signals and from MainNavigation's own flags.
 * Each test calls create() on its fixture first, because the NavigationState is built on the
 * navigation reached through the fixture's state. Exits land in the fixture's terminator as a list
 * of codes, so the program can be told to quit without ending the test.
 */
#include "../mainscreen/mainwidgetfixture.h"
#include <shell/navigationstate.h>

#include <QSignalSpy>
#include <QTest>

// Which screen is on top, and where back (Escape, the system Back key) leads from each.

using Screen = NavigationState::Screen;

namespace {

// One row of the side screen table: how the screen is opened, what the stack then has on top, and
// the MainNavigation flag that has to agree. It lets one test body serve the three screens.
struct SideScreen {
    std::function<void(MainNavigation&)> open;
    Screen screen;
    bool (MainNavigation::*active)() const;
};

} // namespace

// Test data columns store their values through Qt's meta-type system, so the struct has to be
// declared to it, outside the unnamed namespace.
Q_DECLARE_METATYPE(SideScreen)

class TestNavigationState : public QObject {
    Q_OBJECT

private slots:
    void backClosesTheSideScreen_data() {
        QTest::addColumn<SideScreen>("side");
        QTest::newRow("settings") << SideScreen{
            .open = [](MainNavigation& n) { n.startSettings(); },
            .screen = Screen::Settings,
            .active = &MainNavigation::settingsActive};
        QTest::newRow("speaker setup")
            << SideScreen{.open = [](MainNavigation& n) { n.startBleConnect(); },
                          .screen = Screen::SpeakerSetup,
                          .active = &MainNavigation::bleConnectActive};
        QTest::newRow("room diagnostics")
            << SideScreen{.open = [](MainNavigation& n) { n.startRoomDebug(); },
                          .screen = Screen::RoomDiagnostics,
                          .active = &MainNavigation::roomDebugActive};
    }

    void backClosesTheSideScreen() {
        QFETCH(SideScreen, side);
        MainWidgetFixture f;
        f.create();
        // The second argument says whether back may quit from the top, as backAtTheTop() shows.
        // These tests are about closing screens, so it is off.
        NavigationState navigation(*f.state->navigation(), false);
        QSignalSpy pushed(&navigation, &NavigationState::pushed);
        QSignalSpy popped(&navigation, &NavigationState::popped);

        side.open(*f.state->navigation());
        QCOMPARE(navigation.top(), side.screen);
        // The main screen counts as one, so an open side screen makes two.
        QCOMPARE(navigation.depth(), 2);
        QCOMPARE(pushed.size(), 1);
        // The outer parentheses are needed, because a call binds tighter than the ->* operator.
        QVERIFY((f.state->navigation()->*side.active)());
        // A second request while it is open pushes nothing.
        side.open(*f.state->navigation());
        QCOMPARE(navigation.depth(), 2);

        navigation.back();
        QCOMPARE(navigation.top(), Screen::Main);
        QCOMPARE(popped.size(), 1);
        QVERIFY(!(f.state->navigation()->*side.active)());
        // Back from the main screen no longer meets the side screen's rule.
        QVERIFY(f.state->navigation()->backRule() != MainNavigation::BackRule::CollapseOrClose);
    }

    void aSideScreenClosesWithItsResult() {
        MainWidgetFixture f;
        f.create();
        NavigationState navigation(*f.state->navigation(), false);
        f.state->navigation()->startBleConnect();
        // Cleared beforehand, so that the busy state checked below can only come from closing with
        // this result.
        f.model().setBusy(false);
        navigation.close(u"success-server"_qs);
        QCOMPARE(navigation.depth(), 1);
        QVERIFY(!f.state->navigation()->bleConnectActive());
        // The new device starts the menu server: the client waits for it.
        QVERIFY(f.model().busy());
        QCOMPARE(f.state->navigation()->path(), u"Starting Choralink server.."_qs);
    }

    void theControllerClosesTheTopScreen() {
        MainWidgetFixture f;
        f.create();
        NavigationState navigation(*f.state->navigation(), false);
        f.state->navigation()->startSettings();
        f.state->onConnectionChanged(false); // a lost link closes the settings
        // Awaited and not compared at once, which leaves room for the event loop to carry the
        // closing from the controller to the stack.
        QTRY_COMPARE(navigation.depth(), 1);
        QVERIFY(!f.state->navigation()->settingsActive());
    }

    void backAtTheTop_data() {
        QTest::addColumn<bool>("backMayQuit");
        // The number serves twice: as the messages after the first back and as the exits after the
        // second. The phone row expects one message and no exit, then one exit; the desktop row
        // expects zero for both.
        QTest::addColumn<int>("quitMessages");
        QTest::newRow("desktop: Escape does nothing") << false << 0;
        QTest::newRow("phone: the Back key asks to quit") << true << 1;
    }

    void backAtTheTop() {
        QFETCH(bool, backMayQuit);
        QFETCH(int, quitMessages);
        MainWidgetFixture f;
        f.create(); // not connected: the top, where back would quit
        NavigationState navigation(*f.state->navigation(), backMayQuit);
        QSignalSpy quits(f.state->navigation(), &MainNavigation::quitMessageRequested);
        navigation.back();
        QCOMPARE(quits.size(), quitMessages);
        QVERIFY(f.terminator.exits.isEmpty());
        navigation.back(); // within the double-press time
        QCOMPARE(f.terminator.exits.size(), quitMessages);
    }

    void backHidesTheLayersFirst() {
        MainWidgetFixture f;
        f.create();
        NavigationState navigation(*f.state->navigation(), false);
        f.state->onDrawerItemTap(u"action-server"_qs);
        QVERIFY(f.state->dialogLayer()->dialogVisible());
        navigation.back();
        QVERIFY(!f.state->dialogLayer()->dialogVisible());
        // Still one: the dialog is a layer of the main screen and not a screen on the stack, so
        // hiding it pops nothing.
        QCOMPARE(navigation.depth(), 1);
    }

    void quitEndsTheProgram() {
        MainWidgetFixture f;
        f.create();
        NavigationState navigation(*f.state->navigation(), false);
        navigation.quit();
        QCOMPARE(f.terminator.exits, QList<int>{0});
    }
};

QTEST_GUILESS_MAIN(TestNavigationState)
#include "tst_navigationstate.moc"
