// The session boundary: a link lost in the middle of the busiest state of every piece of the
// main screen, and a new link made. Every piece is back at its start, and usable.
#include "mainwidgetfixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Server = LoopbackMenuServer;
const char* const mainWidget = "choralink.mainwidget";

} // namespace

class TestSessionBoundary : public QObject {
    Q_OBJECT

private slots:
    void everyPieceStartsAgainAfterALostLink();
    void signInIsForgottenWithTheLink();
    void laterDialogsAreNoSignIn_data();
    void laterDialogsAreNoSignIn();
};

void TestSessionBoundary::everyPieceStartsAgainAfterALostLink() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    MainWidgetState& s = *f.state;
    ChoralinkAppModel& m = f.model();

    // Each piece in the middle of something.
    QVERIFY(f.publishAndWait(u"0"_qs, {Server::action(u"menu:user:#U1"_qs, u"Anna"_qs)}));
    QVERIFY(f.publishAndWait(
        u"1"_qs, {Server::action(u"menu:room:#R1"_qs, u"Kitchen"_qs, u"1"_qs, u"power_green"_qs),
                  Server::action(u"menu:room:#R2"_qs, u"Office"_qs)}));
    QVERIFY(f.publishAndWait(u"2"_qs, {Server::slider(u"room:#R1:volume:"_qs, 30)}));
    s.menus()->openRoomsOrZones();
    s.menus()->menu()->dragStarted(1);
    s.drawer()->setShown(true);
    DrawerSections rooms = s.drawer()->state()->sections();
    rooms.roomsCollapsed = false;
    s.drawer()->state()->setSections(rooms);
    const int roomRow = s.drawer()->state()->rows()->rowNamed(u"drawerEntry-Rooms-1"_qs);
    QVERIFY(roomRow >= 0);
    s.drawer()->state()->dragStarted(roomRow);
    s.onActionTap(u"src:browse:airable.qobuz"_qs);
    QVERIFY(f.publishAndWait(u"6"_qs, {Server::login(u"login:qobuz:"_qs, u"Login"_qs)}));
    s.dialogLayer()->popUpTap(u"login:qobuz:bob:pw"_qs, true);
    s.dialogLayer()->popUpTap(u"room:#R1:popup:alarm"_qs);
    s.playerBar()->openPowerOffMenu();
    s.mixer()->sliderPressed();
    s.mixer()->sliderMoved(33);
    s.navigation()->startSettings();

    QVERIFY(s.menus()->shown() && s.menus()->menu()->draggedEntry() == 1);
    QVERIFY(s.drawer()->isOpen() && s.drawer()->state()->draggedRow() >= 0);
    QVERIFY(s.dialogLayer()->dialogVisible() && s.dialogLayer()->loginPending());
    QVERIFY(s.dialogLayer()->alarmRequested());
    QVERIFY(s.playerBar()->powerOffMenuOpen());
    QVERIFY(s.mixer()->dragging());

    QSignalSpy tops(s.navigation(), &MainNavigation::closeTopScreenRequested);
    qsizetype logFrom = f.log.all().size();
    f.server.dropClient();
    QVERIFY(f.waitForConnectionShown(false, logFrom));

    // Lost: everything the link carried is gone.
    QVERIFY(!s.menus()->popupMenuVisible() && !s.menus()->userMenuRequested() &&
            !s.menus()->roomZoneMenuRequested());
    QCOMPARE(s.menus()->menu()->draggedEntry(), -1);
    QVERIFY(!s.drawer()->isOpen());
    QCOMPARE(s.drawer()->state()->draggedRow(), -1);
    QVERIFY(!s.dialogLayer()->dialogVisible() && !s.dialogLayer()->open());
    QVERIFY(!s.dialogLayer()->popUpRequested() && !s.dialogLayer()->alarmRequested() &&
            !s.dialogLayer()->bluetoothRequested());
    QVERIFY(!s.dialogLayer()->loginPending());
    QVERIFY(!s.playerBar()->powerOffMenuOpen());
    QVERIFY(!s.mixer()->dragging());
    QCOMPARE(tops.count(), 1); // the settings screen needs the server
    s.navigation()->settingsClosed();
    QVERIFY(s.navigation()->favoritesShown());
    QVERIFY(!s.defaults().defaultUserRestored() && !s.defaults().defaultRoomZoneRestored());
    QCOMPARE(m.connectionErrorString(), u"Connect lost"_qs);

    // A new link: every piece works from its start.
    logFrom = f.log.all().size();
    QVERIFY(f.server.acceptClient());
    QVERIFY(f.waitForConnectionShown(true, logFrom));
    QVERIFY(f.publishAndWait(
        u"1"_qs, {Server::action(u"menu:room:#R1"_qs, u"Kitchen"_qs, u"1"_qs, u"power_green"_qs),
                  Server::action(u"menu:room:#R2"_qs, u"Office"_qs)}));
    s.menus()->openRoomsOrZones();
    QVERIFY(s.menus()->shown());
    s.menus()->menu()->dragStarted(0);
    QCOMPARE(s.menus()->menu()->draggedEntry(), 0);
    s.menus()->menu()->dragEnded();
    s.menus()->close();
    s.drawer()->setShown(true);
    QCOMPARE(s.navigation()->backRule(), MainNavigation::BackRule::CloseDrawer);
    s.drawer()->state()->dragStarted(roomRow);
    QVERIFY(s.drawer()->state()->draggedRow() >= 0);
    s.drawer()->state()->dragEnded();
    s.drawer()->setShown(false);
    s.onDrawerItemTap(u"action-server"_qs);
    QVERIFY(s.dialogLayer()->shown());
    s.dialogLayer()->close();
    s.dialogLayer()->fadeEnded();
    QVERIFY(!s.dialogLayer()->open());
    f.forgetCommands();
    QVERIFY(s.mixer()->setValue(31));
    QCOMPARE(f.commands(), (QStringList{u"room:#R1:volume:set:31"_qs}));
}

