/*
 * Exercises the dialog layer, the popup menu and the drawer through the main screen's state, with
 * no view attached. A layer opens in two steps, a request and then the content of its window, and
 * closes in two steps, close() and then fadeEnded(), which the tests call in place of the view.
 * Tests that compare sent commands use a fixture connected to a loopback server; the others build
 * the state alone and put windows or link states in by hand. Rows carry small functions, so that
 * one test body can serve several dialogs or screen situations.
 */
#include "mainwidgetfixture.h"

#include <QSignalSpy>
#include <QTest>

// The main screen's layers over the page: the dialog layer and the user, room and zone menu.
// What each opens on, how it closes, and that closing forgets what was open, so that the next
// publish does not reopen it and the next request does.

namespace {

// Builds an item as it would arrive in a window. Caption and state may be left out and are then
// empty; the kind is converted because the item stores its type as a number.
ChoralinkItemPtr entry(ChoralinkItemType kind, const QString& action, const QString& caption = {},
                       const QString& state = {}) {
    ChoralinkItemPtr item = makeChoralinkItem();
    item->itemType = int(kind);
    item->setAction(action);
    item->setCaption(caption);
    item->setState(state);
    return item;
}

// What is on screen when the drawer's key is pressed, and what the key asks for.
struct DrawerKeyCase {
    // Run after the link is set up and before the spies are attached, so signals caused by the
    // preparation are not counted.
    std::function<void(MainWidgetFixture&)> setup;
    // Expected number of open requests; with closes also at its default of 0, a row that gives
    // nothing but a setup states that the key does nothing.
    int opens = 0;
    int closes = 0;
    // Whether the devices section is expanded after the key press, the opposite of the stored
    // devicesCollapsed flag.
    bool devicesOpen = false;
};

// How a dialog is asked for, which window brings it, and which active flag keeps it open.
struct DialogCase {
    // Empty when the request alone opens the dialog; the test then leaves out the publish and the
    // check for an unrequested one.
    QString window;
    std::function<void(MainWidgetState&)> request;
    // A pointer to a member function, because each dialog is kept open by its own flag or shares
    // popUpActive; the test calls it on the layer with the .* operator.
    bool (DialogLayerState::*active)() const;
};

} // namespace

// QTest needs both structs as metatypes for addColumn and QFETCH. The macro specialises a Qt
// template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(DialogCase)
Q_DECLARE_METATYPE(DrawerKeyCase)

class TestMainScreenLayers : public QObject {
    Q_OBJECT

private slots:
    void closingForgetsTheDialogAfterItsFade_data();
    void closingForgetsTheDialogAfterItsFade();
    void unansweredLoginDialogGoesHome();
    void connectionChangeForgetsTheDialog();
    void oneLineNoticeNeverShowsTheLayer();
    void clientDialogsShowAfterANotice();
    void menuWithdrawal_data();
    void menuWithdrawal();
    void closingTheMenuClearsItsRequestsAfterTheFade();
    void choosingFromTheMenuSelects();
    void drawerPresets_data();
    void drawerPresets();
    void drawerKey_data();
    void drawerKey();
    void menuCommandsAreNotChoices();
};

void TestMainScreenLayers::closingForgetsTheDialogAfterItsFade_data() {
    QTest::addColumn<DialogCase>("dialog");
    QTest::newRow("server popup") << DialogCase{
        .window = u"6"_qs,
        .request = [](MainWidgetState& s) { s.dialogLayer()->requestPopup(u"asked"_qs); },
        .active = &DialogLayerState::popUpActive};
    QTest::newRow("timer") << DialogCase{
        .window = u"5"_qs,
        .request = [](MainWidgetState& s) { s.onPopUpTap(u"room:#R1:popup:alarm"_qs); },
        .active = &DialogLayerState::alarmActive};
    QTest::newRow("bluetooth") << DialogCase{
        .window = u"10"_qs,
        .request = [](MainWidgetState& s) { s.onPopUpTap(u"room:#R1:bluetooth"_qs); },
        .active = &DialogLayerState::bluetoothActive};
    // The group dialog and the free-text dialog open from what the client has; no publish.
    QTest::newRow("group volume") << DialogCase{
        .window = {},
        .request = [](MainWidgetState& s) { s.onActionTap(u"user-volume"_qs); },
        .active = &DialogLayerState::groupActive};
    QTest::newRow("send action") << DialogCase{
        .window = {},
        .request = [](MainWidgetState& s) { s.onDrawerItemTap(u"action-server"_qs); },
        .active = &DialogLayerState::popUpActive};
}

