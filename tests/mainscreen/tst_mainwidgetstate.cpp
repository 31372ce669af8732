/*
 * Drives MainWidgetState against a LoopbackMenuServer and checks the commands the server received,
 * the model, the stored preferences and the console lines. The usual path is to start connected,
 * publish a numbered window with publishAndWait() and compare right afterwards; other tests call
 * the controller's handlers directly, some of them without a connection. The window number decides
 * how a list is treated: 0 holds users, 1 rooms, 9 zones, 4 the browser list, 6 popups. Each test
 * builds its own fixture, and what has to be stored beforehand goes into storedBefore before the
 * start.
 */
#include "mainwidgetfixture.h"
#include <mainscreen/splashscreenstate.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The main screen controller's handling of server and connection events: default user, room
// and zone, the language switch, the dialog layer, transient messages, search and login, and
// the connection state.

namespace {

using Server = LoopbackMenuServer;
using Entries = QList<Server::Entry>;

// Log category that the console checks filter by.
const char* const mainWidget = "choralink.mainwidget";

// Builds a users entry for window 0: user("#U2", true) has the action "menu:user:#U2", the caption
// "User #U2" and the state "1", which marks the active user. Inactive users get a null state.
Server::Entry user(const QString& marker, bool active = false) {
    return Server::action(u"menu:user:"_qs + marker, u"User "_qs + marker,
                          active ? u"1"_qs : QString());
}

} // namespace

// A slot with a _data partner runs once per row. Each run creates a new fixture, so the commands
// and log lines of one row never count in another.
class TestMainWidgetState : public QObject {
    Q_OBJECT

private slots:
    void startUpRestoresPreferences();
    void firstConnectionStoresTheActiveUser();
    void storedUserIsRestoredOncePerConnection();
    void defaultRoomOrZone_data();
    void defaultRoomOrZone();
    void languageFromSettingsWindow_data();
    void languageFromSettingsWindow();
    void popupWindows_data();
    void popupWindows();
    void popupWithoutRequestStaysClosed();
    void editEntryStartsSelected();
    void groupDialogFromWindow7();
    void singleLineNoticeIsAToast_data();
    void singleLineNoticeIsAToast();
    void searchFlow();
    void loginPendingThenHome();
    void loginPendingEndsWithBrowserWindow();
    void repeatedConnectedIsOneChange();
    void repeatedLossIsHandledAgain();
    void lostConnectionClosesSideScreens();
    void connectionErrorWithFixedAddressPauses();
    void pathInformation_data();
    void pathInformation();
    void busyWithTheSameValueDoesNothing();
    void mixerWindowKeepsTheVolumeEntry();
    void scrollOnlyForBrowserLists();
    void preferencesSurviveARestart();
};

void TestMainWidgetState::startUpRestoresPreferences() {
    MainWidgetFixture f;
    f.storedBefore = [](ChoralinkPreferences& p) {
        p.setTheme(u"Blue"_qs);
    };
    // Only started, not yet connected: the checks up to acceptClient() show what is restored from
    // the preferences alone, before any server answers.
    f.start();
    ChoralinkAppModel& m = f.model();
    QVERIFY(!m.autoIpLookup());
    QCOMPARE(m.serverIp(), std::optional<QString>(u"127.0.0.1"_qs));
    // The start screen's field shows the stored address.
    SplashScreenState splash(*f.state, false);
    QCOMPARE(splash.serverIpTextController()->text(), u"127.0.0.1"_qs);
    // The stored theme name "Blue" results in the dark app theme.
    QCOMPARE(m.appTheme(), ChoralinkAppTheme::Dark);
    QVERIFY(m.preferences());
    QVERIFY(m.connection());
    QCOMPARE(m.connection()->staticServerIp(), std::optional<QString>(u"127.0.0.1"_qs));
    QVERIFY(f.log.lines(mainWidget).contains(u"restore autoip=false"_qs));
    QVERIFY(f.server.acceptClient());
    QTRY_VERIFY(m.mainScreenVisible());
    QVERIFY(!m.busy());
}

void TestMainWidgetState::firstConnectionStoresTheActiveUser() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    const Entries users = {user(u"#U1"_qs), user(u"#U2"_qs, true), user(u"#U3"_qs)};

    // Nothing is stored yet, so the active user is taken: #U2, although #U1 comes first in the
    // list.
    QVERIFY(f.publishAndWait(u"0"_qs, users));
    QCOMPARE(f.commands(), QStringList{u"menu:user:#U2"_qs});
    QCOMPARE(ChoralinkPreferences(f.preferencesPath()).userMarker(),
             std::optional<QString>(u"#U2"_qs));
    // Selecting and storing the active user does not count as a restore. The flag is set only when
    // a later publish matches the stored marker.
    QVERIFY(!f.state->defaults().defaultUserRestored());
    QVERIFY(
        f.log.lines(mainWidget).contains(u"MainWidget: _onListChanged: use default user: #U2"_qs));

    // The server answers with the users again: now the stored user is selected and restored.
    QVERIFY(f.publishAndWait(u"0"_qs, users));
    QCOMPARE(f.commands(), (QStringList{u"menu:user:#U2"_qs, u"menu:user:#U2"_qs}));
    QVERIFY(f.state->defaults().defaultUserRestored());
    QVERIFY(f.log.lines(mainWidget).contains(u"MainWidget: _onListChanged: default user: #U2"_qs));

    // The restored flag is now set, so a third publish of the same list leaves the count at two
    // commands.
    QVERIFY(f.publishAndWait(u"0"_qs, users));
    QCOMPARE(f.commands().size(), 2);
}

