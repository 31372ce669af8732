/*
 * Drives the settings screen's state from both ends: a test publishes a settings window from the
 * loopback server, calls the state as the screen would, then compares the command lines the server
 * received, the preferences file and the state's own getters. Table-driven tests pair a _data
 * method, which fills the rows, with a slot that fetches one row per run. Every test slot builds
 * its own Fixture and has to get true from open() before it touches settings, because the state
 * object is created only there. The window helpers start from fullWindow() and change one entry,
 * so a test shows the effect of that entry alone.
 */
#include "settingsfixture.h"

#include <core/choralinkconnection.h>
#include <dialogs/dialogentry.h>

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace SettingsTest;

namespace {

// One input on the settings screen and what must reach the server for it.
struct RowCase {
    // Runs after open() has cleared the server's lines, so whatever is read afterwards was caused
    // by this input.
    std::function<void(AppSettingsState&)> input;
    // The complete list in sending order; an empty list asserts that nothing was sent.
    QStringList commands;
    // False by default, so a row that leaves it out still asserts that the notice stays hidden.
    bool notice = false;
};

// Which rows a settings window gives.
struct PresenceCase {
    QList<Entry> window;
    // Has to follow the order of kAllRows, because both lists are joined into text before they are
    // compared.
    QStringList shown;
};

// Each string is the name of a Qt property of AppSettingsState, which row() looks up at run time.
// The order here is also the order in which rowsPresentByItem collects the shown rows.
const QStringList kAllRows{
    QStringLiteral("language"),  QStringLiteral("lanLatency"),   QStringLiteral("wlanLatency"),
    QStringLiteral("multicast"), QStringLiteral("device"),       QStringLiteral("users"),
    QStringLiteral("zones"),     QStringLiteral("remoteAccess"), QStringLiteral("clientId"),
    QStringLiteral("bluetooth"), QStringLiteral("clientUpdate"), QStringLiteral("clearManifest"),
    QStringLiteral("clearWlan"), QStringLiteral("factoryReset")};

// Reads the row through the property system. An unknown property name or a property of another
// type gives null, which rowsPresentByItem checks for before it uses any row; the inputs of
// rowCommands dereference the result directly.
SettingsRow* row(AppSettingsState& s, const QString& name) {
    return s.property(name.toLatin1().constData()).value<SettingsRow*>();
}

// Compares with the action and with the caption, so that an entry without an action, such as the
// client ID caption, can be dropped too. A member that is absent reads as an empty string, so an
// empty argument would also remove every entry that lacks one of the two. A text that matches
// nothing gives the full window.
QList<Entry> without(const QString& actionOrCaption) {
    QList<Entry> window = fullWindow();
    window.removeIf([&](const Entry& e) {
        return e.members.value(QStringLiteral("action")).toString() == actionOrCaption ||
               e.members.value(QStringLiteral("caption")).toString() == actionOrCaption;
    });
    return window;
}

// Overwrites the matching entry in place, so its position in the window stays the same. An action
// that matches nothing gives the full window unchanged.
QList<Entry> replaced(const QString& action, const Entry& entry) {
    QList<Entry> window = fullWindow();
    for (Entry& e : window) {
        if (e.members.value(QStringLiteral("action")).toString() == action) {
            e = entry;
        }
    }
    return window;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the struct in a QVariant. The macro specialises a Qt
// template and therefore stands at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(RowCase)
Q_DECLARE_METATYPE(PresenceCase)

class TestAppSettingsState : public QObject {
    Q_OBJECT

private slots:
    void rowCommands_data();
    void rowCommands();
    void rowsPresentByItem_data();
    void rowsPresentByItem();
    void rowShowsServerValueOnlyAfterPublish();
    void applyNowSendsRestartAndNoticeEnds();
    void remoteAccessLoginSendsPasswordMarked();
    void remoteAccessOffAsksFirst_data();
    void remoteAccessOffAsksFirst();
    void addressStoredOnlyWhenValid();
    void lookupSwitchStoresAndReachesConnectionAtOnce();
    void serverFromOutsideTakenAsTyped_data();
    void serverFromOutsideTakenAsTyped();
    void desktopSwitchesStored_data();
    void desktopSwitchesStored();
    void themeStoredAndAnnounced();
    void openStartsClosed();
    void serverNoticeShownWhileOpen();
};

// Two ways of counting are expected: language, latencies and device send the option's index plus
// 1, users and zones send the index itself. Choosing index 0 thus gives "locale:1" for the
// language but "users:0" for the users. Mixing them up would select the neighbouring option on the
// server.
void TestAppSettingsState::rowCommands_data() {
    QTest::addColumn<RowCase>("c");
    // The inner lambda captures by value because it runs in rowCommands, after this method has
    // returned. The captured name pointer stays valid since the callers pass string literals.
    const auto choose = [](const char* name, int option) {
        return [=](AppSettingsState& s) {
            row(s, QString::fromLatin1(name))->choose(option);
        };
    };
    const auto toggle = [](const char* name, bool on) {
        return [=](AppSettingsState& s) {
            row(s, QString::fromLatin1(name))->toggle(on);
        };
    };
    const auto press = [](const char* name) {
        return [=](AppSettingsState& s) {
            row(s, QString::fromLatin1(name))->press();
        };
    };
    // The language shown is en_US (selected 1).
    QTest::newRow("language: another one, counted from 1")
        << RowCase{.input = choose("language", 0), .commands = {"menu:setting:locale:1"}};
    QTest::newRow("language: the one shown sends nothing")
        << RowCase{.input = choose("language", 1), .commands = {}};
    // Index 1 is already selected, yet 1 + 1 = 2 goes out: unlike language, device and users, this
    // row does not suppress the value on show.
    QTest::newRow("LAN latency: the one shown is sent again")
        << RowCase{.input = choose("lanLatency", 1), .commands = {"menu:setting:lan_latency:2"}};
    QTest::newRow("WiFi latency: counted from 1")
        << RowCase{.input = choose("wlanLatency", 2), .commands = {"menu:setting:wlan_latency:3"}};
    QTest::newRow("device: counted from 1")
        << RowCase{.input = choose("device", 1), .commands = {"menu:setting:device:2"}};
    QTest::newRow("device: the one shown sends nothing")
        << RowCase{.input = choose("device", 0), .commands = {}};
    // Users count from 0 (selected 1); a change needs a restart of the device.
    QTest::newRow("users: counted from 0, then the notice") << RowCase{
        .input = choose("users", 0), .commands = {"menu:setting:users:0"}, .notice = true};
    QTest::newRow("users: the last option") << RowCase{
        .input = choose("users", 2), .commands = {"menu:setting:users:2"}, .notice = true};
    QTest::newRow("users: the one shown sends nothing")
        << RowCase{.input = choose("users", 1), .commands = {}};
    QTest::newRow("zones: counted from 0") << RowCase{
        .input = choose("zones", 1), .commands = {"menu:setting:zones:1"}, .notice = true};
    // The window offers three user options, indices 0 to 2, so 3 is out of range: no command and
    // no notice either.
    QTest::newRow("users: an option that does not exist")
        << RowCase{.input = choose("users", 3), .commands = {}};
    QTest::newRow("multicast on") << RowCase{.input = toggle("multicast", true),
                                             .commands = {"menu:setting:multicast:on"}};
    QTest::newRow("bluetooth off")
        << RowCase{.input = toggle("bluetooth", false), .commands = {"menu:setting:ble:off"}};
    QTest::newRow("update on, then the notice")
        << RowCase{.input = toggle("clientUpdate", true),
                   .commands = {"menu:setting:client_update:on"},
                   .notice = true};
    // The window already has this switch off, and the command is still expected: the toggle is not
    // compared with the server's value.
    QTest::newRow("update off, then the notice")
        << RowCase{.input = toggle("clientUpdate", false),
                   .commands = {"menu:setting:client_update:off"},
                   .notice = true};
    // The switch opens the login dialog instead; a command follows only when the login is
    // submitted, as remoteAccessLoginSendsPasswordMarked shows.
    QTest::newRow("remote access on asks first: nothing sent")
        << RowCase{.input = toggle("remoteAccess", true), .commands = {}};
    QTest::newRow("clear manifest button")
        << RowCase{.input = press("clearManifest"), .commands = {"menu:debug:erase:eeprom"}};
    QTest::newRow("clear WLAN button")
        << RowCase{.input = press("clearWlan"), .commands = {"menu:debug:erase:wlan"}};
    QTest::newRow("factory reset button")
        << RowCase{.input = press("factoryReset"), .commands = {"menu:debug:factory:reset"}};
    QTest::newRow("client ID is text only") << RowCase{.input = press("clientId"), .commands = {}};
}

void TestAppSettingsState::rowCommands() {
    QFETCH(RowCase, c);
    Fixture f;
    QVERIFY(f.open());
    c.input(*f.settings);
    // Compares whole lists, so a surplus command fails the row just as a missing one does.
    QCOMPARE(f.commands(), c.commands);
    QCOMPARE(f.settings->noticeShown(), c.notice);
}

// A row needs more than its entry being in the window: a choice must also have options and a
// selected index that lies within them. Each case after the first takes away one of these
// conditions and expects exactly that one row to vanish, apart from the last two, which publish an
// empty and a one-entry window.
void TestAppSettingsState::rowsPresentByItem_data() {
    QTest::addColumn<PresenceCase>("c");
    QTest::newRow("every item") << PresenceCase{.window = fullWindow(), .shown = kAllRows};
    QStringList noRemote = kAllRows;
    noRemote.removeAll(QStringLiteral("remoteAccess"));
    QTest::newRow("no remote access item") << PresenceCase{
        .window = without(QStringLiteral("menu:setting:rport:")), .shown = noRemote};
    QStringList noClientId = kAllRows;
    noClientId.removeAll(QStringLiteral("clientId"));
    QTest::newRow("no client ID caption") << PresenceCase{
        .window = without(QStringLiteral("Client ID: CL-1234")), .shown = noClientId};
    QStringList noManifest = kAllRows;
    noManifest.removeAll(QStringLiteral("clearManifest"));
    QTest::newRow("no clear-manifest item: no reset row") << PresenceCase{
        .window = without(QStringLiteral("menu:debug:erase:eeprom")), .shown = noManifest};
    QStringList noDevice = kAllRows;
    noDevice.removeAll(QStringLiteral("device"));
    // The option text has no semicolon, while the usable choices end each option with one; the
    // entry is there but the row must stay hidden.
    QTest::newRow("a device choice without options") << PresenceCase{
        .window =
            replaced(QStringLiteral("menu:setting:device:"),
                     choice(QStringLiteral("menu:setting:device:"), QStringLiteral("Server"), 0)),
        .shown = noDevice};
    QStringList noUsers = kAllRows;
    noUsers.removeAll(QStringLiteral("users"));
    // Two options have the indices 0 and 1, so a selected index of 2 is one past the end.
    QTest::newRow("users selected beyond the options")
        << PresenceCase{.window = replaced(QStringLiteral("menu:setting:users:"),
                                           choice(QStringLiteral("menu:setting:users:"),
                                                  QStringLiteral("1 user;2 users;"), 2)),
                        .shown = noUsers};
    QStringList noLanguage = kAllRows;
    noLanguage.removeAll(QStringLiteral("language"));
    // -1 lies just below the first index and hides the row in the same way.
    QTest::newRow("language selected below the options")
        << PresenceCase{.window = replaced(QStringLiteral("menu:setting:locale:"),
                                           choice(QStringLiteral("menu:setting:locale:"),
                                                  QStringLiteral("de_DE;en_US;"), -1)),
                        .shown = noLanguage};
    QTest::newRow("an empty settings window") << PresenceCase{.window = {}, .shown = {}};
    QTest::newRow("only the language")
        << PresenceCase{.window = {choice(QStringLiteral("menu:setting:locale:"),
                                          QStringLiteral("de_DE;en_US;"), 0)},
                        .shown = {QStringLiteral("language")}};
}

void TestAppSettingsState::rowsPresentByItem() {
    QFETCH(PresenceCase, c);
    Fixture f;
    QVERIFY(f.open(c.window));
    QStringList shown;
    for (const QString& name : kAllRows) {
        // Tells a name that is no property apart from a row that is merely hidden, and keeps the
        // next line from dereferencing null.
        SettingsRow* r = row(*f.settings, name);
        QVERIFY2(r != nullptr, qPrintable(name));
        if (r->shown()) {
            shown << name;
        }
    }
    QCOMPARE(shown.join(u','), c.shown.join(u','));
    // A row that is not shown takes no input.
    for (const QString& name : kAllRows) {
        if (!c.shown.contains(name)) {
            // Both inputs go to each hidden row whatever its kind, so a choice, a switch and a
            // button must all ignore the one that does not suit them as well.
            row(*f.settings, name)->choose(0);
            row(*f.settings, name)->toggle(true);
        }
    }
    QCOMPARE(f.commands(), QStringList());
}

// The rows mirror the server and do not run ahead of it: after choose(2) the users row still
// reports 1, and it moves to 2 only when a window with that selection is published.
void TestAppSettingsState::rowShowsServerValueOnlyAfterPublish() {
    Fixture f;
    QVERIFY(f.open());
    // These pointers are used before and after the publish, so an update has to change the
    // existing row objects and not replace them. The signal spy below depends on the same rule.
    SettingsRow* users = f.settings->users();
    SettingsRow* bluetooth = f.settings->bluetooth();
    users->choose(2);
    bluetooth->toggle(false);
    QCOMPARE(f.commands(), QStringList({"menu:setting:users:2", "menu:setting:ble:off"}));
    // Nothing changes on screen before the server says so.
    QCOMPARE(users->selected(), 1);
    QCOMPARE(bluetooth->checked(), true);
    // replaced() changes one entry only, so the Bluetooth switch is edited in the loop that
    // follows. The new window then agrees with both commands sent above.
    QList<Entry> window = replaced(QStringLiteral("menu:setting:users:"),
                                   choice(QStringLiteral("menu:setting:users:"),
                                          QStringLiteral("1 user;2 users;3 users;"), 2));
    for (Entry& e : window) {
        if (e.members.value(QStringLiteral("action")) == QStringLiteral("menu:setting:ble:")) {
            e.members[QStringLiteral("checked")] = QStringLiteral("0");
        }
    }
    // Created after the inputs, so it records only signals raised by the publish.
    QSignalSpy usersChanged(users, &SettingsRow::changed);
    QVERIFY(f.publishAndWait(QStringLiteral("8"), window));
    QVERIFY(!usersChanged.isEmpty());
    QCOMPARE(users->selected(), 2);
    QCOMPARE(bluetooth->checked(), false);
}

// The notice decides whether applyNow() does anything: while it is shown the restart command goes
// out and the notice ends, afterwards the call is silent. The three parts end the notice in turn
// by applyNow(), by its timer and by a choice in the device row.
void TestAppSettingsState::applyNowSendsRestartAndNoticeEnds() {
    // The notice's time is cut to 150 ms so that its expiry can be awaited. The checks that follow
    // a choice directly rely on running within that time.
    Fixture f(SettingsTimings{.applyNotice = SettingsTimings::Ms(150)});
    QVERIFY(f.open());
    f.settings->users()->choose(0);
    QVERIFY(f.settings->noticeShown());
    f.settings->applyNow();
    QVERIFY(!f.settings->noticeShown());
    QCOMPARE(f.commands(), QStringList({"menu:setting:users:0", "menu:device:restart"}));

    // Unanswered, the notice goes by itself; its button then sends nothing.
    f.server.clearLines();
    f.settings->zones()->choose(1);
    QVERIFY(f.settings->noticeShown());
    // Polls the event loop and goes on as soon as the notice is gone; 5000 ms is only the upper
    // limit.
    QTRY_VERIFY_WITH_TIMEOUT(!f.settings->noticeShown(), 5000);
    f.settings->applyNow();
    QCOMPARE(f.commands(), QStringList({"menu:setting:zones:1"}));

    // Choosing a device hides a notice still shown.
    f.server.clearLines();
    f.settings->clientUpdate()->toggle(true);
    QVERIFY(f.settings->noticeShown());
    // Index 0 is the device already on show, for which rowCommands expects no command, yet the
    // choice still has to end the notice.
    f.settings->device()->choose(0);
    QVERIFY(!f.settings->noticeShown());
}

// Switching on is a two-step exchange: toggle(true) only opens a dialog with a single login item,
// and submitLogin() then sends one command that carries user name and password, closes the dialog
// and empties the password field.
void TestAppSettingsState::remoteAccessLoginSendsPasswordMarked() {
    Fixture f;
    QVERIFY(f.open());
    const QString password = QStringLiteral("S3cret-pass-phrase");
    // Drops the lines logged while connecting, so the checks below see only what the login itself
    // writes.
    f.log.clear();
    f.settings->remoteAccess()->toggle(true);
    ChoralinkPopUpDialogState* dialog = f.settings->dialog();
    QVERIFY(dialog->isShown());
    QCOMPARE(dialog->itemCount(), 1);
    QCOMPARE(dialog->itemAt(0)->kind(), ChoralinkItemType::Login);
    QCOMPARE(dialog->itemAt(0)->caption(), QStringLiteral("Remote Access"));
    // The switch stays as the server has it.
    QCOMPARE(f.settings->remoteAccess()->checked(), false);

    dialog->userNameEntry()->setText(QStringLiteral("installer"));
    dialog->passwordEntry()->setText(password);
    dialog->submitLogin(0, false);
    QVERIFY(!dialog->isShown());
    QCOMPARE(f.commands(),
             QStringList({QStringLiteral("menu:setting:rport:auth:installer:") + password}));
    // Sent, but written nowhere: no console line and not the preferences file.
    QVERIFY(!f.log.anyContains(password));
    // Proves that the sending was logged at all; without this, the absence of the password from
    // the log would say nothing.
    QVERIFY(f.log.all().contains(QStringLiteral("RawSocketConnection: sendAction=")));
    // Flushes pending preferences to disk first, because the file is then read as raw bytes.
    f.model().preferences()->sync();
    QFile file(f.preferencesPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Searches the whole file, so the password would be found under any key. It has only letters,
    // digits and hyphens, which the INI format writes unescaped.
    QVERIFY(!file.readAll().contains(password.toUtf8()));
    // Nor is it kept in the dialog's field.
    QVERIFY(dialog->passwordEntry()->text().isEmpty());
}

void TestAppSettingsState::remoteAccessOffAsksFirst_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("commands");
    // The number is the index of the dialog item to tap: 0 is the question, 1 is OK and 2 is
    // Cancel.
    QTest::newRow("OK") << 1 << QStringList{QStringLiteral("menu:setting:rport:off:")};
    QTest::newRow("Cancel") << 2 << QStringList();
}

// Both buttons close the dialog, but only OK sends a command. The switch remains on in either
// case, since no new window has been published that says otherwise.
void TestAppSettingsState::remoteAccessOffAsksFirst() {
    QFETCH(int, button);
    QFETCH(QStringList, commands);
    Fixture f;
    // fullWindow() has remote access off, so the entry is exchanged for a checked one; otherwise
    // there would be nothing to switch off.
    QVERIFY(f.open(replaced(
        QStringLiteral("menu:setting:rport:"),
        check(QStringLiteral("Remote access"), QStringLiteral("menu:setting:rport:"), true))));
    QVERIFY(f.settings->remoteAccess()->checked());
    f.settings->remoteAccess()->toggle(false);
    ChoralinkPopUpDialogState* dialog = f.settings->dialog();
    QVERIFY(dialog->isShown());
    QCOMPARE(dialog->itemCount(), 3);
    QCOMPARE(dialog->itemAt(0)->caption(), QStringLiteral("Disable remote access?"));
    QCOMPARE(dialog->itemAt(1)->caption(), QStringLiteral("OK"));
    QCOMPARE(dialog->itemAt(2)->caption(), QStringLiteral("Cancel"));
    dialog->tap(button);
    QVERIFY(!dialog->isShown());
    QCOMPARE(f.commands(), commands);
    QVERIFY(f.settings->remoteAccess()->checked());
}

// The field stores while the user types, without a confirming step. A text is written to the file
// and passed to the model only when it is a complete address, so a half-typed one never replaces
// the last good value.
void TestAppSettingsState::addressStoredOnlyWhenValid() {
    Fixture f;
    QVERIFY(f.open());
    TextEntryState* field = f.settings->address();
    QCOMPARE(field->text(), QStringLiteral("127.0.0.1"));
    field->clear();
    // An empty field is not marked as invalid, and the first entry recorded below shows that
    // clearing it leaves the stored address alone.
    QVERIFY(!f.settings->addressInvalid());
    QStringList storedWhileTyping;
    QStringList invalidWhileTyping;
    const QString typed = QStringLiteral("192.168.1.10");
    // Feeds the 12 prefixes from "1" to the full text one by one, as keystrokes would.
    for (qsizetype n = 1; n <= typed.size(); ++n) {
        field->setText(typed.left(n));
        const QString stored = f.stored(QStringLiteral("SERVER_IP_KEY")).toString();
        // Records a stored value only when it differs from the last one, so the list shows the
        // changes and not one entry per keystroke.
        if (storedWhileTyping.isEmpty() || storedWhileTyping.last() != stored) {
            storedWhileTyping << stored;
        }
        if (f.settings->addressInvalid()) {
            invalidWhileTyping << typed.left(n);
        }
    }
    // 192.168.1.1 is an address as soon as it is typed; nothing before it is.
    QCOMPARE(storedWhileTyping, QStringList({"127.0.0.1", "192.168.1.1", "192.168.1.10"}));
    // Of the 12 prefixes the last two, ending in .1 and .10, are addresses, which leaves 12 - 2 =
    // 10 marked ones. "192.168.1." with its trailing dot is the longest of these.
    QCOMPARE(invalidWhileTyping.size(), 10);
    QVERIFY(!invalidWhileTyping.contains(QStringLiteral("192.168.1.1")));
    QCOMPARE(f.model().serverIp(), std::optional<QString>(QStringLiteral("192.168.1.10")));

    // A text that is no address is kept in the field, marked, and stores nothing.
    field->setText(QStringLiteral("192.168.1.256"));
    // 256 is one above the largest value a part of an IPv4 address can have.
    QVERIFY(f.settings->addressInvalid());
    QCOMPARE(field->text(), QStringLiteral("192.168.1.256"));
    QCOMPARE(f.stored(QStringLiteral("SERVER_IP_KEY")).toString(), QStringLiteral("192.168.1.10"));
    QCOMPARE(f.model().serverIp(), std::optional<QString>(QStringLiteral("192.168.1.10")));
    // With a fixed address in use, the connection goes to the new one from its next connect.
    QCOMPARE(f.model().connection()->staticServerIp(),
             std::optional<QString>(QStringLiteral("192.168.1.10")));

    // A leading zero would be read as octal by the network library (010 is 8): refused, with
    // its own reason.
    field->setText(QStringLiteral("192.168.1.010"));
    QVERIFY(f.settings->addressInvalid());
    QVERIFY(f.settings->addressReason().contains(QStringLiteral("leading zero")));
    QCOMPARE(f.stored(QStringLiteral("SERVER_IP_KEY")).toString(), QStringLiteral("192.168.1.10"));
    QCOMPARE(f.model().connection()->staticServerIp(),
             std::optional<QString>(QStringLiteral("192.168.1.10")));
    // The reason has to follow the current text: the leading-zero message must not linger once the
    // error is a different one.
    field->setText(QStringLiteral("192.168.1.256"));
    QVERIFY(f.settings->addressReason().startsWith(QStringLiteral("Not an IP address")));
}

// The switch and the preference have opposite senses: staticIp() false means automatic lookup,
// stored as "true" under AUTO_IP_KEY. Each change must reach the file, the model and the
// connection within the call, while the present link stays up.
void TestAppSettingsState::lookupSwitchStoresAndReachesConnectionAtOnce() {
    Fixture f;
    QVERIFY(f.open());
    QVERIFY(f.settings->staticIp());
    f.log.clear();
    f.settings->setStaticIp(false);
    QVERIFY(!f.settings->staticIp());
    QVERIFY(f.model().autoIpLookup());
    QCOMPARE(f.stored(QStringLiteral("AUTO_IP_KEY")).toString(), QStringLiteral("true"));
    // With lookup on, the connection holds no fixed address at all.
    QCOMPARE(f.model().connection()->staticServerIp(), std::nullopt);
    QVERIFY(f.log.all().contains(QStringLiteral("set autoIp prefs to false")));
    // The link in use stays: the screen lives on it.
    QVERIFY(f.model().connected());

    f.settings->setStaticIp(true);
    QVERIFY(!f.model().autoIpLookup());
    QCOMPARE(f.stored(QStringLiteral("AUTO_IP_KEY")).toString(), QStringLiteral("false"));
    // The address comes back without being typed again: switching to lookup leaves the stored one
    // in place.
    QCOMPARE(f.model().connection()->staticServerIp(),
             std::optional<QString>(QStringLiteral("127.0.0.1")));
}

void TestAppSettingsState::serverFromOutsideTakenAsTyped_data() {
    QTest::addColumn<bool>("lookupBefore");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("taken");
    QTest::newRow("lookup on, an address") << true << QStringLiteral("127.0.0.2") << true;
    QTest::newRow("fixed address, another one") << false << QStringLiteral("127.0.0.2") << true;
    // The last part has a leading zero, which the address field refuses as well.
    QTest::newRow("not an address") << true << QStringLiteral("127.0.0.02") << false;
}

// useServer() takes all or nothing. An accepted address turns the fixed address on, even if lookup
// was on before, and reaches the file, the connection and the open field; a refused one leaves
// switch, connection and file as they were.
void TestAppSettingsState::serverFromOutsideTakenAsTyped() {
    QFETCH(bool, lookupBefore);
    QFETCH(QString, address);
    QFETCH(bool, taken);
    Fixture f;
    QVERIFY(f.open());
    // Negated because the column speaks of lookup while the setter speaks of the fixed address.
    f.settings->setStaticIp(!lookupBefore);
    // Empty when lookup was on, so a refusal must also not leave a fixed address behind.
    const std::optional<QString> before = f.model().connection()->staticServerIp();
    QCOMPARE(f.settings->useServer(address), taken);
    if (!taken) {
        QCOMPARE(f.settings->staticIp(), !lookupBefore);
        QCOMPARE(f.model().connection()->staticServerIp(), before);
        QVERIFY(f.stored(QStringLiteral("SERVER_IP_KEY")).toString() != address);
        return;
    }
    QVERIFY(f.settings->staticIp());
    QCOMPARE(f.stored(QStringLiteral("SERVER_IP_KEY")).toString(), address);
    QCOMPARE(f.stored(QStringLiteral("AUTO_IP_KEY")).toString(), QStringLiteral("false"));
    QCOMPARE(f.model().connection()->staticServerIp(), std::optional<QString>(address));
    // The open screen's field shows it, and the link in use stays.
    QCOMPARE(f.settings->address()->text(), address);
    QVERIFY(f.model().connected());
}

void TestAppSettingsState::desktopSwitchesStored_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("tray") << QStringLiteral("KEEP_RUNNING_IN_TRAY_KEY");
    QTest::newRow("notifications") << QStringLiteral("TRACK_NOTIFICATIONS_KEY");
}

// One body serves both switches: the key selects which getter and setter the two lambdas use, and
// a key that does not begin with KEEP means the notifications.
void TestAppSettingsState::desktopSwitchesStored() {
    QFETCH(QString, key);
    Fixture f;
    QVERIFY(f.open());
    const bool tray = key.startsWith(u"KEEP");
    const auto value = [&] {
        return tray ? f.settings->keepRunningInTray() : f.settings->trackNotifications();
    };
    const auto set = [&](bool on) {
        tray ? f.settings->setKeepRunningInTray(on) : f.settings->setTrackNotifications(on);
    };
    // Hidden and off until the program tells what the desktop has.
    QVERIFY(!f.settings->trayOffered());
    QVERIFY(!f.settings->notificationsOffered());
    QVERIFY(!value());
    // Offers only the switch under test, so the two checks below also show that one offer does not
    // bring up the other.
    f.settings->offerDesktopSwitches(tray, !tray);
    QCOMPARE(f.settings->trayOffered(), tray);
    QCOMPARE(f.settings->notificationsOffered(), !tray);

    // Starts after the offer, so it counts only signals caused by setting the value.
    QSignalSpy changed(f.settings.get(), &AppSettingsState::changed);
    set(true);
    QVERIFY(value());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(f.stored(key).toString(), QStringLiteral("true"));
    set(true);
    // Setting the value it already has raises no second signal.
    QCOMPARE(changed.size(), 1);
    set(false);
    QVERIFY(!value());
    QCOMPARE(f.stored(key).toString(), QStringLiteral("false"));
}

void TestAppSettingsState::themeStoredAndAnnounced() {
    Fixture f;
    QVERIFY(f.open());
    QCOMPARE(f.settings->themes(), QStringList({"Dark"}));
    // Taken after open(), so theme calls made during start-up do not count.
    const int before = f.themeCalls;
    QVERIFY(f.settings->theme()->shown());
    QCOMPARE(f.settings->theme()->options(), QStringList({"Dark"}));
    QCOMPARE(f.settings->theme()->selected(), 0);
    // Index 0 is already selected and is nevertheless stored and announced again.
    f.settings->theme()->choose(0);
    QCOMPARE(f.themeCalls, before + 1);
    QCOMPARE(f.stored(QStringLiteral("APP_THEME_KEY")).toString(), QStringLiteral("Dark"));
    // Dark is the only option, so index 3 is out of range and must not reach the theme callback.
    f.settings->theme()->choose(3);
    QCOMPARE(f.themeCalls, before + 1);
}

// Brings the screen into every temporary condition it can hold here, then closes and reopens it.
// The notice and the dialog must already be gone after close(); the expert view, the reset buttons
// and the address text are checked after the next open().
void TestAppSettingsState::openStartsClosed() {
    Fixture f;
    QVERIFY(f.open());
    f.settings->setExpert(true);
    f.settings->setShowResetButtons(true);
    f.settings->clientUpdate()->toggle(true);
    f.settings->remoteAccess()->toggle(true);
    // An unfinished address is not stored, so reopening can fill the field from the last good one,
    // 127.0.0.1.
    f.settings->address()->setText(QStringLiteral("10.0."));
    f.settings->close();
    QVERIFY(!f.settings->noticeShown());
    QVERIFY(!f.settings->dialog()->isShown());
    f.settings->open();
    QVERIFY(!f.settings->expert());
    QVERIFY(!f.settings->showResetButtons());
    QVERIFY(!f.settings->noticeShown());
    QVERIFY(!f.settings->dialog()->isShown());
    QCOMPARE(f.settings->address()->text(), QStringLiteral("127.0.0.1"));
}

// A notice of the server (a popup of one line) answers this screen's commands: it is handed on
// to be shown while the screen is open; a dialog of more lines is not a notice, and a closed
// screen hands on nothing.
void TestAppSettingsState::serverNoticeShownWhileOpen() {
    using Server = MainWidgetFixture::Server;
    Fixture f;
    QVERIFY(f.open());
    // One spy watches the whole test; the count of 1 at the end means that none of the later
    // publishes was handed on.
    QSignalSpy notices(f.settings.get(), &AppSettingsState::toastRequested);
    QVERIFY(f.publishAndWait(QStringLiteral("6"), {Server::text(QStringLiteral("Done"))}, 3));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().at(0).toString(), QStringLiteral("Done"));
    QCOMPARE(notices.first().at(1).toInt(), 2000);
    QVERIFY(f.publishAndWait(
        QStringLiteral("6"),
        {Server::text(QStringLiteral("first")), Server::text(QStringLiteral("second"))}, 3));
    // A single line again, but published with 0 instead of 3 as the last argument: the number of
    // lines alone does not make a notice.
    QVERIFY(f.publishAndWait(QStringLiteral("6"), {Server::text(QStringLiteral("dialog"))}, 0));
    f.settings->close();
    QVERIFY(f.publishAndWait(QStringLiteral("6"), {Server::text(QStringLiteral("later"))}, 3));
    QCOMPARE(notices.size(), 1);
}

QTEST_MAIN(TestAppSettingsState)
#include "tst_appsettingsstate.moc"