void TestMainScreenLayers::closingForgetsTheDialogAfterItsFade() {
    QFETCH(DialogCase, dialog);
    MainWidgetFixture f;
    f.create();
    ChoralinkAppModel& m = f.model();
    DialogLayerState& layer = *f.state->dialogLayer();
    // In the model before any request is made: the group volume row has no window of its own to
    // publish afterwards.
    m.publishWindow(u"7"_qs, {entry(ChoralinkItemType::Slider, u"group:volume:"_qs)});
    // A caption with a button, unlike the single text entry that oneLineNoticeNeverShowsTheLayer
    // uses for a notice.
    const ChoralinkItemList items{entry(ChoralinkItemType::Caption, {}, u"Dialog"_qs),
                                  entry(ChoralinkItemType::Button, u"x:ok"_qs, u"OK"_qs)};
    // The order matters: the request comes first and the content second. The same content without
    // a new request must leave the layer closed, as the check after the fade shows.
    const auto open = [&] {
        dialog.request(*f.state);
        if (!dialog.window.isEmpty()) {
            f.state->onListChanged(dialog.window, items);
        }
    };

    open();
    QVERIFY(layer.shown());
    QVERIFY((layer.*dialog.active)());

    QSignalSpy closed(&layer, &DialogLayerState::closed);
    // First half of closing: the layer stops being shown, but its content stays active and
    // closed() is not yet emitted.
    layer.close();
    QVERIFY(!layer.shown());
    QVERIFY((layer.*dialog.active)()); // still drawn while it fades
    QCOMPARE(closed.size(), 0);
    // Second half, called by hand since no view runs a fade here. It clears the active flag and
    // emits closed() once.
    layer.fadeEnded();
    QVERIFY(!(layer.*dialog.active)());
    QVERIFY(!layer.open());
    QCOMPARE(closed.size(), 1);

    if (!dialog.window.isEmpty()) {
        // A later publish nobody asked for stays closed.
        f.state->onListChanged(dialog.window, items);
        QVERIFY(!layer.shown());
    }
    // The next request opens it again.
    open();
    QVERIFY(layer.shown());
    QVERIFY((layer.*dialog.active)());
}

void TestMainScreenLayers::unansweredLoginDialogGoesHome() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    // This tap also marks a popup as requested, which is what lets the login window that the
    // server sends next appear.
    f.state->onActionTap(u"src:browse:airable.napster"_qs);
    QVERIFY(
        f.publishAndWait(u"6"_qs, {LoopbackMenuServer::login(u"napster:login:"_qs, u"Login"_qs)}));
    QVERIFY(f.state->dialogLayer()->shown());
    // Closing without having answered the login sends menu:home. fadeEnded() is not called here,
    // so the command does not depend on the end of the fade.
    f.state->dialogLayer()->close();
    QCOMPARE(f.commands(), (QStringList{u"src:browse:airable.napster"_qs, u"menu:home"_qs}));
}

void TestMainScreenLayers::connectionChangeForgetsTheDialog() {
    MainWidgetFixture f;
    f.create();
    f.state->onDrawerItemTap(u"action-server"_qs);
    QVERIFY(f.state->dialogLayer()->shown());
    f.state->onConnectionChanged(false);
    // Polled, so the dialog may be dropped either at once or from the event loop; no call to
    // fadeEnded() is needed for it.
    QTRY_VERIFY(!f.state->dialogLayer()->popUpActive());
    QVERIFY(!f.state->dialogLayer()->dialogVisible());
    QVERIFY(!f.state->dialogLayer()->open());
}