void TestMainWidgetState::storedUserIsRestoredOncePerConnection() {
    MainWidgetFixture f;
    f.storedBefore = [](ChoralinkPreferences& p) {
        p.setUserMarker(u"#U3"_qs);
    };
    QVERIFY(f.startConnected());
    // The stored marker wins over the server's state: #U1 is active, yet #U3 is selected.
    QVERIFY(f.publishAndWait(u"0"_qs, {user(u"#U1"_qs, true), user(u"#U3"_qs)}));
    QCOMPARE(f.commands(), QStringList{u"menu:user:#U3"_qs});
    QVERIFY(f.state->defaults().defaultUserRestored());

    // A new connection restores again.
    const qsizetype logFrom = f.log.all().size();
    // The log position was taken before this drop, so both waits below look only at lines written
    // since, not at those of the first connection.
    f.server.dropClient();
    QVERIFY(f.server.acceptClient());
    QVERIFY(f.waitForConnectionShown(false, logFrom));
    QVERIFY(f.waitForConnectionShown(true, logFrom));
    QVERIFY(f.model().connected());
    // The flag belongs to one connection. If it stayed set, the publish below would send no second
    // selection.
    QVERIFY(!f.state->defaults().defaultUserRestored());
    QVERIFY(f.publishAndWait(u"0"_qs, {user(u"#U1"_qs, true), user(u"#U3"_qs)}));
    QCOMPARE(f.commands(), (QStringList{u"menu:user:#U3"_qs, u"menu:user:#U3"_qs}));
}

void TestMainWidgetState::defaultRoomOrZone_data() {
    QTest::addColumn<QString>("stored"); // the default room or zone of the user #U1
    QTest::addColumn<QString>("window");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("room of the stored user")
        << u"#R2"_qs << u"1"_qs
        << Entries{Server::action(u"menu:room:#R1"_qs), Server::action(u"menu:room:#R2"_qs)}
        << QStringList{u"menu:room:#R2"_qs};
    // The direct-room entry comes first and carries the same marker, so a match on "#R2" alone
    // would pick the wrong entry.
    QTest::newRow("never the direct-room entry")
        << u"#R2"_qs << u"1"_qs
        << Entries{Server::button(u"menu:direct:#R2"_qs), Server::action(u"menu:room:#R2"_qs)}
        << QStringList{u"menu:room:#R2"_qs};
    QTest::newRow("only a direct-room entry matches")
        << u"#R2"_qs << u"1"_qs << Entries{Server::button(u"menu:direct:#R2"_qs)} << QStringList{};
    // Rooms and zones share one stored value per user; a "#Z" marker is looked for in window 9 in
    // the same way as a "#R" marker in window 1.
    QTest::newRow("zone stored for the user")
        << u"#Z5"_qs << u"9"_qs
        << Entries{Server::action(u"menu:zone:#Z4"_qs), Server::action(u"menu:zone:#Z5"_qs)}
        << QStringList{u"menu:zone:#Z5"_qs};
    QTest::newRow("another user's room is not taken")
        << u"#R2"_qs << u"1"_qs << Entries{Server::action(u"menu:room:#R7"_qs)} << QStringList{};
}

void TestMainWidgetState::defaultRoomOrZone() {
    QFETCH(QString, stored);
    QFETCH(QString, window);
    QFETCH(Entries, entries);
    QFETCH(QStringList, expected);

    MainWidgetFixture f;
    f.storedBefore = [stored](ChoralinkPreferences& p) {
        p.setUserMarker(u"#U1"_qs);
        p.setDefaultRoomZone(u"#U1"_qs, stored);
        // Gives #U2 the room #R7, so the row that offers only #R7 shows that the value is looked
        // up by the current user, #U1.
        p.setDefaultRoomZone(u"#U2"_qs, u"#R7"_qs);
    };
    QVERIFY(f.startConnected());
    // No users window is published here: the current user comes from the stored marker alone.
    QVERIFY(f.publishAndWait(window, entries));
    QCOMPARE(f.commands(), expected);
    // The flag follows the command: in rows without a matching entry nothing is sent and it stays
    // false.
    QCOMPARE(f.state->defaults().defaultRoomZoneRestored(), !expected.isEmpty());

    // Once restored, a new publish sends nothing more.
    QVERIFY(f.publishAndWait(window, entries));
    QCOMPARE(f.commands(), expected);
}

