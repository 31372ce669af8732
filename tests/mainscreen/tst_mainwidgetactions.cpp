#include "mainwidgetfixture.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

// The main screen controller's handling of the user's actions: taps, popup requests, drawer and
// menu choices, the back button, the player and volume controls and the side screens.

namespace {

using Server = LoopbackMenuServer;
using Setup = std::function<void(MainWidgetFixture&)>;

// The console category of the main screen. Expected lines are compared character by character,
// including small differences in wording between handlers.
const char* const mainWidget = "choralink.mainwidget";

// Builds an item without a caption; tests that need one set it afterwards. State "1" is what the
// tests give to the active user's entry.
ChoralinkItemPtr item(ChoralinkItemType kind, const QString& action, const QString& state = {}) {
    ChoralinkItemPtr i = makeChoralinkItem();
    i->itemType = int(kind);
    i->setAction(action);
    i->setState(state);
    return i;
}

// A state of the screen, the back rule that applies there, and what the back press does.
struct BackCase {
    Setup setup;
    // The rule backRule() has to report before the press; the defaults of this struct describe a
    // handled press on the arrow that sends and closes nothing.
    MainNavigation::BackRule rule = MainNavigation::BackRule::ServerBack;
    // Passed to backInterceptor(): true for the screen's own arrow, false when the platform
    // carries on with its own handling.
    bool stopDefault = true;
    // The expected return value of backInterceptor(). It can be false even though the controller
    // acted, as in the device setup row.
    bool handled = true;
    QStringList commands;
    int closeTop = 0;
    int closeDrawer = 0;
    int quitMessages = 0;
    // Further checks after the press; left empty where the counts and commands say enough.
    Setup check;
};

} // namespace

using DrawerFlag = bool DrawerSections::*;

// The row types have to be metatypes for addColumn and QFETCH, and the macro is only valid outside
// the anonymous namespace that holds BackCase.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(BackCase)
Q_DECLARE_METATYPE(DrawerFlag)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestMainWidgetActions : public QObject {
    Q_OBJECT

private slots:
    void backRules_data();
    void backRules();
    void doublePressToQuit();
    void backArrowLogsAndHandles();
    void seekLimit();
    void valueChangesAreSentAtOnce_data();
    void valueChangesAreSentAtOnce();
    void browseTapsFadeOut_data();
    void browseTapsFadeOut();
    void streamingAppIsStartedOnPhonesOnly_data();
    void streamingAppIsStartedOnPhonesOnly();
    void popupRequests_data();
    void popupRequests();
    void userChoice();
    void choosingTheActiveUserKeepsTheSearch();
    void roomAndZoneChoices_data();
    void roomAndZoneChoices();
    void exitEntryEndsTheProcess();
    void configuratorOpensTheServersPage();
    void configuratorNeedsAConnection();
    void infoPages_data();
    void infoPages();
    void sendActionDialog();
    void sideScreensOpenOnce();
    void settingsCloseHandsTheAddressToTheConnection_data();
    void settingsCloseHandsTheAddressToTheConnection();
    void deviceSetupStartingTheServer();
    void playerTapExpandsAndCollapses();
    void playlistToggles();
    void mixerAndRocker();
    void drawerSections_data();
    void drawerSections();
};