void TestMainScreenLayers::oneLineNoticeNeverShowsTheLayer() {
    MainWidgetFixture f;
    f.create();
    QSignalSpy toasts(f.state->dialogLayer(), &DialogLayerState::toastRequested);
    // With the request in place, the layer staying hidden is due to the notice and not to nobody
    // having asked.
    f.state->dialogLayer()->requestPopup(u"asked"_qs);
    f.state->onPopup(3);
    f.state->onListChanged(u"6"_qs, {entry(ChoralinkItemType::Text, {}, u"Saved"_qs)});
    QVERIFY(!f.state->dialogLayer()->shown());
    // Not open either, so the notice leaves no dialog behind that would have to be closed. Its
    // caption goes out as the toast's first argument instead.
    QVERIFY(!f.state->dialogLayer()->open());
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().first().toString(), u"Saved"_qs);
}

void TestMainScreenLayers::clientDialogsShowAfterANotice() {
    // The server's last popup was a notice; the dialogs the client makes itself are not
    // notices and show.
    MainWidgetFixture f;
    f.create();
    // The group volume dialog at the end of this test draws on this window, so it has to be
    // published before the tap.
    f.model().publishWindow(u"7"_qs, {entry(ChoralinkItemType::Slider, u"group:volume:"_qs)});
    f.state->dialogLayer()->requestPopup(u"asked"_qs);
    f.state->onPopup(3);
    f.state->onListChanged(u"6"_qs, {entry(ChoralinkItemType::Text, {}, u"Saved"_qs)});
    QVERIFY(!f.state->dialogLayer()->shown());

    f.state->onDrawerItemTap(u"action-server"_qs);
    QVERIFY(f.state->dialogLayer()->shown());
    // Both halves of closing are run, so that the last shown() speaks for the group dialog and not
    // for a send-action dialog still on screen.
    f.state->dialogLayer()->close();
    f.state->dialogLayer()->fadeEnded();
    f.state->onActionTap(u"user-volume"_qs);
    QVERIFY(f.state->dialogLayer()->shown());
}

// Rows say which menu is asked for, whether the link is up, which windows have an entry
// beforehand, and which window is emptied once the menu is open. An empty string in that column
// means none is. Rows not shown at first have to end in the same withdrawn state as those that
// lose their entries later.
void TestMainScreenLayers::menuWithdrawal_data() {
    QTest::addColumn<bool>("usersMenu");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<QString>("emptiedWhileOpen");
    QTest::addColumn<bool>("shownAtFirst");

    QTest::newRow("users menu without users")
        << true << true << QStringList{} << QString() << false;
    QTest::newRow("users menu, users leave")
        << true << true << QStringList{u"0"_qs} << u"0"_qs << true;
    // The room window has an entry here, so it is the missing connection alone that keeps the menu
    // away.
    QTest::newRow("room menu offline")
        << false << false << QStringList{u"1"_qs} << QString() << false;
    QTest::newRow("room menu, rooms leave")
        << false << true << QStringList{u"1"_qs} << u"1"_qs << true;
    // No rooms are published, so openRoomsOrZones() has to fall back on the zones of window 9 to
    // show anything.
    QTest::newRow("zone menu, zones leave")
        << false << true << QStringList{u"9"_qs} << u"9"_qs << true;
}