void TestMainWidgetState::languageFromSettingsWindow_data() {
    QTest::addColumn<Entries>("settings");
    QTest::addColumn<QStringList>("locales"); // locales asked for, in order
    QTest::addColumn<QString>("favorites");   // the favourites title afterwards

    const QString locale = u"srv:setting:locale:"_qs;
    // The last argument is the index into the semicolon-separated list: with "de_DE;en_US;" 0
    // selects de_DE and 1 selects en_US.
    QTest::newRow("german") << Entries{Server::choice(locale, u"de_DE;en_US;"_qs, 0)}
                            << QStringList{u"de_DE"_qs} << u"Meine Favoriten"_qs;
    QTest::newRow("english") << Entries{Server::choice(locale, u"de_DE;en_US;"_qs, 1)}
                             << QStringList{u"en_US"_qs} << u"My Favorites"_qs;
    // A language without a translation falls back to en_US, and the fallback is what is asked for,
    // not fr_FR.
    QTest::newRow("unknown language") << Entries{Server::choice(locale, u"fr_FR;"_qs, 0)}
                                      << QStringList{u"en_US"_qs} << u"My Favorites"_qs;
    // Index 4 in a list with one locale must not be used for a lookup; it ends in the same en_US
    // fallback.
    QTest::newRow("selected out of range") << Entries{Server::choice(locale, u"de_DE;"_qs, 4)}
                                           << QStringList{u"en_US"_qs} << u"My Favorites"_qs;
    // Without a locale entry no locale is asked for and the titles stay English.
    QTest::newRow("empty window") << Entries{} << QStringList{} << u"My Favorites"_qs;
}

void TestMainWidgetState::languageFromSettingsWindow() {
    QFETCH(Entries, settings);
    QFETCH(QStringList, locales);
    QFETCH(QString, favorites);

    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QVERIFY(f.publishAndWait(u"8"_qs, settings));
    QStringList asked;
    // std::as_const keeps the range-for from detaching the container.
    for (const QLocale& l : std::as_const(f.locales)) {
        asked << l.name();
    }
    QCOMPARE(asked, locales);
    QCOMPARE(f.updates, 1); // the root application is rebuilt in every case
    QCOMPARE(f.state->translate(u"My Favorites"), favorites);
    QCOMPARE(f.model().window(u"8"_qs).size(), settings.size());
}

// Each row pairs a request with the window that answers it and the console line written when the
// dialog opens.
void TestMainWidgetState::popupWindows_data() {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("consoleLine");

    QTest::newRow("timer") << u"room:#R1:popup:alarm"_qs << u"5"_qs << u"timer now"_qs;
    QTest::newRow("bluetooth") << u"room:#R1:bluetooth"_qs << u"10"_qs << u"bt now"_qs;
    QTest::newRow("popup") << u"entry:17:popup"_qs << u"6"_qs << u"popup now"_qs;
}

void TestMainWidgetState::popupWindows() {
    QFETCH(QString, request);
    QFETCH(QString, window);
    QFETCH(QString, consoleLine);

    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    f.state->onPopUpTap(request);
    // The tap sends the request as it is, but the dialog opens only when the matching window
    // arrives.
    QCOMPARE(f.commands(), QStringList{request});
    QVERIFY(!f.state->dialogLayer()->dialogVisible());

    const Entries entries = {Server::text(u"Title"_qs), Server::button(u"x:ok"_qs, u"OK"_qs)};
    QVERIFY(f.publishAndWait(window, entries));
    ChoralinkAppModel& m = f.model();
    QVERIFY(f.state->dialogLayer()->dialogVisible());
    QCOMPARE(f.state->dialogLayer()->popUpItems(), m.window(window));
    QCOMPARE(f.state->dialogLayer()->items()->count(), 2);
    QVERIFY(f.log.lines(mainWidget).contains(consoleLine));
    // The arriving window uses up the request, so none of the three flags may stay set. A leftover
    // flag would let a later, unrequested publish open a dialog.
    QVERIFY(!f.state->dialogLayer()->alarmRequested() &&
            !f.state->dialogLayer()->bluetoothRequested() &&
            !f.state->dialogLayer()->popUpRequested());
    // Exactly one kind of dialog is active, chosen by the window number: 5 for the timer, 10 for
    // bluetooth, 6 for the general popup.
    QCOMPARE(f.state->dialogLayer()->alarmActive(), window == u"5"_qs);
    QCOMPARE(f.state->dialogLayer()->bluetoothActive(), window == u"10"_qs);
    QCOMPARE(f.state->dialogLayer()->popUpActive(), window == u"6"_qs);

    // While the dialog is open, a new publish of its window flows into it.
    QVERIFY(f.publishAndWait(window, {Server::text(u"Changed"_qs)}));
    // The open dialog takes over the new list as a whole: the two old entries are gone and one is
    // left.
    QCOMPARE(f.state->dialogLayer()->popUpItems().size(), 1);
    QCOMPARE(f.state->dialogLayer()->popUpItems().first()->caption(), u"Changed"_qs);
}