void TestMainWidgetActions::backRules_data() {
    using Rule = MainNavigation::BackRule;
    QTest::addColumn<BackCase>("back");
    // A braced list cannot stand to the right of operator<<. The typed parameter lets the rows use
    // designated initialisers directly.
    const auto row = [](const char* name, BackCase back) {
        QTest::newRow(name) << back;
    };

    // The rows follow the order in which the rules are tried. Several of them set up two
    // situations at once, so that the result shows which one goes first.
    row("power-off menu left to the platform",
        {.setup = [](MainWidgetFixture& f) { f.state->playerBar()->openPowerOffMenu(); },
         .rule = Rule::LeftToPlatform,
         .handled = false});
    // A dialog is open as well. It has to stay visible, because the settings screen in front is
    // the platform's to close.
    row("settings screen left to the platform",
        {.setup =
             [](MainWidgetFixture& f) {
                 f.state->navigation()->startSettings();
                 f.openDialog();
             },
         .rule = Rule::LeftToPlatform,
         .handled = false,
         .check =
             [](MainWidgetFixture& f) {
                 QVERIFY(f.state->dialogLayer()->dialogVisible());
             }});
    // Dialog and menu are both open; one press takes the menu and leaves the dialog for the next
    // press.
    row("popup menu closes first",
        {.setup =
             [](MainWidgetFixture& f) {
                 f.openDialog();
                 f.model().publishWindow(
                     u"0"_qs, {item(ChoralinkItemType::Action, u"menu:user:#U1"_qs, u"1"_qs)});
                 f.state->menus()->openUsers();
             },
         .rule = Rule::HideMenu,
         .check =
             [](MainWidgetFixture& f) {
                 QVERIFY(!f.state->menus()->popupMenuVisible());
                 QVERIFY(f.state->dialogLayer()->dialogVisible());
             }});
    row("dialog closes", {.setup = [](MainWidgetFixture& f) { f.openDialog(); },
                          .rule = Rule::HideDialog,
                          .check =
                              [](MainWidgetFixture& f) {
                                  QVERIFY(!f.state->dialogLayer()->dialogVisible());
                              }});
    row("drawer closes", {.setup = [](MainWidgetFixture& f) { f.state->drawer()->setShown(true); },
                          .rule = Rule::CloseDrawer,
                          .closeDrawer = 1});
    // Room debug is open too, but the collapse comes first: closeTop stays 0, so the side screen
    // is not asked to close by the same press.
    row("expanded player collapses", {.setup =
                                          [](MainWidgetFixture& f) {
                                              f.state->playerBar()->setExpanded(true);
                                              f.state->navigation()->startRoomDebug();
                                          },
                                      .rule = Rule::CollapseOrClose,
                                      .check =
                                          [](MainWidgetFixture& f) {
                                              QVERIFY(!f.state->playerBar()->expanded());
                                          }});
    // With the arrow the platform does not act, so the controller emits the close request itself
    // and still returns false.
    row("device setup closed by the arrow",
        {.setup = [](MainWidgetFixture& f) { f.state->navigation()->startBleConnect(); },
         .rule = Rule::CollapseOrClose,
         .handled = false,
         .closeTop = 1});
    // The same rule as the row before, but the platform closes the screen here; a close request as
    // well would close one screen too many.
    row("room debug left to the platform's back",
        {.setup = [](MainWidgetFixture& f) { f.state->navigation()->startRoomDebug(); },
         .rule = Rule::CollapseOrClose,
         .stopDefault = false,
         .handled = false});
    // The path is Home, which without the search prompt would lead to the favourites, so the
    // search has to be looked at earlier.
    row("search closes", {.setup =
                              [](MainWidgetFixture& f) {
                                  f.holdSearchPrompt(u"src:search:"_qs);
                                  f.showPath(u"Home"_qs, false);
                              },
                          .rule = Rule::ClearSearch,
                          .check =
                              [](MainWidgetFixture& f) {
                                  QVERIFY(!f.state->search()->searchItem());
                              }});
    row("top of the favourites",
        {.setup = [](MainWidgetFixture& f) { f.showPath(u"My Favorites"_qs, true); },
         .rule = Rule::AskToQuit,
         .quitMessages = 1,
         .check =
             [](MainWidgetFixture& f) {
                 QVERIFY(f.state->navigation()->shouldQuit());
             }});
    // The title arrives in the server's language, so the German name has to count as the top as
    // well.
    row("top of the favourites in German",
        {.setup = [](MainWidgetFixture& f) { f.showPath(u"Meine Favoriten"_qs, true); },
         .rule = Rule::AskToQuit,
         .quitMessages = 1});
    row("not connected", {.setup = [](MainWidgetFixture& f) { f.model().setLinkState(false, {}); },
                          .rule = Rule::AskToQuit,
                          .quitMessages = 1});
    // The same title as in the quit rows, but with the browser in view: the title alone is not
    // enough to ask about quitting.
    row("favourites title while the browser shows",
        {.setup = [](MainWidgetFixture& f) { f.showPath(u"My Favorites"_qs, false); },
         .rule = Rule::ServerBack,
         .commands = {u"menu:back"_qs}});
    // The stored marker #U12 becomes #Y12 and goes into two commands, once at the end and once at
    // the front. The path changes to the favourites and a pending popup request is dropped.
    row("home goes to the favourites",
        {.setup =
             [](MainWidgetFixture& f) {
                 f.showPath(u"Home"_qs, false);
                 f.state->dialogLayer()->requestPopup({});
                 f.model().preferences()->setUserMarker(u"#U12"_qs);
             },
         .rule = Rule::OpenFavorites,
         .commands = {u"menu:browse:#Y12"_qs, u"#Y12:menu:browse"_qs},
         .check =
             [](MainWidgetFixture& f) {
                 QCOMPARE(f.state->navigation()->path(), u"My Favorites"_qs);
                 QVERIFY(f.state->navigation()->favoritesShown());
                 QVERIFY(!f.state->dialogLayer()->popUpRequested());
             }});
    // The replacement covers every #U in the marker, not just the first: #U1#U2 turns into #Y1#Y2.
    row("home with every user mark replaced",
        {.setup =
             [](MainWidgetFixture& f) {
                 f.showPath(u"Home"_qs, false);
                 f.model().preferences()->setUserMarker(u"#U1#U2"_qs);
             },
         .rule = Rule::OpenFavorites,
         .commands = {u"menu:browse:#Y1#Y2"_qs, u"#Y1#Y2:menu:browse"_qs}});
    // Without a stored marker there is nothing to build the commands from. None is sent and the
    // path stays, yet the view still changes to the favourites.
    row("home without a stored user",
        {.setup = [](MainWidgetFixture& f) { f.showPath(u"Home"_qs, false); },
         .rule = Rule::OpenFavorites,
         .check =
             [](MainWidgetFixture& f) {
                 QCOMPARE(f.state->navigation()->path(), u"Home"_qs);
                 QVERIFY(f.state->navigation()->favoritesShown());
             }});
    // The default of the rules: the server goes up one level, and a popup asked for earlier is
    // forgotten so that it cannot open on the new page.
    row("anywhere else one level back", {.setup =
                                             [](MainWidgetFixture& f) {
                                                 f.showPath(u"Radio"_qs, false);
                                                 f.state->dialogLayer()->requestPopup({});
                                             },
                                         .rule = Rule::ServerBack,
                                         .commands = {u"menu:back"_qs},
                                         .check =
                                             [](MainWidgetFixture& f) {
                                                 QVERIFY(!f.state->dialogLayer()->popUpRequested());
                                             }});
}