void TestMainScreenLayers::menuWithdrawal() {
    QFETCH(bool, usersMenu);
    QFETCH(bool, connected);
    QFETCH(QStringList, filled);
    QFETCH(QString, emptiedWhileOpen);
    QFETCH(bool, shownAtFirst);
    MainWidgetFixture f;
    f.create();
    ChoralinkAppModel& m = f.model();
    m.setLinkState(connected, {});
    // as_const keeps the loop from detaching the fetched list, which a range-for over a non-const
    // Qt container may do.
    for (const QString& window : std::as_const(filled)) {
        m.publishWindow(window,
                        {entry(ChoralinkItemType::Action, u"menu:x:#R1"_qs, u"X"_qs, u"1"_qs)});
    }
    MenuLayerState& menus = *f.state->menus();
    if (usersMenu) {
        menus.openUsers();
    } else {
        menus.openRoomsOrZones();
    }
    QCOMPARE(menus.shown(), shownAtFirst);
    if (!emptiedWhileOpen.isEmpty()) {
        // An empty list is how the last user, room or zone leaves; the open menu has to react to
        // the publish itself, without another call.
        m.publishWindow(emptiedWhileOpen, {});
    }
    // Withdrawn: neither shown nor asked for, so the next request starts afresh.
    QVERIFY(!menus.shown());
    QVERIFY(!f.state->menus()->popupMenuVisible());
    // Both requests are checked whichever menu was opened, so a request left on the other one is
    // noticed too.
    QVERIFY(!f.state->menus()->userMenuRequested() && !f.state->menus()->roomZoneMenuRequested());
}

void TestMainScreenLayers::closingTheMenuClearsItsRequestsAfterTheFade() {
    MainWidgetFixture f;
    f.create();
    ChoralinkAppModel& m = f.model();
    // Without an entry in window 0 openUsers() would be withdrawn at once, as the first row of
    // menuWithdrawal shows.
    m.publishWindow(u"0"_qs,
                    {entry(ChoralinkItemType::Action, u"menu:user:#U1"_qs, u"Anna"_qs, u"1"_qs)});
    MenuLayerState& menus = *f.state->menus();
    menus.openUsers();
    QVERIFY(menus.shown());
    QCOMPARE(menus.window(), u"0"_qs);
    menus.close();
    QVERIFY(!menus.shown());
    QVERIFY(f.state->menus()->userMenuRequested()); // drawn while it fades
    // Until this call the request stays set; after it the menu can be asked for again, and it
    // opens from the entry still published.
    menus.fadeEnded();
    QVERIFY(!f.state->menus()->userMenuRequested());
    menus.openUsers();
    QVERIFY(menus.shown());
}

void TestMainScreenLayers::choosingFromTheMenuSelects() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QVERIFY(f.publishAndWait(
        u"1"_qs, {LoopbackMenuServer::action(u"menu:room:#R1"_qs, u"Kitchen"_qs, u"1"_qs),
                  LoopbackMenuServer::action(u"menu:room:#R2"_qs, u"Office"_qs)}));
    MenuLayerState& menus = *f.state->menus();
    menus.openRoomsOrZones();
    QCOMPARE(menus.window(), u"1"_qs);
    // Entries count from 0, so 1 is the second one, the office, and its action menu:room:#R2 is
    // sent.
    menus.choose(1);
    QVERIFY(menus.shown()); // stays for the server's answer
    QCOMPARE(f.commands(), QStringList{u"menu:room:#R2"_qs});
    // Out of range, or while hidden, nothing is chosen.
    menus.choose(7);
    // With two entries 0 and 1 are valid; 7 and -1 lie on either side and have to be ignored.
    menus.choose(-1);
    menus.close();
    // Entry 0 exists, so here it is the hidden menu alone that stops the choice.
    menus.choose(0);
    QCOMPARE(f.commands(), QStringList{u"menu:room:#R2"_qs});
}