void TestMainWidgetState::popupWithoutRequestStaysClosed() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    for (const QString& window : {u"5"_qs, u"6"_qs, u"10"_qs}) {
        // No request was made before these publishes, so the windows must not open a dialog. Two
        // entries each keep the one-line notice case out of this test.
        QVERIFY(f.publishAndWait(window, {Server::text(u"t"_qs), Server::text(u"u"_qs)}));
    }
    QVERIFY(!f.state->dialogLayer()->dialogVisible());
    QVERIFY(f.state->dialogLayer()->popUpItems().isEmpty());
}

void TestMainWidgetState::editEntryStartsSelected() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    // Fills all three fields with leftovers, so the checks below show that the edit entry replaces
    // the text and that the user name and password are emptied.
    f.state->dialogLayer()->popUpTextController()->setText(u"old"_qs);
    f.state->dialogLayer()->popUpUserNameController()->setText(u"old user"_qs);
    f.state->dialogLayer()->popUpPasswordController()->setText(u"old secret"_qs);
    f.state->onActionTap(u"entry:alias:set:17"_qs);
    // An "alias:set" action counts as a popup request even though it comes through onActionTap()
    // and not onPopUpTap(). Without the flag, window 6 would stay closed.
    QVERIFY(f.state->dialogLayer()->popUpRequested());
    QVERIFY(f.publishAndWait(
        u"6"_qs, {Server::text(u"Rename"_qs), Server::edit(u"entry:alias:17:"_qs, u"Kitchen"_qs)}));
    TextEntryState* text = f.state->dialogLayer()->popUpTextController();
    QCOMPARE(text->text(), u"Kitchen"_qs);
    QCOMPARE(text->selectionStart(), 0);
    // "Kitchen" has seven characters, so the selection from 0 to 7 covers the whole name.
    QCOMPARE(text->selectionEnd(), 7);
    QVERIFY(f.state->dialogLayer()->popUpPasswordController()->text().isEmpty());
    QVERIFY(f.state->dialogLayer()->popUpUserNameController()->text().isEmpty());
}

void TestMainWidgetState::groupDialogFromWindow7() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    // An empty group window opens nothing.
    f.state->onActionTap(u"user-volume"_qs);
    QVERIFY(!f.state->dialogLayer()->groupActive());

    QVERIFY(f.publishAndWait(u"7"_qs, {Server::slider(u"group:#U1:volume:"_qs, 40)}));
    QVERIFY(!f.state->dialogLayer()
                 ->dialogVisible()); // a publish of the group window opens nothing itself
    f.state->onActionTap(u"user-volume"_qs);
    QVERIFY(f.state->dialogLayer()->groupActive());
    QVERIFY(f.state->dialogLayer()->dialogVisible());
    // The dialog shows the entries of window 7 that the model already holds, so the tap needs no
    // answer from the server.
    QCOMPARE(f.state->dialogLayer()->popUpItems(), f.model().window(u"7"_qs));
    QVERIFY(f.log.lines(mainWidget).contains(u"groupRequested"_qs));
    // Nothing is sent for it.
    QCOMPARE(f.commands(), QStringList{});
}

// A toast needs both: popup kind 3 and exactly one line. The other two rows break one condition
// each and must open a dialog.
void TestMainWidgetState::singleLineNoticeIsAToast_data() {
    QTest::addColumn<int>("popup");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("toast");

    QTest::newRow("kind 3, one line") << 3 << Entries{Server::text(u"Saved"_qs)} << true;
    QTest::newRow("kind 3, two lines")
        << 3 << Entries{Server::text(u"Saved"_qs), Server::text(u"again"_qs)} << false;
    QTest::newRow("kind 1, one line") << 1 << Entries{Server::text(u"Saved"_qs)} << false;
}

void TestMainWidgetState::singleLineNoticeIsAToast() {
    QFETCH(int, popup);
    QFETCH(Entries, entries);
    QFETCH(bool, toast);

    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QSignalSpy toasts(f.state->dialogLayer(), &DialogLayerState::toastRequested);
    // The request comes first in every row, so a closed dialog can only be due to the toast rule
    // and not to a missing request.
    f.state->onPopUpTap(u"entry:1:popup"_qs);
    QVERIFY(f.publishAndWait(u"6"_qs, entries, popup));
    // The kind reaches the model in the toast case too, where no dialog opens.
    QCOMPARE(f.model().popup(), popup);
    QCOMPARE(f.state->dialogLayer()->dialogVisible(), !toast);
    QCOMPARE(f.state->dialogLayer()->popUpActive(), !toast);
    QCOMPARE(toasts.count(), toast ? 1 : 0);
    if (toast) {
        // The signal carries the caption of the single line and the number 2000.
        QCOMPARE(toasts.at(0).at(0).toString(), u"Saved"_qs);
        QCOMPARE(toasts.at(0).at(1).toInt(), 2000);
    }
}

