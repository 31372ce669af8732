// The menu server seen from a plain client over loopback: authorization, keep-alive, the start
// state, navigation, paging, dialogs, the mixer and the player.

#include "installation.h"
#include "menuclient.h"
#include "simtestconfig.h"
#include "simulator.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

// Drives the menu server through a real socket and checks both what the client receives and, in
// places, the simulator's own state and log. init builds a new simulator and a connected client
// for each test and data row, and cleanup fails the test if the client noted a protocol error.
// Most tests call startSession, which authorizes and then empties the record, so that later counts
// start at zero; tests of the start state itself call authorize directly. After that they send
// commands and wait for the windows, paths or player lines these bring.
class TestMenuServer : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Simulator> m_sim;
    std::unique_ptr<MenuClient> m_client;

    // Tests that need other settings call this again, which replaces the pair made by init. A
    // failed check returns from this helper only, though QTest has then marked the test as failed.
    void startSimulator(const SimConfig& config = testConfig()) {
        m_sim = std::make_unique<Simulator>(config);
        QString error;
        QVERIFY2(m_sim->start(&error), qPrintable(error));
        QVERIFY(m_sim->menuPort() != 0);
        m_client = std::make_unique<MenuClient>();
        QVERIFY(m_client->connectTo(m_sim->menuPort()));
    }
    // Authorizes and waits until the start state has been published up to the home page.
    void startSession() {
        m_client->authorize();
        QTRY_VERIFY(m_client->published.contains("4"));
        // Empties the recorded lines, paths and publish order, but the windows in published stay:
        // powerIconFollowsIconAction reads one right after this. A test that waits for a window to
        // be published again must therefore look at publishOrder or at a value that changes, since
        // published still holds the old one.
        m_client->clearReceived();
    }
    void checkProtocol() {
        QVERIFY2(m_client->errors.isEmpty(), qPrintable(m_client->errors.join('\n')));
    }