void TestMainScreenLayers::drawerPresets_data() {
    using S = DrawerControl::Sections;
    QTest::addColumn<DrawerControl::Sections>("sections");
    // Collapsed flags of users, rooms, zones, news and devices afterwards. All start collapsed
    // but the rooms, which the test opens first, so that "as they are" shows it kept.
    QTest::addColumn<QList<int>>("collapsed");
    // The one preset that leaves the sections alone: the rooms stay open (0) because the test
    // opened them, and the others stay collapsed (1).
    QTest::newRow("as they are") << S::AsTheyAre << QList<int>{1, 0, 1, 1, 1};
    // Opening one group closes the others: the rooms go from 0 back to 1 and the devices go to 0.
    QTest::newRow("devices open") << S::DevicesOpen << QList<int>{1, 1, 1, 1, 0};
    QTest::newRow("users open") << S::UsersOpen << QList<int>{0, 1, 1, 1, 1};
    QTest::newRow("rooms and zones open") << S::RoomsAndZonesOpen << QList<int>{1, 0, 0, 1, 1};
}

void TestMainScreenLayers::drawerPresets() {
    QFETCH(DrawerControl::Sections, sections);
    QFETCH(QList<int>, collapsed);
    MainWidgetFixture f;
    f.create();
    DrawerControl& drawer = *f.state->drawer();
    // A copy of the sections; changing it has no effect until it is handed back with
    // setSections().
    DrawerSections open = drawer.state()->sections();
    open.roomsCollapsed = false;
    drawer.state()->setSections(open);
    QSignalSpy opened(&drawer, &DrawerControl::openRequested);
    drawer.open(sections);
    QCOMPARE(opened.size(), 1);
    // The flags become numbers in the order of the "collapsed" column, so one comparison covers
    // all five sections.
    const QList<int> actual{f.state->drawer()->state()->sections().usersCollapsed,
                            f.state->drawer()->state()->sections().roomsCollapsed,
                            f.state->drawer()->state()->sections().zonesCollapsed,
                            f.state->drawer()->state()->sections().newsCollapsed,
                            f.state->drawer()->state()->sections().devicesCollapsed};
    QCOMPARE(actual, collapsed);
}

void TestMainScreenLayers::drawerKey_data() {
    using F = MainWidgetFixture;
    QTest::addColumn<DrawerKeyCase>("c");
    QTest::newRow("main screen: opens as it is") << DrawerKeyCase{.setup = [](F&) {}, .opens = 1};
    QTest::newRow("an update waiting: opens on the devices")
        << DrawerKeyCase{.setup =
                             [](F& f) {
                                 auto device = makeChoralinkItem();
                                 device->setInfo(u"Success"_qs);
                                 f.model().publishWindow(u"12"_qs, {device});
                             },
                         .opens = 1,
                         .devicesOpen = true};
    // setShown(true) tells the control that the drawer is visible; the key then leads to a close
    // request instead of an open one.
    QTest::newRow("open: closes") << DrawerKeyCase{
        .setup = [](F& f) { f.state->drawer()->setShown(true); }, .closes = 1};
    // Takes back the link the test body has just set up, which puts the start screen in front.
    QTest::newRow("start screen: nothing") << DrawerKeyCase{.setup = [](F& f) {
        f.model().setLinkState(false, {});
    }};
    QTest::newRow("menu in front: nothing") << DrawerKeyCase{.setup = [](F& f) {
        f.model().publishWindow(
            u"0"_qs, {entry(ChoralinkItemType::Action, u"menu:user:#U1"_qs, u"U"_qs, u"1"_qs)});
        f.state->menus()->openUsers();
    }};
    QTest::newRow("dialog in front: nothing") << DrawerKeyCase{.setup = [](F& f) {
        f.openDialog();
    }};
    QTest::newRow("settings in front: nothing") << DrawerKeyCase{.setup = [](F& f) {
        f.state->navigation()->startSettings();
    }};
}

void TestMainScreenLayers::drawerKey() {
    QFETCH(DrawerKeyCase, c);
    MainWidgetFixture f;
    f.create();
    // Set before the row's setup, so that the main screen is in front unless the row itself puts
    // something else there.
    f.model().setLinkState(true, {});
    c.setup(f);
    DrawerControl& drawer = *f.state->drawer();
    QSignalSpy opened(&drawer, &DrawerControl::openRequested);
    QSignalSpy closed(&drawer, &DrawerControl::closeRequested);
    f.state->navigation()->toggleDrawer();
    QCOMPARE(opened.size(), c.opens);
    QCOMPARE(closed.size(), c.closes);
    QCOMPARE(!f.state->drawer()->state()->sections().devicesCollapsed, c.devicesOpen);
}