void TestMainWidgetActions::backRules() {
    QFETCH(BackCase, back);

    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    // Comes before the spies, since preparing a screen may emit the same signals that the press is
    // measured by.
    back.setup(f);
    QSignalSpy tops(f.state->navigation(), &MainNavigation::closeTopScreenRequested);
    QSignalSpy drawers(f.state->drawer(), &DrawerControl::closeRequested);
    QSignalSpy quits(f.state->navigation(), &MainNavigation::quitMessageRequested);

    // Read before the press, which changes the state that the rule is derived from.
    QCOMPARE(f.state->navigation()->backRule(), back.rule);
    QCOMPARE(f.state->navigation()->backInterceptor(back.stopDefault), back.handled);
    QCOMPARE(f.commands(), back.commands);
    QCOMPARE(tops.count(), back.closeTop);
    QCOMPARE(drawers.count(), back.closeDrawer);
    QCOMPARE(quits.count(), back.quitMessages);
    // One press never ends the process in these rows; that takes a second one, which
    // doublePressToQuit covers.
    QVERIFY(f.terminator.exits.isEmpty());
    if (back.check) {
        back.check(f);
    }
    // The line carries the argument as given, whatever rule was applied.
    QVERIFY(f.log.lines(mainWidget)
                .contains(u"MainWidget backInterceptor: stopDefaultButtonEvent:"_qs +
                          (back.stopDefault ? u"true"_qs : u"false"_qs)));
}

void TestMainWidgetActions::doublePressToQuit() {
    MainWidgetFixture f;
    f.create(); // never connected
    QSignalSpy quits(f.state->navigation(), &MainNavigation::quitMessageRequested);

    // Without a connection the rule is to ask before quitting, and the press counts as handled
    // even though the platform was not stopped.
    QVERIFY(f.state->navigation()->backInterceptor(false));
    QCOMPARE(quits.count(), 1);
    QCOMPARE(quits.at(0).at(0).toString(), u"Double tap to quit App"_qs);
    QCOMPARE(quits.at(0).at(1).toInt(), 1000);
    QVERIFY(f.log.lines(mainWidget).contains(u"should quit"_qs));

    // A second press within the period ends the process.
    QVERIFY(f.state->navigation()->backInterceptor(false));
    // The exit code is recorded and the test goes on. The message count stays at 1, so the second
    // press exits instead of showing it again.
    QCOMPARE(f.terminator.exits, QList<int>{0});
    QCOMPARE(quits.count(), 1);

    // After the period a press only shows the message again.
    QTRY_VERIFY(!f.state->navigation()->shouldQuit());
    QVERIFY(f.log.lines(mainWidget).contains(u"should quit false"_qs));
    QVERIFY(f.state->navigation()->backInterceptor(false));
    // One more message and no second exit: once the period is over the press counts as a first
    // one.
    QCOMPARE(quits.count(), 2);
    QCOMPARE(f.terminator.exits, QList<int>{0});
}

void TestMainWidgetActions::backArrowLogsAndHandles() {
    MainWidgetFixture f;
    f.create();
    f.state->navigation()->startBleConnect();
    QSignalSpy tops(f.state->navigation(), &MainNavigation::closeTopScreenRequested);
    f.state->navigation()->onBackTap();
    // The arrow stops the platform's handling, so the controller closes the screen itself.
    QCOMPARE(tops.count(), 1);
    // Takes the first two lines of the category, so opening the device setup must not have logged
    // anything there before.
    QCOMPARE(f.log.lines(mainWidget).mid(0, 2),
             (QStringList{u"MainWidget onBackTap:"_qs,
                          u"MainWidget backInterceptor: stopDefaultButtonEvent:true"_qs}));
}

void TestMainWidgetActions::seekLimit() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    const QString seek = u"player:#R1:seek:42"_qs;
    f.state->onActionTap(seek);
    f.state->onActionTap(seek);
    // The second tap fell into the block started by the first and was dropped, which is why one
    // command is sent for two taps.
    QCOMPARE(f.state->player()->seekBlocked(), 1);
    QCOMPARE(f.commands(), QStringList{seek});

    // The block ends by itself through the event loop, so the test polls instead of assuming a
    // delay.
    QTRY_COMPARE(f.state->player()->seekBlocked(), 0);
    f.state->onActionTap(seek);
    QCOMPARE(f.commands(), (QStringList{seek, seek}));
    // Three taps but two lines: a dropped seek does not write this one.
    QCOMPARE(f.log.lines(mainWidget).count(u"MainWidget: _onActionTap: "_qs + seek), 2);
}

void TestMainWidgetActions::valueChangesAreSentAtOnce_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("popupExpected");

    QTest::newRow("value") << u"room:#R1:set:bass:3"_qs << false;
    // Renaming makes the server answer with a popup, so the request flag has to be set along with
    // sending; a plain value such as the bass needs none.
    QTest::newRow("rename") << u"menu:entry:alias:set:7"_qs << true;
}