private slots:
    // QTest calls this before each data row as well, so no row sees changes made by another.
    void init() { startSimulator(); }
    void cleanup() {
        // The pointer can be null if startSimulator returned at a failed check before it made the
        // client.
        if (m_client)
            checkProtocol();
        // The client goes first, while the server it is connected to still exists.
        m_client.reset();
        m_sim.reset();
    }

    void linesBeforeAuthorizationAreRefused() {
        QSignalSpy refused(m_sim.get(), &Simulator::lineRefused);
        m_client->send("menu:home");
        m_client->send("echo_alive");
        QTRY_COMPARE(refused.count(), 2);
        // The second signal argument is the refused line. The keep-alive is refused as well, so it
        // needs a session like other commands.
        QCOMPARE(refused.at(0).at(1).toString(), QStringLiteral("menu:home"));
        // Nothing at all reaches the client before it asked for authorization.
        m_client->send("request_authorize");
        // The bare request is sent here, not authorize(), which adds an empty line. Only the
        // answer is expected, and the exact count of one shows that the two earlier lines brought
        // nothing.
        QTRY_VERIFY(!m_client->rawLines.isEmpty());
        QCOMPARE(m_client->rawLines.first(), QByteArray("{\"authorized\":\"1\"}"));
        QCOMPARE(m_client->rawLines.size(), 1);
    }

    void keepAliveAnswerIsExact() {
        startSession();
        m_client->send("echo_alive");
        m_client->send("echo_alive");
        QTRY_COMPARE(m_client->keepAliveAnswers, 2);
        // Compared as bytes, because a parsed object would not show a change in spacing or form.
        // Two requests in a row must give two answers; they are not merged.
        QVERIFY(m_client->rawLines.contains(QByteArray("{\"echo_alive\":null}")));
    }

    void startStateHasEveryWindow() {
        // startSession would clear the very lines this test looks at.
        m_client->authorize();
        QTRY_VERIFY(m_client->published.contains("4"));
        // The order matters, not just the presence. Window "4" is left out because its publish is
        // the one waited for above.
        const QStringList expected{"0", "1", "2", "3", "9", "11", "12", "8"};
        QStringList firstPublishes;
        for (const QString& w : std::as_const(m_client->publishOrder)) {
            // A window can be published more than once during the start, so only its first place
            // counts: 0, 1, 2, 1, 3 becomes 0, 1, 2, 3.
            if (!firstPublishes.contains(w))
                firstPublishes.append(w);
        }
        QCOMPARE(firstPublishes.mid(0, expected.size()), expected);
        QCOMPARE(m_client->players.size(), 1);
        QCOMPARE(m_client->paths.last(), QStringLiteral("Home"));
        const QJsonObject authorizedFirst =
            QJsonDocument::fromJson(m_client->rawLines.first()).object();
        QVERIFY(authorizedFirst.contains("authorized"));
    }

    // A row passes if the window has at least one entry with the given opcode whose member
    // contains the text. The texts are fragments, so they do not depend on ids or on the position
    // of an entry. One that starts with a colon matches behind whatever id comes before it.
    void scenarioContent_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("opcode");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("contains");

        QTest::newRow("users") << "0"
                               << "action"
                               << "action"
                               << "menu:user:#U";
        // The icon colour carries the room's state: green for playing, gray for on but silent,
        // blue for standby. powerIconFollowsIconAction relies on the same colours.
        QTest::newRow("room on, playing") << "1"
                                          << "action"
                                          << "icon"
                                          << "power_green";
        QTest::newRow("room on") << "1"
                                 << "action"
                                 << "icon"
                                 << "power_gray";
        QTest::newRow("room standby") << "1"
                                      << "action"
                                      << "icon"
                                      << "power_blue";
        // A direct room is a "button" entry, while the rooms above are "action" entries, so the
        // opcode has to differ here.
        QTest::newRow("direct room") << "1"
                                     << "button"
                                     << "action"
                                     << "menu:direct:#R";
        QTest::newRow("zones") << "9"
                               << "action"
                               << "action"
                               << "menu:zone:#Z";
        QTest::newRow("volume slider") << "2"
                                       << "slider"
                                       << "action"
                                       << "volume";
        QTest::newRow("mute") << "2"
                              << "action"
                              << "action"
                              << "mute";
        // The title being played is recognised by its icon alone; positionAdvancesWhilePlaying
        // checks that the mark moves on with the player.
        QTest::newRow("playing title") << "3"
                                       << "action"
                                       << "icon"
                                       << "_white";
        QTest::newRow("playlist button") << "3"
                                         << "button"
                                         << "caption"
                                         << "Playlist";
        QTest::newRow("favourites") << "11"
                                    << "action"
                                    << "action"
                                    << "#Y";
        QTest::newRow("favourite folder") << "11"
                                          << "action"
                                          << "type"
                                          << "FOLDER";
        QTest::newRow("update ready") << "12"
                                      << "action"
                                      << "info"
                                      << "Success";
        // The choices come as one string, and the semicolon after the last one belongs to it.
        QTest::newRow("language") << "8"
                                  << "choice"
                                  << "choice"
                                  << "de_DE;en_US;";
        QTest::newRow("wlan latency") << "8"
                                      << "choice"
                                      << "action"
                                      << "setting:wlan_latency:";
        QTest::newRow("lan latency") << "8"
                                     << "choice"
                                     << "action"
                                     << "setting:lan_latency:";
        QTest::newRow("multicast") << "8"
                                   << "check"
                                   << "action"
                                   << "setting:multicast:";
        QTest::newRow("device") << "8"
                                << "choice"
                                << "action"
                                << "setting:device:";
        QTest::newRow("device users") << "8"
                                      << "choice"
                                      << "action"
                                      << ":setting:users:";
        QTest::newRow("device zones") << "8"
                                      << "choice"
                                      << "action"
                                      << ":setting:zones:";
        QTest::newRow("remote access") << "8"
                                       << "check"
                                       << "action"
                                       << "rport:";
        QTest::newRow("client id") << "8"
                                   << "caption"
                                   << "caption"
                                   << "Client ID";
        QTest::newRow("bluetooth") << "8"
                                   << "check"
                                   << "action"
                                   << ":setting:ble:";
        QTest::newRow("client update") << "8"
                                       << "check"
                                       << "action"
                                       << ":setting:client_update:";
        QTest::newRow("restart") << "8"
                                 << "button"
                                 << "action"
                                 << ":device:restart";
        QTest::newRow("factory reset") << "8"
                                       << "button"
                                       << "action"
                                       << ":debug:factory:reset";
        QTest::newRow("erase wlan") << "8"
                                    << "button"
                                    << "action"
                                    << ":debug:erase:wlan";
        QTest::newRow("erase eeprom") << "8"
                                      << "button"
                                      << "action"
                                      << ":debug:erase:eeprom";
        QTest::newRow("streaming source") << "4"
                                          << "action"
                                          << "action"
                                          << ":browse:airable.tidal";
        QTest::newRow("search entry") << "4"
                                      << "action"
                                      << "caption"
                                      << "Search";
    }
    void scenarioContent() {
        QFETCH(QString, window);
        QFETCH(QString, opcode);
        QFETCH(QString, member);
        QFETCH(QString, contains);
        m_client->authorize();
        QTRY_VERIFY(m_client->published.contains("4"));
        bool found = false;
        for (const QJsonObject& e : m_client->published.value(window).entries) {
            // Both conditions must hold for the same entry. An entry without the member gives an
            // empty string, which contains none of the texts and so does not match.
            if (e.value("opcode").toString() == opcode &&
                e.value(member).toString().contains(contains))
                found = true;
        }
        QVERIFY2(
            found,
            qPrintable(
                QStringLiteral("no %1 entry with %2 containing %3").arg(opcode, member, contains)));
    }

    void settingsStartWithTheLanguage() {
        m_client->authorize();
        QTRY_VERIFY(m_client->published.contains("8"));
        // Position 0 is what counts here; scenarioContent accepts the language entry anywhere in
        // the window. value(0) gives an empty object if the window has no entries, and the next
        // check then fails cleanly.
        const QJsonObject first = m_client->published.value("8").entries.value(0);
        QCOMPARE(first.value("opcode").toString(), QStringLiteral("choice"));
        QVERIFY(first.value("action").toString().contains("setting:locale:"));
    }

    void browseAndBack() {
        startSession();
        m_client->send("#U1001:browse:local");
        // The record was emptied, so index 0 is the answer to this command and each later command
        // adds one path. value() gives an empty string past the end, which lets the check poll
        // until the line arrives.
        QTRY_COMPARE(m_client->paths.value(0), QStringLiteral("Local music"));
        // The path and the window are separate lines. Looking in published would not wait here, as
        // it still holds the home page.
        QTRY_VERIFY(m_client->publishOrder.contains("4"));
        const MenuClient::Window local = m_client->published.value("4");
        QCOMPARE(local.count, 3);
        QVERIFY(local.entries.value(0).value("action").toString().contains(":browse:local/albums"));

        m_client->send("#U1001:browse:local/albums");
        QTRY_COMPARE(m_client->paths.value(1), QStringLiteral("Albums"));
        // Albums are shown as a cover grid: the first entry carries state "1".
        QTRY_COMPARE(m_client->published.value("4").entries.value(0).value("state").toString(),
                     QStringLiteral("1"));

        // Back goes up one level at a time: Albums, Local music, Home. menu:home below gets there
        // in one step.
        m_client->send("menu:back");
        QTRY_COMPARE(m_client->paths.value(2), QStringLiteral("Local music"));
        m_client->send("menu:back");
        QTRY_COMPARE(m_client->paths.value(3), QStringLiteral("Home"));
        m_client->send("#U1001:browse:local/albums");
        m_client->send("menu:home");
        // Two commands were sent without a wait between them, so index 4 belongs to the albums and
        // index 5 to the home page.
        QTRY_COMPARE(m_client->paths.value(5), QStringLiteral("Home"));
    }

    void longListsArrivePageByPage() {
        SimConfig config = testConfig();
        config.pageSize = 25;
        // Replaces the simulator from init, since the page size is read from the configuration it
        // is built with.
        startSimulator(config);
        startSession();
        m_client->send("#U1001:browse:local/all");
        // The full length is announced with the first page, so a client can size its list before
        // it has the other 155 entries.
        QTRY_COMPARE(m_client->published.value("4").count, 180);
        QCOMPARE(m_client->published.value("4").entries.size(), 25);
        QCOMPARE(m_client->published.value("4").entries.lastKey(), 24);

        m_client->send("menu:paging:4:100");
        QTRY_COMPARE(m_client->published.value("4").publishes, 2);
        const MenuClient::Window paged = m_client->published.value("4");
        // The 25 entries from the start, 0 to 24, plus the 25 from the report, 100 to 124.
        QCOMPARE(paged.entries.size(), 50);
        QVERIFY(paged.entries.contains(100));
        QVERIFY(paged.entries.contains(124));
        QVERIFY(!paged.entries.contains(125));
        // No second prepare: the client keeps the entries it already has.
        QCOMPARE(m_client->withOpcode("prepare", "4").size(), 1);

        // A page that was sent already is not sent again, nor published.
        const int before = m_client->lines.size();
        m_client->send("menu:paging:4:110");
        // The answer to this marks the point where the paging report has been dealt with, so the
        // lines can be counted without guessing a delay. It is not in lines itself.
        m_client->send("echo_alive");
        QTRY_COMPARE(m_client->keepAliveAnswers, 1);
        const int newEntries = m_client->lines.size() - before;
        // The page from 110 covers 110 to 134. Of these 25 entries, 110 to 124 were sent before,
        // which is 15, so 10 remain, and one publish makes 11 lines.
        QCOMPARE(newEntries, 25 - 15 + 1); // entries 125..134 and one publish
    }

    void roomPopupHoldsEveryControlKind() {
        startSession();
        m_client->send("menu:room:#Rb827eb0a0002f:popup");
        QTRY_VERIFY(m_client->published.contains("6"));
        // A set, because only the presence of a kind matters and several entries may share one.
        QSet<QString> kinds;
        for (const QJsonObject& e : m_client->published.value("6").entries)
            kinds.insert(e.value("opcode").toString());
        for (const char* kind :
             {"caption", "button", "slider", "rocker", "check", "spacer", "text", "url"})
            QVERIFY2(kinds.contains(kind), kind);
        // An entry that is not found comes back as an empty object, so isEmpty() means that no
        // action matched.
        QVERIFY(!m_client->entryWithAction("6", ":popup:alarm").isEmpty());
        QVERIFY(!m_client->entryWithAction("6", ":bluetooth").isEmpty());
    }

    // The kinds are a minimum: a window may hold others as well. A popup value of 3 marks a short
    // notice, 0 a window that is an ordinary dialog. The commands are wrapped in QByteArray
    // because QTest needs the exact column type.
    void dialogWindows_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("popup");

        QTest::newRow("timer") << QByteArray("#Rb827eb0a0002f:popup:alarm") << "5"
                               << QStringList{"caption", "button", "event", "choice"} << 0;
        QTest::newRow("bluetooth") << QByteArray("#Rb827eb0a0002f:bluetooth") << "10"
                                   << QStringList{"caption", "check", "text", "button"} << 0;
        QTest::newRow("rename") << QByteArray("#Rb827eb0a0002f:entry:alias:popup") << "6"
                                << QStringList{"caption", "edit"} << 0;
        QTest::newRow("login") << QByteArray("#U1001:browse:airable.tidal") << "6"
                               << QStringList{"login", "url"} << 0;
        QTest::newRow("pictures only") << QByteArray("#U1001:popup:airable.radio/wave") << "6"
                                       << QStringList{"caption", "action"} << 0;
        QTest::newRow("search prompt")
            << QByteArray("#U1001:browse:search") << "6" << QStringList{"edit"} << 0;
        QTest::newRow("toast") << QByteArray("#U1001:queue:add:local/albums/city-walk") << "6"
                               << QStringList{"text"} << 3;
    }
    void dialogWindows() {
        QFETCH(QByteArray, command);
        QFETCH(QString, window);
        QFETCH(QStringList, kinds);
        QFETCH(int, popup);
        startSession();
        m_client->send(command);
        // Waits for the publish, after which the window is complete. The rows use three different
        // windows: 5 for the timer, 10 for bluetooth and 6 for the rest.
        QTRY_VERIFY(m_client->publishOrder.contains(window));
        const MenuClient::Window w = m_client->published.value(window);
        QStringList seen;
        for (const QJsonObject& e : w.entries)
            seen.append(e.value("opcode").toString());
        for (const QString& kind : kinds)
            QVERIFY2(seen.contains(kind), qPrintable(kind + " missing in " + seen.join(',')));
        // Read from the window as published, so a dialog sent as a notice, or the other way round,
        // fails here even if its entries are right.
        QCOMPARE(w.popup, popup);
        if (popup == 3)
            QCOMPARE(w.count, 1); // a notice has exactly one entry
    }

    void searchPromptAndResults() {
        startSession();
        m_client->send("#U1001:browse:search");
        QTRY_VERIFY(m_client->publishOrder.contains("6"));
        // The action is a prefix: the client adds the search text, a colon and the kind of result,
        // as in "light:tracks". The same prefix serves the second search below.
        const QString action =
            m_client->published.value("6").entries.value(0).value("action").toString();
        QVERIFY(action.contains(":search:"));
        m_client->send(action.toUtf8() + "light:tracks");
        QTRY_VERIFY(m_client->publishOrder.contains("4"));
        const MenuClient::Window results = m_client->published.value("4");
        // The match ignores case and may lie anywhere in the title.
        QCOMPARE(results.count, 2); // "First Light" and "Lighthouse"
        m_client->send(action.toUtf8() + "mira:artists");
        // Both searches fill window "4", so the second publish has to be awaited; otherwise the
        // first result would be read again.
        QTRY_COMPARE(m_client->withOpcode("publish", "4").size(), 2);
        QCOMPARE(m_client->published.value("4").count, 1);
        QCOMPARE(m_client->published.value("4").entries.value(0).value("type").toString(),
                 QStringLiteral("ARTIST"));
    }

    void loginAnswerIsMaskedInTheLog() {
        startSession();
        m_client->send("#U1001:browse:airable.tidal");
        QTRY_VERIFY(m_client->publishOrder.contains("6"));
        // The service is slow: busy on, the dialog, busy off.
        const QList<QJsonObject> busy = m_client->withOpcode("busy");
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.first().value("state").toString(), QStringLiteral("1"));
        // The action is again a prefix, to which the user name, a colon and the password are
        // added.
        const QString login = m_client->entryWithAction("6", ":login:").value("action").toString();
        QVERIFY(!login.isEmpty());
        // Without this the wait below would end at once, because window "6" is already in the
        // publish order from the first dialog.
        m_client->clearReceived();
        // Not the service's account: the sign-in dialog again, saying so.
        m_client->send(login.toUtf8() + "anna:s3cr3t:pw");
        QTRY_VERIFY(m_client->publishOrder.contains("6"));
        QVERIFY(!m_client->entryWithAction("6", ":login:").isEmpty());
        const QList<QJsonObject> refused = m_client->published.value("6").entries.values();
        QVERIFY(std::any_of(refused.begin(), refused.end(), [](const QJsonObject& o) {
            return o.value("caption").toString().startsWith(QStringLiteral("Wrong password"));
        }));
        // Asks the simulator directly, since a dialog on the client does not prove that the
        // account stayed signed out.
        QVERIFY(!m_sim->installation().user("1001")->streamingSignedIn);
        // The password sent here contains a colon itself. The masking must hide everything after
        // the user name, not just the part up to the next colon.
        QVERIFY(m_sim->commands().contains(login + "anna:***"));
        // The account: signed in, the service now lists its content.
        m_client->clearReceived();
        m_client->send(login.toUtf8() + "listener:tidal-sim-2024");
        QTRY_COMPARE(m_client->paths.value(0), QStringLiteral("Tidal"));
        QVERIFY(m_sim->installation().user("1001")->streamingSignedIn);
        QVERIFY(m_sim->commands().contains(login + "listener:***"));
        // The log is searched as one text, so a password would be found in whatever line or form
        // it turned up.
        const QString record = m_sim->commandLog().join('\n');
        QVERIFY(!record.contains("s3cr3t"));
        QVERIFY(!record.contains("tidal-sim-2024"));
    }

    void volumeAndMute() {
        startSession();
        const QString volume = "#Rb827eb0a0001f:volume:";
        m_client->send((volume + "set:30").toUtf8());
        QTRY_COMPARE(m_client->entryWithAction("2", "volume").value("pos").toString(),
                     QStringLiteral("30"));
        m_client->send((volume + "plus").toUtf8());
        // One step is 2, so 30 becomes 32 and the minus below brings it back to 30. Each wait must
        // finish before the next command, or a value that is there only briefly could be missed.
        QTRY_COMPARE(m_client->entryWithAction("2", "volume").value("pos").toString(),
                     QStringLiteral("32"));
        m_client->send((volume + "minus").toUtf8());
        QTRY_COMPARE(m_client->entryWithAction("2", "volume").value("pos").toString(),
                     QStringLiteral("30"));

        const QString mute = m_client->entryWithAction("2", "mute").value("action").toString();
        // The action names what a press will do: without ":off" it mutes, and once muted it
        // carries ":off". It thus shows the current state as well.
        QVERIFY(!mute.contains(":off"));
        m_client->send(mute.toUtf8());
        QTRY_VERIFY(
            m_client->entryWithAction("2", "mute").value("action").toString().endsWith(":off"));
        // The action is read again, because the one kept in mute would not ask for the sound to
        // come back.
        m_client->send(m_client->entryWithAction("2", "mute").value("action").toString().toUtf8());
        QTRY_VERIFY(
            !m_client->entryWithAction("2", "mute").value("action").toString().contains(":off"));
    }

    void rockerRoomHasARockerVolume() {
        startSession();
        m_client->send("menu:room:#Rb827eb0a0004f");
        // Choosing a room changes two windows, the volume in "2" and the marked room in "1". They
        // arrive separately, so each has its own wait.
        QTRY_COMPARE(m_client->entryWithAction("2", "volume").value("opcode").toString(),
                     QStringLiteral("rocker"));
        QTRY_COMPARE(m_client->entryWithAction("1", "#Rb827eb0a0004f").value("state").toString(),
                     QStringLiteral("1"));
    }

    void positionAdvancesWhilePlaying() {
        SimConfig config = testConfig();
        // A short tick, so that several player lines arrive within the normal wait.
        config.timings.playerTickMs = 5;
        startSimulator(config);
        startSession();
        QTRY_VERIFY(m_client->players.size() >= 3);
        const int first = m_client->players.first().value("position").toString().toInt();
        const int last = m_client->players.last().value("position").toString().toInt();
        // Strictly greater: repeated lines with the same position would not count as playing.
        QVERIFY(last > first);

        m_client->send("#Rb827eb0a0001f:player:pause");
        // Only the first character of checked is looked at; "1" there means paused.
        QTRY_COMPARE(m_client->players.last().value("checked").toString().left(1),
                     QStringLiteral("1"));
        // Sent while paused, so that playback does not move the position past 100 before it is
        // compared.
        m_client->send("#Rb827eb0a0001f:player:seek:100");
        QTRY_COMPARE(m_client->players.last().value("position").toString(), QStringLiteral("100"));
        m_client->send("#Rb827eb0a0001f:player:next");
        QTRY_COMPARE(m_client->players.last().value("line_1").toString(),
                     QStringLiteral("Polar Drift"));
        // The player line and the queue window are separate; the mark in the queue has to follow
        // to the new title.
        QTRY_VERIFY(m_client->entryWithAction("3", ":queue:play:1")
                        .value("icon")
                        .toString()
                        .contains("_white"));
    }

    void powerIconFollowsIconAction() {
        startSession();
        // Read without a wait, because the windows from the start state are still held after
        // startSession.
        const QJsonObject bedroom = m_client->entryWithAction("1", "#Rb827eb0a0003f");
        QVERIFY(bedroom.value("icon").toString().contains("power_blue"));
        // The command comes from the entry, as a real client would take it, and is not put
        // together here. Gray, not green, is expected: the room is on but plays nothing.
        m_client->send(bedroom.value("icon_action").toString().toUtf8());
        QTRY_VERIFY(m_client->entryWithAction("1", "#Rb827eb0a0003f")
                        .value("icon")
                        .toString()
                        .contains("power_gray"));
    }

    // The steps build on each other, and the indexes used in each rely on the order left by the
    // one before. A step added in the middle changes what the later ones refer to.
    void favouritesDragAndDrop() {
        startSession();
        // Two spellings of the same request; both must be answered, hence two publishes.
        m_client->send("menu:browse:#Y1001");
        m_client->send("#Y1001:menu:browse");
        QTRY_COMPARE(m_client->withOpcode("publish", "11").size(), 2);
        QCOMPARE(m_client->withOpcode("favorite_path").first().value("caption").toString(),
                 QStringLiteral("My Favorites"));
        // Reads the window each time it is called, so the waiting checks below see every new
        // publish.
        const auto captions = [this] {
            QStringList out;
            for (const QJsonObject& e : m_client->published.value("11").entries)
                out.append(e.value("caption").toString());
            return out;
        };
        QCOMPARE(captions(),
                 (QStringList{"Wave FM", "First Light", "Evening", "Morning Tram", "City News"}));

        // Reorder: the fifth onto the first position.
        const QString drag5 =
            m_client->published.value("11").entries.value(4).value("drag_action").toString();
        // The number added is a position counted from 1, whereas the entries of the window are
        // counted from 0. The list is then City News, Wave FM, First Light, Evening, Morning Tram.
        m_client->send(drag5.toUtf8() + "1");
        // The next step reads index 3, which is the folder Evening only in the new order, so this
        // wait cannot be dropped.
        QTRY_COMPARE(captions().value(0), QStringLiteral("City News"));
        // Move into a folder: the folder's drag command with "drag" turned into "folder".
        const QString folderDrag =
            m_client->published.value("11").entries.value(3).value("drag_action").toString();
        QString into = folderDrag;
        into.replace("drag", "folder");
        // The position after "move" names the entry to move, here the first, City News. It leaves
        // the list, which then has four entries.
        m_client->send(into.toUtf8() + "move:1");
        QTRY_COMPARE(captions(),
                     (QStringList{"Wave FM", "First Light", "Evening", "Morning Tram"}));
        // Delete through the trash.
        m_client->send(m_client->published.value("11")
                           .entries.value(0)
                           .value("drag_action")
                           .toString()
                           .toUtf8() +
                       "delete");
        // Index 0 was Wave FM, the entry whose drag command carried the "delete".
        QTRY_COMPARE(captions(), (QStringList{"First Light", "Evening", "Morning Tram"}));
        // A new folder from two entries: first the name dialog, then the folder.
        m_client->send("#Y1001:menu:popup:folder:create:3:1");
        // Positions 3 and 1 are Morning Tram and First Light. Nothing is created until the name
        // comes back through the dialog's own action.
        QTRY_VERIFY(!m_client->entryWithAction("6", ":menu:folder:create:").isEmpty());
        m_client->send(m_client->entryWithAction("6", ":menu:folder:create:")
                           .value("action")
                           .toString()
                           .toUtf8() +
                       "Mine");
        // The new folder takes the first place, both entries have gone into it, and Evening
        // follows.
        QTRY_COMPARE(captions(), (QStringList{"Mine", "Evening"}));
        // Inside a folder the path carries " - ".
        m_client->send("#Y1001:browse:1");
        // last(), because the path lines of the earlier steps are still in the record.
        QTRY_COMPARE(m_client->withOpcode("favorite_path").last().value("caption").toString(),
                     QStringLiteral("My Favorites - Mine"));
    }

    void endlessLineClosesTheConnection() {
        startSession();
        // Written straight to the socket, so that no line end follows. The server must give up on
        // a line that does not finish instead of collecting it without limit.
        m_client->socket.write(QByteArray(70000, 'x'));
        QTRY_COMPARE(m_client->socket.state(), QAbstractSocket::UnconnectedState);
    }

    void unknownCommandsAreLoggedAndIgnored() {
        startSession();
        QSignalSpy unknown(m_sim.get(), &Simulator::unknownCommand);
        m_client->send("no:such:command");
        m_client->send("echo_alive");
        // The answer shows two things: the session goes on after the unknown command, and that
        // command has been handled, so the count below needs no wait.
        QTRY_COMPARE(m_client->keepAliveAnswers, 1);
        QCOMPARE(unknown.count(), 1);
        QCOMPARE(unknown.first().at(1).toString(), QStringLiteral("no:such:command"));
        // An unknown command is still recorded, so a test or a user can see what was sent.
        QVERIFY(m_sim->commands().contains("no:such:command"));
    }
};

// Creates an application without a GUI, which gives the sockets and timers an event loop and needs
// no display.
QTEST_GUILESS_MAIN(TestMenuServer)
#include "tst_menuserver.moc"