void TestMainWidgetState::searchFlow() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    ChoralinkAppModel& m = f.model();
    QSignalSpy fadeOuts(f.state.get(), &MainWidgetState::browserFadeOut);

    // The browser list holds the "Search" entry.
    QVERIFY(f.publishAndWait(u"4"_qs, {Server::action(u"src:browse:radio"_qs, u"Radio"_qs),
                                       Server::action(u"src:browse:find"_qs, u"Search"_qs)}));
    // The entry is recognised by its caption "Search"; pathInformation() below sets nothing but
    // the caption and gets the same result.
    QVERIFY(f.state->search()->searchEntry());
    QCOMPARE(f.state->search()->searchEntry(), m.window(u"4"_qs).at(1));

    // Tapping it asks for the search prompt; the browser does not fade out for it.
    f.state->onActionTap(u"src:browse:find"_qs);
    QVERIFY(f.state->search()->searchRequested());
    QCOMPARE(fadeOuts.count(), 0);

    // The prompt arrives in the popup window: it becomes the search item, not a dialog.
    f.server.publish(u"6"_qs, {Server::action(u"browse:airable:search:"_qs, u"Search music"_qs)});
    // Waits for the search item itself, because the prompt never shows up as window 6 in the
    // model.
    QTRY_VERIFY(f.state->search()->searchItem());
    QCOMPARE(f.state->search()->searchItem()->action(), u"browse:airable:search:"_qs);
    QVERIFY(!f.state->search()->searchRequested());
    QVERIFY(f.state->search()->hasSearchPopUpEntry());
    QVERIFY(!f.state->dialogLayer()->dialogVisible());
    QVERIFY(m.window(u"6"_qs).isEmpty()); // the prompt is not stored as a window
    QVERIFY(
        f.log.lines(mainWidget)
            .contains(u"MainWidget: _onListChanged: got search item: browse:airable:search:"_qs));

    // Submitting sends the prompt's action with the text and the chosen filter; the results
    // replace the list. Blank text sends nothing.
    SearchControl& search = *f.state->search();
    search.submit(u"   "_qs);
    QCOMPARE(fadeOuts.count(), 0);
    // The blanks around the text are cut off and the first filter applies, so this sends
    // "browse:airable:search:abba:tracks".
    search.submit(u" abba "_qs);
    QVERIFY(f.state->search()->searchActive());
    QCOMPARE(fadeOuts.count(), 1);
    // Index 2 only changes the last part of the next command, from "tracks" to "artists". Setting
    // it sends nothing by itself.
    search.setFilterIndex(2);
    search.submit(u"abba"_qs);
    search.setFilterIndex(9); // no such filter: the choice stays
    QCOMPARE(search.filterIndex(), 2);

    // Back closes the search first.
    f.state->search()->text()->setText(u"abba"_qs);
    // Back is consumed by the search: it drops the prompt and the typed text, and no command goes
    // to the server.
    QVERIFY(f.state->navigation()->backInterceptor(true));
    QVERIFY(!f.state->search()->searchItem());
    QVERIFY(f.state->search()->text()->text().isEmpty());
    // Three commands in all: the tap on the entry and the two submits with text. The blank submit,
    // the filter changes and the back step add none.
    QCOMPARE(f.commands(),
             (QStringList{u"src:browse:find"_qs, u"browse:airable:search:abba:tracks"_qs,
                          u"browse:airable:search:abba:artists"_qs}));
    // Without the prompt nothing can be submitted.
    search.submit(u"abba"_qs);
    // The prompt supplies the start of the command, so with the prompt gone the list is the same
    // as before.
    QCOMPARE(f.commands(),
             (QStringList{u"src:browse:find"_qs, u"browse:airable:search:abba:tracks"_qs,
                          u"browse:airable:search:abba:artists"_qs}));
}

void TestMainWidgetState::loginPendingThenHome() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());

    // A streaming service that asks for a login.
    f.state->onActionTap(u"source:browse:airable.tidal"_qs);
    // Browsing a streaming service sets the popup request in advance, because the server may
    // answer with a login window. This lets window 6 open as a dialog.
    QVERIFY(f.state->dialogLayer()->popUpRequested());
    QVERIFY(f.publishAndWait(u"6"_qs, {Server::login(u"login:tidal:"_qs, u"Tidal login"_qs)}));
    QVERIFY(f.state->dialogLayer()->dialogVisible());

    // The dialog's answer carries the password: sent, but never on the console.
    const QString secret = u"s3cr3t-Pa55"_qs;
    f.state->onPopUpTap(u"login:tidal:alice:"_qs + secret);
    QVERIFY(f.state->dialogLayer()->loginPending());
    // The server gets the full command, so only the console output leaves the password out, not
    // what is sent.
    QVERIFY(f.server.waitForLine(u"login:tidal:alice:"_qs + secret));
    // The log line ends after its prefix: for a login the tapped command is not written at all.
    QVERIFY(f.log.lines(mainWidget).contains(u"MainWidget: onPopUpTap: "_qs));

    // The server confirms with a one-line notice: a toast, and the client goes home.
    QSignalSpy toasts(f.state->dialogLayer(), &DialogLayerState::toastRequested);
    // Kind 3 with a single line. While a login is pending, this notice also ends the wait and
    // makes the client send "menu:home" on its own.
    QVERIFY(f.publishAndWait(u"6"_qs, {Server::text(u"Login successful"_qs)}, 3));
    QCOMPARE(toasts.count(), 1);
    QVERIFY(!f.state->dialogLayer()->loginPending());
    QVERIFY(!f.state->dialogLayer()->dialogVisible());
    QCOMPARE(f.commands(), (QStringList{u"source:browse:airable.tidal"_qs,
                                        u"login:tidal:alice:"_qs + secret, u"menu:home"_qs}));
    // Searches the log without a category filter, so a line from another part of the client would
    // be found as well.
    QVERIFY(!f.log.anyContains(secret));
}