void TestMainWidgetActions::valueChangesAreSentAtOnce() {
    QFETCH(QString, action);
    QFETCH(bool, popupExpected);
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QSignalSpy fadeOuts(f.state.get(), &MainWidgetState::browserFadeOut);
    f.state->onActionTap(action);
    QCOMPARE(f.commands(), QStringList{action});
    QCOMPARE(f.state->dialogLayer()->popUpRequested(), popupExpected);
    QCOMPARE(f.log.lines(mainWidget).contains(u"_model.popUpRequested = true!"_qs), popupExpected);
    // The browser's content stays where it is when a value changes, unlike the taps in
    // browseTapsFadeOut.
    QCOMPARE(fadeOuts.count(), 0);
}

void TestMainWidgetActions::browseTapsFadeOut_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("fadeOut");
    QTest::addColumn<bool>("popupExpected");

    QTest::newRow("browse") << u"src:browse:radio"_qs << true << false;
    QTest::newRow("airable browser") << u"x:airable:select:browser:1"_qs << true << false;
    QTest::newRow("music browser") << u"x:music:select:browser:1"_qs << true << false;
    // This service and the next three may answer with a login window, so the tap also requests a
    // popup. Other airable services do not, as the "other service" row shows.
    QTest::newRow("napster") << u"src:browse:airable.napster"_qs << true << true;
    // Has a further part after the service's name, so the action cannot be matched as a whole
    // string.
    QTest::newRow("deezer") << u"src:browse:airable.deezer:x"_qs << true << true;
    QTest::newRow("tidal") << u"src:browse:airable.tidal"_qs << true << true;
    QTest::newRow("qobuz") << u"src:browse:airable.qobuz"_qs << true << true;
    QTest::newRow("other service") << u"src:browse:airable.radio"_qs << true << false;
    // Playing leaves the current page on screen, so there is no fade although the action begins
    // with "src:" too.
    QTest::newRow("play a stream") << u"src:stream:42"_qs << false << false;
}

void TestMainWidgetActions::browseTapsFadeOut() {
    QFETCH(QString, action);
    QFETCH(bool, fadeOut);
    QFETCH(bool, popupExpected);
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QSignalSpy fadeOuts(f.state.get(), &MainWidgetState::browserFadeOut);
    f.state->onActionTap(action);
    QCOMPARE(fadeOuts.count(), fadeOut ? 1 : 0);
    QCOMPARE(f.state->dialogLayer()->popUpRequested(), popupExpected);
    QCOMPARE(f.commands(), QStringList{action});
    QVERIFY(f.log.lines(mainWidget).contains(u"MainWidget _onActionTap: "_qs + action));
    // The two spaces before the 2 belong to the logged text; the comparison fails without them.
    QCOMPARE(f.log.lines(mainWidget).contains(u"_model.popUpRequested = true  2"_qs),
             popupExpected);
}

void TestMainWidgetActions::streamingAppIsStartedOnPhonesOnly_data() {
    QTest::addColumn<bool>("mobile");
    QTest::newRow("phone") << true;
    QTest::newRow("desktop") << false;
}

void TestMainWidgetActions::streamingAppIsStartedOnPhonesOnly() {
    QFETCH(bool, mobile);
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    // Set after connecting and before the tap, so the platform has to be looked up at the time of
    // the tap.
    f.apps.mobile = mobile;
    f.state->onActionTap(u"player:intent:spotify"_qs);
    QCOMPARE(f.apps.launches, mobile ? 1 : 0);
    QCOMPARE(f.log.lines(mainWidget).contains(u"Start spotify app"_qs), mobile);
    // The server is told on every platform.
    QCOMPARE(f.commands(), QStringList{u"player:intent:spotify"_qs});
}

void TestMainWidgetActions::popupRequests_data() {
    QTest::addColumn<QString>("popupAction");
    QTest::addColumn<QString>("consoleLine");

    QTest::newRow("alarm") << u"room:#R1:popup:alarm"_qs << u"_model.alarmRequested = true"_qs;
    QTest::newRow("bluetooth") << u"room:#R1:bluetooth:scan"_qs
                               << u"_model.bluetoothRequested = true"_qs;
    // Neither alarm nor bluetooth occurs in the action, which leaves the general popup request.
    QTest::newRow("other") << u"entry:3:popup"_qs << u"_model.popUpRequested = true"_qs;
}

void TestMainWidgetActions::popupRequests() {
    QFETCH(QString, popupAction);
    QFETCH(QString, consoleLine);
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    f.state->onPopUpTap(popupAction);
    const QStringList lines = f.log.lines(mainWidget);
    // Looks up the tap's own line first and takes two from there, so lines from the start of the
    // connection do not matter but nothing may come between these two.
    QCOMPARE(lines.mid(lines.indexOf(u"MainWidget: onPopUpTap: "_qs + popupAction), 2),
             (QStringList{u"MainWidget: onPopUpTap: "_qs + popupAction, consoleLine}));
    // The expected flags are read off the row's console line, so exactly one of the three is true.
    // The match is case-sensitive: "popUp" is found in "_model.popUpRequested" but not in the
    // other two lines.
    QCOMPARE(f.state->dialogLayer()->alarmRequested(), consoleLine.contains(u"alarm"_qs));
    QCOMPARE(f.state->dialogLayer()->bluetoothRequested(), consoleLine.contains(u"bluetooth"_qs));
    QCOMPARE(f.state->dialogLayer()->popUpRequested(), consoleLine.contains(u"popUp"_qs));
    QVERIFY(!f.state->dialogLayer()->loginPending()); // no login dialog is open
    QCOMPARE(f.commands(), QStringList{popupAction});
}