void TestSessionBoundary::signInIsForgottenWithTheLink() {
    // A sign-in answered just before the link dropped: its confirmation never comes on the new
    // link, and the next notice there does not send the client home.
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    f.state->onActionTap(u"src:browse:airable.qobuz"_qs);
    QVERIFY(f.publishAndWait(u"6"_qs, {Server::login(u"login:qobuz:"_qs, u"Login"_qs)}));
    f.state->dialogLayer()->popUpTap(u"login:qobuz:bob:pw"_qs, true);
    QVERIFY(f.state->dialogLayer()->loginPending());
    qsizetype logFrom = f.log.all().size();
    f.server.dropClient();
    QVERIFY(f.waitForConnectionShown(false, logFrom));
    logFrom = f.log.all().size();
    QVERIFY(f.server.acceptClient());
    QVERIFY(f.waitForConnectionShown(true, logFrom));
    QVERIFY(!f.state->dialogLayer()->loginPending());
    f.state->dialogLayer()->requestPopup(u"asked"_qs);
    QVERIFY(f.publishAndWait(u"6"_qs, {Server::text(u"Saved"_qs)}, 3));
    QVERIFY(!f.commands().contains(u"menu:home"_qs));
}

void TestSessionBoundary::laterDialogsAreNoSignIn_data() {
    QTest::addColumn<QString>("popupAction");
    QTest::addColumn<QString>("window");
    QTest::newRow("new timer") << u"room:#R1:popup:alarm"_qs << u"5"_qs;
    QTest::newRow("start pairing") << u"room:#R1:bluetooth"_qs << u"10"_qs;
    QTest::newRow("rename a room") << u"room:#R1:entry:alias:popup"_qs << u"6"_qs;
}

void TestSessionBoundary::laterDialogsAreNoSignIn() {
    // After one sign-in, the sign-in dialog stays stored as the last popup window; dialogs
    // opened later are no sign-in: their taps are written out and no notice sends them home.
    QFETCH(QString, popupAction);
    QFETCH(QString, window);
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    f.state->onActionTap(u"src:browse:airable.qobuz"_qs);
    QVERIFY(f.publishAndWait(u"6"_qs, {Server::login(u"login:qobuz:"_qs, u"Login"_qs)}));
    f.state->dialogLayer()->popUpTap(u"login:qobuz:bob:pw"_qs, true);
    // Signed in: the service's list arrives.
    QVERIFY(f.publishAndWait(u"4"_qs, {Server::action(u"browse:qobuz:albums"_qs, u"Albums"_qs)}));
    QVERIFY(!f.state->dialogLayer()->loginPending());
    f.state->dialogLayer()->close();
    f.state->dialogLayer()->fadeEnded();
    QVERIFY(!f.state->dialogLayer()->open());
    (void)f.commands();
    f.server.clearLines();

    f.state->onPopUpTap(popupAction);
    QVERIFY(f.log.lines(mainWidget).contains(u"MainWidget: onPopUpTap: "_qs + popupAction));
    QVERIFY(f.publishAndWait(
        window, {Server::text(u"Dialog"_qs), Server::button(u"room:#R1:ok"_qs, u"OK"_qs)}));
    QVERIFY(f.state->dialogLayer()->shown());
    // A tap in the new dialog is written out as it is, and nothing goes home.
    f.state->dialogLayer()->popUpTap(u"room:#R1:ok:popup"_qs);
    QVERIFY(f.log.lines(mainWidget).contains(u"MainWidget: onPopUpTap: room:#R1:ok:popup"_qs));
    QVERIFY(!f.state->dialogLayer()->loginPending());
    QVERIFY(f.publishAndWait(u"6"_qs, {Server::text(u"Done"_qs)}, 3));
    const QStringList commands = f.commands();
    QVERIFY(!commands.contains(u"menu:home"_qs));
    QVERIFY(commands.contains(u"room:#R1:ok:popup"_qs));
    QVERIFY(!f.log.anyContains(u"bob:pw"_qs));
}

QTEST_GUILESS_MAIN(TestSessionBoundary)
#include "tst_sessionboundary.moc"