// The other way a login ends: instead of a notice, the server sends the browser list in window 4.
void TestMainWidgetState::loginPendingEndsWithBrowserWindow() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    f.state->onActionTap(u"src:browse:airable.qobuz"_qs); // may answer with a sign-in
    QVERIFY(f.publishAndWait(u"6"_qs, {Server::login(u"login:qobuz:"_qs, u"Login"_qs)}));
    f.state->onPopUpTap(u"login:qobuz:bob:pw"_qs);
    QVERIFY(f.state->dialogLayer()->loginPending());
    QVERIFY(f.publishAndWait(u"4"_qs, {Server::action(u"browse:x"_qs, u"Albums"_qs)}));
    // The list itself proves the login worked, so the pending flag is cleared and the success line
    // is written.
    QVERIFY(!f.state->dialogLayer()->loginPending());
    QVERIFY(f.log.lines(mainWidget).contains(u"finished login successfully"_qs));
    QVERIFY(!f.log.anyContains(u"bob:pw"_qs));
}

void TestMainWidgetState::repeatedConnectedIsOneChange() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    // startConnected() has already logged the first connection; without clearing, its lines would
    // count below.
    f.log.clear();
    // The state is connected already, so both calls are repeats: the handler logs each of them,
    // but no delayed update may follow.
    f.state->onConnectionChanged(true);
    f.state->onConnectionChanged(true);
    // A loss after them: its delayed update runs after any they would have started.
    f.state->onConnectionChanged(false);
    QTRY_COMPARE(f.log.lines(mainWidget).count(u"Connected state changed in widget: false"_qs), 1);
    QCOMPARE(f.log.lines(mainWidget).count(u"Connected state changed in widget: true"_qs), 0);
    QCOMPARE(f.log.lines(mainWidget).count(u"MainWidget onConnectionConnected: true"_qs), 2);
}

// The counterpart to the test above: a repeated true is ignored, while a repeated false runs the
// whole loss handling again, giving two delayed updates.
void TestMainWidgetState::repeatedLossIsHandledAgain() {
    MainWidgetFixture f;
    // Only creates the controller. The losses are reported by hand, so no real connection adds
    // lines of its own.
    f.create();
    f.state->onConnectionChanged(false);
    f.state->onConnectionChanged(false);
    QTRY_COMPARE(f.log.lines(mainWidget).count(u"Connected state changed in widget: false"_qs), 2);
    QCOMPARE(f.model().connectionErrorString(), u"Connect lost"_qs);
    QVERIFY(!f.model().mainScreenVisible());
    QVERIFY(f.model().busy());
}

void TestMainWidgetState::lostConnectionClosesSideScreens() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    ChoralinkAppModel& m = f.model();
    QSignalSpy closes(f.state->navigation(), &MainNavigation::closeTopScreenRequested);
    f.state->navigation()->startSettings();
    f.state->navigation()->startRoomDebug();
    f.showPath(u"Radio"_qs, false);
    // A menu, a timer dialog and the default user as they stand while connected.
    ChoralinkItemPtr user = makeChoralinkItem();
    // From here on the handlers are called directly, without the server. A publish of #U1 with the
    // same stored marker sets the restored flag that the loss has to clear.
    user->setAction(u"menu:user:#U1"_qs);
    user->setState(u"1"_qs);
    m.preferences()->setUserMarker(u"#U1"_qs);
    f.state->onListChanged(u"0"_qs, {user});
    f.state->menus()->openUsers();
    // The request has to come before window 5, since the timer window opens nothing without it.
    f.state->dialogLayer()->popUpTap(u"x:popup:alarm"_qs);
    f.state->onListChanged(u"5"_qs, {makeChoralinkItem()});
    // Checks the starting point: if the menu or the dialog were not open, the closed checks after
    // the loss would prove nothing.
    QVERIFY(f.state->dialogLayer()->alarmActive() && f.state->menus()->popupMenuVisible());
    QVERIFY(f.state->defaults().defaultUserRestored());

    qsizetype logFrom = f.log.all().size();
    f.server.dropClient();
    QVERIFY(f.waitForConnectionShown(false, logFrom));
    // One close request per open side screen: settings and room debug.
    QCOMPARE(closes.count(), 2);
    QCOMPARE(m.connectionErrorString(), u"Connect lost"_qs);
    QVERIFY(!m.mainScreenVisible());
    // showPath() had left the favourites for the browser; the loss brings them back.
    QVERIFY(f.state->navigation()->favoritesShown());
    QVERIFY(!f.state->dialogLayer()->popUpActive() && !f.state->dialogLayer()->groupActive() &&
            !f.state->dialogLayer()->alarmActive() && !f.state->dialogLayer()->bluetoothActive() &&
            !f.state->menus()->popupMenuVisible());
    QVERIFY(!f.state->defaults().defaultUserRestored() &&
            !f.state->defaults().defaultRoomZoneRestored());

    // Without side screens a loss closes nothing.
    f.state->navigation()->settingsClosed();
    // Nothing in this test answers closeTopScreenRequested, so both screens are reported closed by
    // hand. Navigation would otherwise still count them as open.
    f.state->navigation()->roomDebugClosed();
    QVERIFY(f.server.acceptClient());
    QVERIFY(f.waitForConnectionShown(true, logFrom));
    QTRY_VERIFY(m.connectionErrorString().isEmpty());
    // The mark must move on. With the old one, the line of the first loss would satisfy the wait
    // below before the second loss is handled.
    logFrom = f.log.all().size();
    f.server.dropClient();
    QVERIFY(f.waitForConnectionShown(false, logFrom));
    // Still the two requests from the first loss.
    QCOMPARE(closes.count(), 2);
}