void TestMainWidgetActions::userChoice() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    ChoralinkAppModel& m = f.model();
    // #U1 is the active user, so choosing #U2 further down is a real change.
    m.publishWindow(u"0"_qs, {item(ChoralinkItemType::Action, u"menu:user:#U1"_qs, u"1"_qs),
                              item(ChoralinkItemType::Action, u"menu:user:#U2"_qs)});
    m.publishWindow(u"1"_qs, {item(ChoralinkItemType::Action, u"menu:room:#R1"_qs)});
    m.preferences()->setUserMarker(u"#U1"_qs);
    m.preferences()->setDefaultRoomZone(u"#U1"_qs, u"#R1"_qs);
    // Handed to the screen's state directly; with a stored default for #U1 in this list, the
    // restored flag is set and can then be seen to be reset.
    f.state->onListChanged(u"1"_qs, m.window(u"1"_qs)); // the default room is restored
    QVERIFY(f.state->defaults().defaultRoomZoneRestored());
    ChoralinkItemPtr searchEntry = item(ChoralinkItemType::Action, u"x:search"_qs);
    searchEntry->setCaption(u"Search"_qs);
    f.state->search()->onBrowserPublished({searchEntry});
    f.holdSearchPrompt(u"x:search:"_qs);
    f.state->search()->submit(u"abba"_qs);
    QVERIFY(f.state->search()->searchActive());
    f.showPath(u"Radio"_qs, false);
    // Restoring the room and the search have sent commands of their own; they are dropped so that
    // the choice is compared alone.
    f.forgetCommands();
    QSignalSpy fadeOuts(f.state.get(), &MainWidgetState::browserFadeOut);

    f.state->onDrawerItemTap(u"menu:user:#U2"_qs);
    QVERIFY(!f.state->search()->searchEntry());
    QVERIFY(!f.state->search()->searchActive());
    // The default room belongs to a user. Clearing this flag lets the new user's room be restored
    // when the rooms are next published.
    QVERIFY(!f.state->defaults().defaultRoomZoneRestored());
    QVERIFY(f.state->navigation()->favoritesShown());
    QCOMPARE(fadeOuts.count(), 1);
    QCOMPARE(m.preferences()->userMarker(), std::optional<QString>(u"#U2"_qs));
    const QStringList lines = f.log.lines(mainWidget);
    // Three lines in a row: the change is noticed before the new default user is saved.
    QCOMPARE(lines.mid(lines.indexOf(u"MainWidget: onDrawerItemTap: menu:user:#U2"_qs), 3),
             (QStringList{u"MainWidget: onDrawerItemTap: menu:user:#U2"_qs, u"User change!"_qs,
                          u"save default user: #U2"_qs}));
    QCOMPARE(f.commands(), QStringList{u"menu:user:#U2"_qs});
}

void TestMainWidgetActions::choosingTheActiveUserKeepsTheSearch() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    ChoralinkAppModel& m = f.model();
    m.publishWindow(u"0"_qs, {item(ChoralinkItemType::Action, u"menu:user:#U1"_qs, u"1"_qs)});
    m.publishWindow(u"1"_qs, {item(ChoralinkItemType::Action, u"menu:room:#R1"_qs)});
    // The stored user differs from the active one on purpose. Choosing #U1 still does not count as
    // a change, so the choice is compared with the active entry and not with this marker.
    m.preferences()->setUserMarker(u"#U9"_qs);
    f.model().preferences()->setDefaultRoomZone(u"#U9"_qs, u"#R1"_qs);
    f.state->onListChanged(u"1"_qs, m.window(u"1"_qs)); // the default room is restored
    QVERIFY(f.state->defaults().defaultRoomZoneRestored());
    ChoralinkItemPtr searchEntry = item(ChoralinkItemType::Action, u"x:search"_qs);
    searchEntry->setCaption(u"Search"_qs);
    f.state->search()->onBrowserPublished({searchEntry});
    f.holdSearchPrompt(u"x:search:"_qs);
    f.state->search()->submit(u"abba"_qs);
    QVERIFY(f.state->search()->searchActive());
    f.forgetCommands();

    f.state->onDrawerItemTap(u"menu:user:#U1"_qs);
    QVERIFY(f.state->search()->searchEntry());
    QVERIFY(f.state->search()->searchActive());
    // Nothing that belongs to the user is reset: entry, running search and restored room all
    // survive.
    QVERIFY(f.state->defaults().defaultRoomZoneRestored());
    QVERIFY(!f.log.lines(mainWidget).contains(u"User change!"_qs));
    // Stored and sent again all the same.
    QCOMPARE(m.preferences()->userMarker(), std::optional<QString>(u"#U1"_qs));
    QCOMPARE(f.commands(), QStringList{u"menu:user:#U1"_qs});
}

void TestMainWidgetActions::roomAndZoneChoices_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("consoleLine");

    // What is stored is the id without "menu:room:", and it is kept per user; the command is sent
    // with the full action.
    QTest::newRow("room") << u"menu:room:#R0123456789abc"_qs << u"#R0123456789abc"_qs
                          << u"save default room: #R0123456789abc for user #U1"_qs;
    QTest::newRow("zone") << u"menu:zone:#Z4"_qs << u"#Z4"_qs
                          << u"save default zone action: #Z4 for user #U1"_qs;
}