// The menu's power, reboot, direct-room and drop commands are sent as they are; only a chosen
// entry is a choice that the default user, room or zone follows.
void TestMainScreenLayers::menuCommandsAreNotChoices() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    using Server = LoopbackMenuServer;
    const QString kitchen = u"menu:room:#R0123456789ABA"_qs;
    Server::Entry anna = Server::action(u"menu:user:#U1"_qs, u"Anna"_qs, u"1"_qs);
    Server::Entry ben = Server::action(u"menu:user:#U2"_qs, u"Ben"_qs);
    // Ends in a colon because the index of the entry dropped on is appended when the command is
    // sent.
    anna.members[u"drag_action"_qs] = u"menu:user:drag:#U1:"_qs;
    ben.members[u"drag_action"_qs] = u"menu:user:drag:#U2:"_qs;
    Server::Entry room = Server::action(kitchen, u"Kitchen"_qs, u"1"_qs);
    room.members[u"icon_action"_qs] = kitchen + u":power"_qs;
    QVERIFY(f.publishAndWait(u"0"_qs, {anna, ben}));
    QVERIFY(f.publishAndWait(u"1"_qs, {room}));
    // The first connection makes the active user the default and selects it.
    QVERIFY(f.server.waitForLine(u"menu:user:#U1"_qs, 0));
    QVERIFY(f.model().preferences()->userMarker().has_value());
    // Removes what the start itself sent, so that commands() further down holds nothing but the
    // menu's own commands.
    f.server.clearLines();
    // Taken before the menu is used; the drop and the power command must leave both stored values
    // exactly as they are now.
    const std::optional<QString> userBefore = f.model().preferences()->userMarker();
    const std::optional<QString> roomBefore = f.model().preferences()->defaultRoomZone(u"#U1"_qs);

    MenuLayerState& menus = *f.state->menus();
    ChoralinkPopupMenuState& menu = *menus.menu();
    menus.openUsers();
    QVERIFY(menus.shown());
    // A user dropped on another: no change of user, nothing stored.
    menu.dragStarted(1);
    // The menu has to accept entry 0 as a target before the drop, as a view would ask while
    // dragging.
    QVERIFY(menu.dragEntered(0));
    menu.dropped(0);
    menu.dragEnded();
    // The users menu is closed and its fade finished before the rooms are asked for, so the same
    // menu object can take over window 1.
    menus.close();
    menus.fadeEnded();
    menus.openRoomsOrZones();
    QCOMPARE(menu.window(), u"1"_qs);
    menu.tapPower(0);
    QVERIFY(menus.shown()); // the menu stays for the next command
    // Ben is entry 1 and is dropped on entry 0: "menu:user:drag:#U2:" plus "0" gives the first
    // command. The power tap sends the room's icon_action unchanged, with nothing added.
    QCOMPARE(f.commands(), (QStringList{u"menu:user:drag:#U2:0"_qs, kitchen + u":power"_qs}));
    QVERIFY(!f.log.all().contains(u"User change!"_qs));
    QCOMPARE(f.model().preferences()->userMarker(), userBefore);
    QCOMPARE(f.model().preferences()->defaultRoomZone(u"#U1"_qs), roomBefore);

    // A choice is one: stored and sent; the menu stays to show the server's answer.
    menus.choose(0);
    QVERIFY(menus.shown());
    // The room is stored without its "menu:room:" prefix and under #U1, the user whose entry is
    // active.
    QCOMPARE(f.model().preferences()->defaultRoomZone(u"#U1"_qs),
             std::optional<QString>(u"#R0123456789ABA"_qs));
}

QTEST_GUILESS_MAIN(TestMainScreenLayers)
#include "tst_mainscreenlayers.moc"