void TestMainWidgetState::connectionErrorWithFixedAddressPauses() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QSignalSpy splash(f.state.get(), &MainWidgetState::splashLogoAnimation);
    // Reported by hand while the socket is still open, so the pause is in place before the real
    // loss below.
    f.state->onConnectionError(u"Socket Error"_qs);
    QCOMPARE(f.model().connectionErrorString(), u"Socket Error"_qs);
    QCOMPARE(splash.count(), 1);
    QCOMPARE(splash.at(0).at(0).toBool(), false);
    QVERIFY(f.log.lines(mainWidget).contains(u"onConnectionError: Socket Error"_qs));
    // Paused: after a loss no new attempt is made.
    const int connections = f.server.connectionCount();
    f.server.dropClient();
    QTRY_VERIFY(!f.model().connected());
    // The timer is found by its object name, so renaming it in the connection makes this lookup
    // return null.
    const QTimer* reconnect = f.model().connection()->findChild<QTimer*>(u"reconnectTimer"_qs);
    QVERIFY(reconnect);
    // An idle timer shows that no attempt is planned. The unchanged connection count alone could
    // also mean that the attempt had not come yet.
    QVERIFY(!reconnect->isActive());
    QCOMPARE(f.server.connectionCount(), connections);
}

void TestMainWidgetState::pathInformation_data() {
    QTest::addColumn<bool>("favoritesShown");
    QTest::addColumn<bool>("hasFavoritePath");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expectedPath");
    QTest::addColumn<bool>("searchCleared");

    QTest::newRow("browser path") << false << false << u"Radio"_qs << u"Radio"_qs << false;
    // The caption "Home" clears the search entry and ends the active search; any deeper browser
    // path such as "Radio" keeps both.
    QTest::newRow("browser home") << false << false << u"Home"_qs << u"Home"_qs << true;
    // While the favourites are shown the browser's caption is ignored. Without a path of its own
    // the title falls back to "My Favorites", which counts as home and clears the search.
    QTest::newRow("favourites without a favourites path")
        << true << false << u"Radio"_qs << u"My Favorites"_qs << true;
    // A favourites path set earlier stays in place: "Jazz" is kept, "Radio" is dropped and the
    // search goes on.
    QTest::newRow("favourites path kept") << true << true << u"Radio"_qs << u"Jazz"_qs << false;
}

void TestMainWidgetState::pathInformation() {
    QFETCH(bool, favoritesShown);
    QFETCH(bool, hasFavoritePath);
    QFETCH(QString, caption);
    QFETCH(QString, expectedPath);
    QFETCH(bool, searchCleared);

    MainWidgetFixture f;
    f.create();
    if (!favoritesShown) {
        // A new controller shows the favourites, so only the browser rows have to switch.
        f.state->navigation()->showServerList();
    }
    if (hasFavoritePath) {
        f.state->navigation()->onFavoritePathInformation(u"Jazz"_qs);
    }
    // Sets up an active search: an entry with the caption "Search", a held prompt and a submitted
    // text. Without the prompt submit() would do nothing and the check for an active search would
    // fail.
    ChoralinkItemPtr searchEntry = makeChoralinkItem();
    searchEntry->setCaption(u"Search"_qs);
    f.state->search()->onBrowserPublished({searchEntry});
    f.holdSearchPrompt(u"x:search:"_qs);
    f.state->search()->submit(u"abba"_qs);
    QVERIFY(f.state->search()->searchActive());
    f.state->navigation()->onPathInformation(caption);
    QCOMPARE(f.state->navigation()->path(), expectedPath);
    // The entry and the active state are cleared together or not at all.
    QCOMPARE(!f.state->search()->searchEntry(), searchCleared);
    QCOMPARE(!f.state->search()->searchActive(), searchCleared);

    // The same caption again changes nothing and writes nothing.
    QSignalSpy changes(f.state->navigation(), &MainNavigation::browseChanged);
    f.state->navigation()->onPathInformation(f.state->navigation()->path());
    QCOMPARE(changes.count(), 0);
}