void TestMainWidgetActions::roomAndZoneChoices() {
    QFETCH(QString, id);
    QFETCH(QString, stored);
    QFETCH(QString, consoleLine);
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    ChoralinkAppModel& m = f.model();
    // The active user is the second entry, so the default must be stored for the one with state
    // "1" and not for the first in the list.
    m.publishWindow(u"0"_qs, {item(ChoralinkItemType::Action, u"menu:user:#U2"_qs),
                              item(ChoralinkItemType::Action, u"menu:user:#U1"_qs, u"1"_qs)});
    f.state->onDrawerItemTap(id);
    QCOMPARE(m.preferences()->defaultRoomZone(u"#U1"_qs), std::optional<QString>(stored));
    // A default for #U2 would mean that the wrong user had been picked.
    QCOMPARE(m.preferences()->defaultRoomZone(u"#U2"_qs), std::nullopt);
    QVERIFY(f.log.lines(mainWidget).contains(consoleLine));
    QCOMPARE(f.commands(), QStringList{id});
}

void TestMainWidgetActions::exitEntryEndsTheProcess() {
    MainWidgetFixture f;
    f.create();
    f.state->onDrawerItemTap(u"exit"_qs);
    QCOMPARE(f.terminator.exits, QList<int>{0});
    // Compares all lines of the category: the tap and the exit, with nothing logged before or
    // after them.
    QCOMPARE(f.log.lines(mainWidget),
             (QStringList{u"MainWidget: onDrawerItemTap: exit"_qs, u"Exit application"_qs}));
}

void TestMainWidgetActions::configuratorOpensTheServersPage() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    f.state->onDrawerItemTap(u"configurator"_qs);
    // The address is that of the connected server, here the loopback one, with a fixed path added.
    QCOMPARE(f.urls.opened, QList<QUrl>{QUrl(u"http://127.0.0.1/configurator/index.html"_qs)});
    QVERIFY(f.log.lines(mainWidget)
                .contains(u"Url launched: http://127.0.0.1/configurator/index.html"_qs));
    QCOMPARE(f.commands(), QStringList{}); // nothing is sent for a drawer tool
}

void TestMainWidgetActions::configuratorNeedsAConnection() {
    MainWidgetFixture f;
    f.create();
    f.state->onDrawerItemTap(u"configurator"_qs);
    // Offline there is no server whose page could be opened, so the tap has no effect instead of
    // opening an incomplete address.
    QVERIFY(f.urls.opened.isEmpty());
}

void TestMainWidgetActions::infoPages_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("consoleLine");

    const QString site = u"https://www.tavik.com"_qs;
    // The news page logs a short line without the address, while the other pages log theirs; the
    // column keeps the two forms apart.
    QTest::newRow("news") << u"news"_qs << site + u"/en/tavik-news/"_qs << u"Url launched!"_qs;
    QTest::newRow("manuals") << u"news:manuals"_qs << site + u"/manuals"_qs
                             << u"Url launched: "_qs + site + u"/manuals"_qs;
    QTest::newRow("how-to") << u"news:howto"_qs << site + u"/how-to-videos"_qs
                            << u"Url launched: "_qs + site + u"/how-to-videos"_qs;
    QTest::newRow("faq") << u"news:faqs"_qs << site + u"/faq"_qs
                         << u"Url launched: "_qs + site + u"/faq"_qs;
    QTest::newRow("home page") << u"news:tavik"_qs << site << u"Url launched: "_qs + site;
    // This page lies under the product's own path, unlike the others, which hang directly off the
    // site's address.
    QTest::newRow("changelog") << u"news:changelog"_qs << site + u"/choralink3/changelog"_qs
                               << u"Url launched: "_qs + site + u"/choralink3/changelog"_qs;
}

void TestMainWidgetActions::infoPages() {
    QFETCH(QString, id);
    QFETCH(QString, url);
    QFETCH(QString, consoleLine);
    MainWidgetFixture f;
    f.create();
    f.state->onDrawerItemTap(id);
    QCOMPARE(f.urls.opened, QList<QUrl>{QUrl(url)});
    // The result is logged last, after the line for the tap itself.
    QCOMPARE(f.log.lines(mainWidget).last(), consoleLine);
}

void TestMainWidgetActions::sendActionDialog() {
    MainWidgetFixture f;
    f.create();
    // Text from an earlier dialog must not show up in a new one, so opening has to clear the
    // controller.
    f.state->dialogLayer()->popUpTextController()->setText(u"left over"_qs);
    f.state->onDrawerItemTap(u"action-server"_qs);
    QVERIFY(f.state->dialogLayer()->popUpActive());
    QVERIFY(f.state->dialogLayer()->dialogVisible());
    QVERIFY(f.state->dialogLayer()->popUpTextController()->text().isEmpty());
    // The client makes both entries itself, a caption and an edit field; no server is connected in
    // this test.
    QCOMPARE(f.state->dialogLayer()->popUpItems().size(), 2);
    QCOMPARE(f.state->dialogLayer()->popUpItems().at(0)->itemType, int(ChoralinkItemType::Caption));
    QCOMPARE(f.state->dialogLayer()->popUpItems().at(0)->caption(), u"Send Action"_qs);
    QCOMPARE(f.state->dialogLayer()->popUpItems().at(1)->itemType, int(ChoralinkItemType::Edit));

    // Not a second time while a popup is shown.
    const ChoralinkItemList shown = f.state->dialogLayer()->popUpItems();
    f.state->dialogLayer()->popUpTextController()->setText(u"typed"_qs);
    f.state->dialogLayer()->showSendAction();
    // The items are compared with the list saved before the second call, so rebuilding the dialog
    // would be noticed, and so would clearing what has been typed.
    QCOMPARE(f.state->dialogLayer()->popUpItems(), shown);
    QCOMPARE(f.state->dialogLayer()->popUpTextController()->text(), u"typed"_qs);

    // In German the caption follows the language.
    MainWidgetFixture g;
    g.create();
    g.state->setLocale(ChoralinkLocalizations::germanLocale());
    g.state->dialogLayer()->showSendAction();
    QCOMPARE(g.state->dialogLayer()->popUpItems().at(0)->caption(), u"Aktion senden"_qs);
}

void TestMainWidgetActions::sideScreensOpenOnce() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QSignalSpy settings(f.state->navigation(), &MainNavigation::settingsRequested);
    QSignalSpy debug(f.state->navigation(), &MainNavigation::roomDebugRequested);
    QSignalSpy ble(f.state->navigation(), &MainNavigation::bleConnectRequested);

    // The second round meets screens that are already marked active, so each signal is expected
    // once for two taps.
    for (int i = 0; i < 2; ++i) {
        f.state->onDrawerItemTap(u"settings"_qs);
        f.state->onDrawerItemTap(u"debug"_qs);
        f.state->onDrawerItemTap(u"ble-connect"_qs);
    }
    QCOMPARE(settings.count(), 1);
    QCOMPARE(debug.count(), 1);
    // Room debug is told which server to talk to; the address comes from the running connection.
    QCOMPARE(debug.at(0).at(0).toString(), u"127.0.0.1"_qs);
    QCOMPARE(ble.count(), 1);
    // The three flags are independent of each other, so all side screens can be marked active at
    // the same time.
    QVERIFY(f.state->navigation()->settingsActive() && f.state->navigation()->roomDebugActive() &&
            f.state->navigation()->bleConnectActive());

    // The screen has to report its closing. Until it does the flag stays set and further requests
    // are ignored.
    f.state->navigation()->roomDebugClosed();
    QVERIFY(!f.state->navigation()->roomDebugActive());
    f.state->navigation()->startRoomDebug();
    QCOMPARE(debug.count(), 2);
    // Side screens are a matter of the client alone, so the server must not hear of these taps.
    QCOMPARE(f.commands(), QStringList{});
}

void TestMainWidgetActions::settingsCloseHandsTheAddressToTheConnection_data() {
    QTest::addColumn<bool>("autoIp");
    QTest::addColumn<std::optional<QString>>("expected");
    // With the lookup switched on the connection must have no fixed address, even though one is
    // entered in the settings.
    QTest::newRow("lookup") << true << std::optional<QString>();
    QTest::newRow("fixed address") << false << std::optional<QString>(u"127.0.0.2"_qs);
}

void TestMainWidgetActions::settingsCloseHandsTheAddressToTheConnection() {
    QFETCH(bool, autoIp);
    QFETCH(std::optional<QString>, expected);
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    f.state->navigation()->startSettings();
    // Both values change while the settings are open and are handed over by settingsClosed(); the
    // order in which they are set does not matter for the result.
    f.model().setAutoIpLookup(autoIp);
    f.model().setServerIp(u"127.0.0.2"_qs);
    f.state->navigation()->settingsClosed();
    QVERIFY(!f.state->navigation()->settingsActive());
    QCOMPARE(f.model().connection()->staticServerIp(), expected);
}

void TestMainWidgetActions::deviceSetupStartingTheServer() {
    MainWidgetFixture f;
    f.create();
    ChoralinkAppModel& m = f.model();
    // Cleared first, so that a busy state seen later can only come from the result of the device
    // setup.
    m.setBusy(false);
    f.showPath(u"Radio"_qs, false);
    f.state->navigation()->startBleConnect();
    // A plain success just ends the screen; neither busy nor the path may change.
    f.state->navigation()->bleConnectClosed(u"success"_qs);
    QVERIFY(!f.state->navigation()->bleConnectActive());
    QVERIFY(!m.busy());
    QCOMPARE(f.state->navigation()->path(), u"Radio"_qs);

    f.state->navigation()->startBleConnect();
    // This result says that a server is starting, so the main screen shows itself as busy and
    // replaces the path with a message until there is something to browse.
    f.state->navigation()->bleConnectClosed(u"success-server"_qs);
    QVERIFY(!f.state->navigation()->bleConnectActive());
    QVERIFY(m.busy());
    QCOMPARE(f.state->navigation()->path(), u"Starting Choralink server.."_qs);
}