void TestMainWidgetState::busyWithTheSameValueDoesNothing() {
    MainWidgetFixture f;
    f.create();
    QSignalSpy changes(&f.model(), &ChoralinkAppModel::busyChanged);
    QSignalSpy logo(f.state.get(), &MainWidgetState::listLogoAnimation);
    f.log.clear();
    f.state->onBusyIndicator(true); // busy is true at the start
    QCOMPARE(changes.count(), 0);
    QCOMPARE(logo.count(), 0);
    QVERIFY(f.log.lines(mainWidget).isEmpty());
    // A real change gives one model signal, one logo animation and one console line.
    f.state->onBusyIndicator(false);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(logo.count(), 1);
    QCOMPARE(f.log.lines(mainWidget), QStringList{u"MainWidget: _onBusyIndicator: false"_qs});
}

void TestMainWidgetState::mixerWindowKeepsTheVolumeEntry() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QSignalSpy mixer(f.state.get(), &MainWidgetState::mixerUpdateRequested);
    QVERIFY(f.publishAndWait(u"2"_qs, {Server::slider(u"room:#R1:volume:"_qs, 30),
                                       Server::button(u"room:#R1:mute"_qs, u"Mute"_qs)}));
    QVERIFY(f.model().volumeItem());
    // The slider of window 2 becomes the model's volume item, with its position 30. The mute
    // button next to it is not taken.
    QCOMPARE(f.model().volumeItem()->pos, 30);
    QCOMPARE(mixer.count(), 1);
    // A publish of the rooms window asks for a mixer update as well, which makes two.
    QVERIFY(f.publishAndWait(u"1"_qs, {Server::action(u"menu:room:#R1"_qs)}));
    QCOMPARE(mixer.count(), 2);
}

void TestMainWidgetState::scrollOnlyForBrowserLists() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    QSignalSpy scrolls(f.state.get(), &MainWidgetState::browserScrollTo);
    f.server.publish(u"3"_qs, {Server::action(u"a"_qs), Server::action(u"b"_qs)}, 0, u"1"_qs);
    f.server.publish(u"11"_qs, {Server::action(u"a"_qs), Server::action(u"b"_qs)}, 0, u"1"_qs);
    f.server.publish(u"4"_qs, {Server::action(u"a"_qs), Server::action(u"b"_qs)}, 0, u"0"_qs);
    // The three publishes above do not wait one by one, so everything must have been handled
    // before the signals are counted.
    QVERIFY(f.settle());
    // Windows 11 and 4 ask for a scroll, window 3 does not, although it was published with a
    // position too. The order of the signals follows the order of the publishes.
    QCOMPARE(scrolls.count(), 2);
    QCOMPARE(scrolls.at(0), (QVariantList{1, true}));
    QCOMPARE(scrolls.at(1), (QVariantList{0, false}));
}

void TestMainWidgetState::preferencesSurviveARestart() {
    // The folder is owned by the test and not by a fixture, so the file outlives the first
    // controller.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs.ini"_qs);
    {
        MainWidgetFixture f(path);
        QVERIFY(f.startConnected());
        QVERIFY(f.publishAndWait(u"0"_qs, {user(u"#U1"_qs), user(u"#U4"_qs, true)}));
        // Tapping a room in the drawer sends the command and also stores #R9 as the default of the
        // current user, #U4.
        f.state->onDrawerItemTap(u"menu:room:#R9"_qs);
        QCOMPARE(f.commands(), (QStringList{u"menu:user:#U4"_qs, u"menu:room:#R9"_qs}));
        // The first controller is shut down before the file is read back and used by a second one.
        f.state->dispose();
    }
    {
        const ChoralinkPreferences stored(path);
        QCOMPARE(stored.userMarker(), std::optional<QString>(u"#U4"_qs));
        QCOMPARE(stored.defaultRoomZone(u"#U4"_qs), std::optional<QString>(u"#R9"_qs));
    }
    // A new controller on the same file selects both again.
    MainWidgetFixture f(path);
    QVERIFY(f.startConnected());
    // Now #U1 is the active user and #R1 the active room. The stored #U4 and #R9 must win over
    // both, so selecting the active entries would fail the comparison.
    QVERIFY(f.publishAndWait(u"0"_qs, {user(u"#U1"_qs, true), user(u"#U4"_qs)}));
    QVERIFY(f.publishAndWait(u"1"_qs, {Server::action(u"menu:room:#R1"_qs, {}, u"1"_qs),
                                       Server::action(u"menu:room:#R9"_qs)}));
    QCOMPARE(f.commands(), (QStringList{u"menu:user:#U4"_qs, u"menu:room:#R9"_qs}));
}

QTEST_GUILESS_MAIN(TestMainWidgetState)
#include "tst_mainwidgetstate.moc"