void TestMainWidgetActions::playerTapExpandsAndCollapses() {
    MainWidgetFixture f;
    f.create();
    f.holdSearchPrompt(u"x:search:"_qs);
    // Together with the next three calls this sets every pending request, so that the tap can be
    // seen to clear all of them.
    f.state->search()->expectPrompt();
    f.state->dialogLayer()->requestPopup({});
    f.state->dialogLayer()->popUpTap(u"x:popup:alarm"_qs);
    f.state->dialogLayer()->popUpTap(u"x:bluetooth"_qs);
    f.state->search()->text()->setText(u"abba"_qs);

    f.state->playerBar()->nowPlayingTap(); // as the player panel does
    QVERIFY(f.state->playerBar()->expanded());
    QVERIFY(!f.state->dialogLayer()->popUpRequested() &&
            !f.state->dialogLayer()->bluetoothRequested() &&
            !f.state->dialogLayer()->alarmRequested() && !f.state->search()->searchRequested());
    // The search is closed along with the requests: the prompt is gone and the typed text with it.
    QVERIFY(!f.state->search()->searchItem());
    QVERIFY(f.state->search()->text()->text().isEmpty());

    // The second tap goes through the back handling with stopDefault false, as the logged line
    // shows, so collapsing has one path for the tap and the back button.
    f.state->playerBar()->nowPlayingTap();
    QVERIFY(!f.state->playerBar()->expanded());
    QVERIFY(f.log.lines(mainWidget)
                .contains(u"MainWidget backInterceptor: stopDefaultButtonEvent:false"_qs));
}

void TestMainWidgetActions::playlistToggles() {
    MainWidgetFixture f;
    f.create();
    QSignalSpy changes(f.state->playerBar(), &ChoralinkPlayerState::changed);
    f.state->player()->onPlaylistTap();
    QVERIFY(f.state->playerBar()->playlistExpanded());
    f.state->player()->onPlaylistTap();
    QVERIFY(!f.state->playerBar()->playlistExpanded());
    // One signal per tap, whether the playlist opens or closes.
    QCOMPARE(changes.count(), 2);
}

void TestMainWidgetActions::mixerAndRocker() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    // The slider supplies both the action that the volume commands are built from and the old
    // value, 30, that the log mentions.
    QVERIFY(f.publishAndWait(u"2"_qs, {Server::slider(u"room:#R1:volume:"_qs, 30),
                                       Server::button(u"room:#R1:mute"_qs, u"Mute"_qs)}));
    f.state->player()->onMixerChanged(40);
    f.state->player()->onRockerChanged(true);
    f.state->player()->onRockerChanged(false);
    // Each command is the slider's action with an ending: "set:40" for the mixer, "plus" for true
    // and "minus" for false from the rocker.
    QCOMPARE(f.commands(), (QStringList{u"room:#R1:volume:set:40"_qs, u"room:#R1:volume:plus"_qs,
                                        u"room:#R1:volume:minus"_qs}));
    QVERIFY(f.log.lines(mainWidget).contains(u"MainWidget: onMixerChanged: 40 : volume: 30"_qs));
    QVERIFY(f.log.lines(mainWidget).contains(u"MainWidget: _onRockerChanged: true"_qs));
}

void TestMainWidgetActions::drawerSections_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<DrawerFlag>("flag");
    QTest::addColumn<QString>("consoleLine");

    using S = DrawerSections;
    // The section's name is the key that the handler goes by; the member pointer tells the test
    // which flag must follow it.
    QTest::newRow("users") << u"Users"_qs << DrawerFlag(&S::usersCollapsed)
                           << u"MainWidget onDrawerUserCollapsed: false"_qs;
    QTest::newRow("rooms") << u"Rooms"_qs << DrawerFlag(&S::roomsCollapsed)
                           << u"MainWidget onDrawerRoomCollapsed: false"_qs;
    QTest::newRow("zones") << u"Zones"_qs << DrawerFlag(&S::zonesCollapsed)
                           << u"MainWidget onDrawerZoneCollapsed: false"_qs;
    QTest::newRow("tools") << u"Tools"_qs << DrawerFlag(&S::toolsCollapsed)
                           << u"MainWidget onDrawerToolsCollapsed: false"_qs;
    // Name and flag differ here: the section called Info is kept in newsCollapsed.
    QTest::newRow("news") << u"Info"_qs << DrawerFlag(&S::newsCollapsed)
                          << u"MainWidget _onDrawerNewsCollapsed: false"_qs;
    QTest::newRow("devices") << u"Devices"_qs << DrawerFlag(&S::devicesCollapsed)
                             << u"MainWidget _onDrawerDevicesCollapsed: false"_qs;
}

void TestMainWidgetActions::drawerSections() {
    QFETCH(QString, section);
    QFETCH(DrawerFlag, flag);
    QFETCH(QString, consoleLine);
    MainWidgetFixture f;
    f.create();
    ChoralinkDrawerState* drawer = f.state->drawer()->state();
    // All sections start collapsed, so the first request has to be the expanding one to show a
    // change.
    QVERIFY(drawer->sections().*flag);
    // The section's header asks, the main screen's handler decides and writes its line.
    emit drawer->sectionCollapseRequested(section, false);
    QVERIFY(!(drawer->sections().*flag));
    // The only line of the category so far: creating the screen writes nothing there, and the
    // request writes one line.
    QCOMPARE(f.log.lines(mainWidget), QStringList{consoleLine});
    emit drawer->sectionCollapseRequested(section, true);
    QVERIFY(drawer->sections().*flag);
}

// No display is needed, since the view's part is played by spies and direct calls; the event loop
// is still there for the server and the timers.
QTEST_GUILESS_MAIN(TestMainWidgetActions)
#include "tst_mainwidgetactions.moc"
