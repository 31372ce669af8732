// The remaining commands of the menu server: selection, power, settings, dialogs, devices,
// queue paging, and a change made by one client reaching another.

#include "menuclient.h"
#include "simtestconfig.h"
#include "simulator.h"

#include <QTest>

#include <memory>

namespace {
// Runs menu commands against a simulator in the same process and checks what its clients receive.
// Before each test and each data row, init() starts a new Simulator and connects one MenuClient,
// so no test sees the changes of another. A test sends a command as bytes, and the client records
// the windows, players and other lines that come back. The QTRY macros run the event loop until
// those records show the effect; plain QCOMPARE and QVERIFY need it to be there already.
// Afterwards cleanup() fails the test if the client has noted errors.
const QString kLiving = QStringLiteral("#Rb827eb0a0001f");
// The living room is active at the start, so commands for the kitchen name it by its id instead of
// relying on the selection.
const QString kKitchen = QStringLiteral("#Rb827eb0a0002f");
const QString kOffice = QStringLiteral("#Rb827eb0a0004f");
} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private:
    // Declared before m_client, so that the client is destroyed first here too, as in cleanup().
    std::unique_ptr<Simulator> m_sim;
    std::unique_ptr<MenuClient> m_client;

    // Returns null if the connection fails, so callers must check the result. It does not wait for
    // the first windows; callers wait for window "4" themselves.
    std::unique_ptr<MenuClient> connectClient() {
        auto client = std::make_unique<MenuClient>();
        // QVERIFY leaves with a plain return and cannot be used in a function that returns a
        // value, hence the null.
        if (!client->connectTo(m_sim->menuPort()))
            return nullptr;
        client->authorize();
        return client;
    }
    // The action of the first entry whose state is "1". The result is empty both when no entry is
    // marked and when the window has not been published, so expecting an empty string does not
    // prove that the window is there.
    QString activeIn(const QString& window) const {
        for (const QJsonObject& e : m_client->published.value(window).entries) {
            if (e.value("state").toString() == "1")
                return e.value("action").toString();
        }
        return {};
    }

    // Whether some entry line sent for `window` had `action` containing `text` and `info`.
    bool wasSent(const QString& window, const QString& text, const QString& info) const {
        // Searches the lines received, not the window as it stands now. A passing state such as
        // "Reboot" may already be replaced when a QTRY macro next looks, but its line is still
        // found here.
        for (const QJsonObject& e : m_client->withOpcode("action", window)) {
            if (e.value("action").toString().contains(text) && e.value("info").toString() == info)
                return true;
        }
        return false;
    }

private slots:
    void init() {
        m_sim = std::make_unique<Simulator>(testConfig());
        QString error;
        QVERIFY2(m_sim->start(&error), qPrintable(error));
        m_client = connectClient();
        QVERIFY(m_client);
        // Some tests read windows "0", "1" and "12" at once, without a wait of their own, and so
        // rely on these having arrived by the time "4" has.
        QTRY_VERIFY(m_client->published.contains("4"));
    }
    void cleanup() {
        // Runs after every test and data row, so an error noted along the way fails a test whose
        // own checks all passed.
        QVERIFY2(m_client->errors.isEmpty(), qPrintable(m_client->errors.join('\n')));
        m_client.reset();
        m_sim.reset();
    }

    // Goes from user to zone and back to a room. Choosing a user also moves the room mark, and a
    // room and a zone are never both marked at the end of a step.
    void selectionMovesTheActiveMark() {
        QCOMPARE(activeIn("0"), QStringLiteral("menu:user:#U1001"));
        QCOMPARE(activeIn("1"), QStringLiteral("menu:room:") + kLiving);

        m_client->send("menu:user:#U1002");
        QTRY_COMPARE(activeIn("0"), QStringLiteral("menu:user:#U1002"));
        QTRY_COMPARE(activeIn("1"), QStringLiteral("menu:room:") + kKitchen); // Ben's room

        m_client->send("menu:zone:#Zg0001");
        QTRY_COMPARE(activeIn("9"), QStringLiteral("menu:zone:#Zg0001"));
        // Checked without waiting: the room mark has to be gone by the time the zone mark shows.
        QCOMPARE(activeIn("1"), QString()); // no room is active while a zone is
        // The volume control now acts on the zone, so its action starts with a zone id ("#Z") and
        // not a room id ("#R").
        QTRY_VERIFY(
            m_client->entryWithAction("2", "volume").value("action").toString().startsWith("#Z"));

        m_client->send(("menu:direct:" + kKitchen).toUtf8());
        QTRY_COMPARE(activeIn("1"), QStringLiteral("menu:room:") + kKitchen);
        QCOMPARE(activeIn("9"), QString());
    }

    // The number at the end of the command is the new position, counted from 0. While the window
    // has no entries, value(0) gives an empty object, so the comparison just fails and is tried
    // again.
    void roomsCanBeReordered() {
        m_client->send(("menu:room:drag:" + kOffice + ":0").toUtf8());
        QTRY_COMPARE(m_client->published.value("1").entries.value(0).value("action").toString(),
                     QStringLiteral("menu:room:") + kOffice);
    }

    void powerOffMenu_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("livingIcon");
        QTest::addColumn<QString>("terraceIcon");
        // Switching off for the user gives the two rooms different icons; switching off the system
        // gives both the same one.
        QTest::newRow("user off") << QByteArray("menu:off:user") << "power_blue"
                                  << "power_gray";
        QTest::newRow("system off") << QByteArray("menu:off:system") << "power_off"
                                    << "power_off";
    }
    void powerOffMenu() {
        QFETCH(QByteArray, command);
        QFETCH(QString, livingIcon);
        QFETCH(QString, terraceIcon);
        // Cleared before sending, so that the wait below is met by a rooms window sent after the
        // command and not by the one from the start.
        m_client->clearReceived();
        m_client->send(command);
        QTRY_VERIFY(m_client->publishOrder.contains("1"));
        // Not retried: the rooms window that ended the wait must already carry the new icons.
        QVERIFY(
            m_client->entryWithAction("1", kLiving).value("icon").toString().contains(livingIcon));
        QVERIFY(m_client->entryWithAction("1", "#Rb827eb0a0005f")
                    .value("icon")
                    .toString()
                    .contains(terraceIcon));
        // Nothing plays any more: the play/pause control is unchecked-as-paused.
        QTRY_VERIFY(!m_client->players.isEmpty());
        // Only the first character of "checked" is compared, in the newest player line; whatever
        // follows it does not matter here.
        QCOMPARE(m_client->players.last().value("checked").toString().left(1), QStringLiteral("1"));
    }

    // The order of the two waits matters. The info text is empty before the reboot as well, so the
    // second wait proves something only once "Reboot" is known to have been sent.
    void rebootShowsUntilTheRoomIsBack() {
        m_client->clearReceived();
        m_client->send((kKitchen + ":reboot").toUtf8());
        QTRY_VERIFY(wasSent("1", kKitchen, "Reboot"));
        QTRY_COMPARE(m_client->entryWithAction("1", kKitchen).value("info").toString(), QString());
    }

    void deviceUpdate() {
        const QJsonObject ready = m_client->entryWithAction("12", "dev-living");
        QCOMPARE(ready.value("info").toString(), QStringLiteral("Success"));
        m_client->clearReceived();
        // Sends back the action that the entry itself offers, so the test also covers that the
        // published action is one the server accepts.
        m_client->send(ready.value("icon_action").toString().toUtf8());
        QTRY_VERIFY(wasSent("12", "dev-living", "Progress"));
        QTRY_COMPARE(m_client->entryWithAction("12", "dev-living").value("info").toString(),
                     QString());
    }

    void settings_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        // Choices sent by position: language, latencies and device count from 1, users and
        // zones from 0.
        QTest::newRow("language") << QByteArray("menu:setting:locale:1") << "setting:locale:"
                                  << "selected"
                                  << "0";
        // The third choice: sent as 3, counted from 1, it comes back in "selected" as "2", counted
        // from 0.
        QTest::newRow("wlan latency") << QByteArray("menu:setting:wlan_latency:3") << "wlan_latency"
                                      << "selected"
                                      << "2";
        QTest::newRow("lan latency") << QByteArray("menu:setting:lan_latency:2") << "lan_latency"
                                     << "selected"
                                     << "1";
        QTest::newRow("device") << QByteArray("menu:setting:device:2") << "setting:device:"
                                << "selected"
                                << "1";
        // Users and zones use the same count in both directions: 0 is sent and "0" comes back.
        QTest::newRow("users") << QByteArray("menu:setting:users:0") << ":setting:users:"
                               << "selected"
                               << "0";
        QTest::newRow("zones") << QByteArray("menu:setting:zones:0") << ":setting:zones:"
                               << "selected"
                               << "0";
        // Switches are sent as on or off and come back in "checked" as "1" or "0".
        QTest::newRow("multicast") << QByteArray("menu:setting:multicast:off") << "multicast"
                                   << "checked"
                                   << "0";
        QTest::newRow("bluetooth") << QByteArray("menu:setting:ble:off") << ":setting:ble:"
                                   << "checked"
                                   << "0";
        QTest::newRow("client update")
            << QByteArray("menu:setting:client_update:on") << "client_update"
            << "checked"
            << "1";
        // The installation's one remote access account, and a wrong password.
        QTest::newRow("remote access")
            << QByteArray("menu:setting:rport:auth:installer:sim-remote-7") << "rport:"
            << "checked"
            << "1";
        // The same account name as in the row above, so only the password decides between "1" and
        // "0".
        QTest::newRow("remote access, wrong password")
            << QByteArray("menu:setting:rport:auth:installer:pw") << "rport:"
            << "checked"
            << "0";
    }
    // One body for all rows: "entry" is a part of the action that finds the setting in window "8",
    // and "member" is the field to compare.
    void settings() {
        QFETCH(QByteArray, command);
        QFETCH(QString, entry);
        QFETCH(QString, member);
        QFETCH(QString, value);
        m_client->send(command);
        QTRY_COMPARE(m_client->entryWithAction("8", entry).value(member).toString(), value);
        // No password may appear in the command log. Joining the log checks all its entries at
        // once, and the colon ties the short password to its place in the command.
        QVERIFY(!m_sim->commandLog().join('\n').contains(":pw"));
        QVERIFY(!m_sim->commandLog().join('\n').contains("sim-remote-7"));
    }

    void germanSearchCaption() {
        m_client->send("menu:setting:locale:1");
        QTRY_COMPARE(m_client->entryWithAction("8", "setting:locale:").value("selected").toString(),
                     QStringLiteral("0"));
        // The locale answer comes in window "8"; going home then brings the browse window "4" with
        // captions in the new language.
        m_client->send("menu:home");
        QTRY_VERIFY(!m_client->entryWithAction("4", ":browse:search").isEmpty());
        QTRY_COMPARE(m_client->entryWithAction("4", ":browse:search").value("caption").toString(),
                     QStringLiteral("Suche"));
    }

    void timerCommands_data() {
        QTest::addColumn<QByteArray>("suffix");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        QTest::newRow("time") << QByteArray("time:06:30") << "time"
                              << "06:30";
        QTest::newRow("mode") << QByteArray("mode:on") << "mode"
                              << "on";
        // Day 0 is the last of the seven digits: after "day:0" the string ends in 0 and the other
        // six are 1.
        QTest::newRow("day") << QByteArray("day:0") << "days"
                             << "1111110";
        QTest::newRow("volume") << QByteArray("volume:22") << "volume"
                                << "22";
        QTest::newRow("source") << QByteArray("source:2") << "selected"
                                << "2";
    }
    // Opens the kitchen's alarm popup, takes the action to use from its entries, sends it with the
    // new value added, and looks for that value in the window published next.
    void timerCommands() {
        QFETCH(QByteArray, suffix);
        QFETCH(QString, member);
        QFETCH(QString, value);
        m_client->send((kKitchen + ":popup:alarm").toUtf8());
        QTRY_VERIFY(m_client->publishOrder.contains("5"));
        // The source is set through the "choice" entry and everything else through the "event"
        // entry; the member name tells which one a row needs.
        const QString opcode = member == "selected" ? "choice" : "event";
        QString action;
        for (const QJsonObject& e : m_client->published.value("5").entries) {
            if (e.value("opcode").toString() == opcode)
                action = e.value("action").toString();
        }
        QVERIFY(!action.isEmpty());
        // The event action takes the whole suffix, such as "time:06:30". For the choice, mid(7)
        // drops the seven characters of "source:", so "source:2" adds only "2".
        m_client->send(action.toUtf8() + (opcode == "choice" ? suffix.mid(7) : suffix));
        // The first publish opened the popup and the second answers the command. Without this wait
        // the loop below could still read the old values.
        QTRY_COMPARE(m_client->withOpcode("publish", "5").size(), 2);
        bool found = false;
        for (const QJsonObject& e : m_client->published.value("5").entries) {
            if (e.value("opcode").toString() == opcode && e.value(member).toString() == value)
                found = true;
        }
        QVERIFY(found);
    }

    // Switches the alarm on by a direct command, without opening the popup. The mark is a single
    // backslash and "alarm" at the end of the caption.
    void timerMarkShowsInTheRoomName() {
        m_client->send((kKitchen + ":alarm:1:mode:on").toUtf8());
        QTRY_VERIFY(m_client->entryWithAction("1", kKitchen)
                        .value("caption")
                        .toString()
                        .endsWith("\\alarm"));
    }

    void bluetoothDialog() {
        m_client->send((kKitchen + ":bt:enable:on").toUtf8());
        QTRY_COMPARE(m_client->entryWithAction("10", ":bt:enable:").value("checked").toString(),
                     QStringLiteral("1"));
        // The same entry starts and stops pairing, so its changed caption shows that pairing is
        // on.
        m_client->send((kKitchen + ":bluetooth:pair").toUtf8());
        QTRY_COMPARE(m_client->entryWithAction("10", ":bluetooth:pair").value("caption").toString(),
                     QStringLiteral("Stop pairing"));
    }

    void renameEndsWithANotice() {
        m_client->send((kKitchen + ":entry:alias:popup").toUtf8());
        QTRY_VERIFY(!m_client->entryWithAction("6", ":entry:alias:set:").isEmpty());
        // Copied before clearReceived(), so that it does not depend on what clearing leaves. The
        // new name is added straight to its end.
        const QString edit =
            m_client->entryWithAction("6", ":entry:alias:set:").value("action").toString();
        QCOMPARE(m_client->entryWithAction("6", ":entry:alias:set:").value("caption").toString(),
                 QStringLiteral("Kitchen"));
        m_client->clearReceived();
        m_client->send(edit.toUtf8() + "Cuisine");
        QTRY_COMPARE(m_client->entryWithAction("1", kKitchen).value("caption").toString(),
                     QStringLiteral("Cuisine"));
        // The notice comes in window "6", which held the edit dialog before; popup 3 marks it, as
        // it does after adding a favourite.
        QTRY_COMPARE(m_client->published.value("6").popup, 3);
    }

    void longQueueIsPaged() {
        m_client->clearReceived();
        m_client->send("#U1001:play:local/all");
        QTRY_VERIFY(m_client->publishOrder.contains("3"));
        QCOMPARE(m_client->published.value("3").count, 181); // 180 titles and the playlist button
        // "count" is the length of the whole list, while "entries" holds only what has been sent
        // so far, here the first 40.
        QCOMPARE(m_client->published.value("3").entries.size(), 40);
        QVERIFY(m_client->published.value("3").entries.value(0).value("icon").toString().contains(
            "_white"));
        m_client->send("menu:paging:3:170");
        // Paging from position 170 brings the entries 170 to 180, which is 11, and they join the
        // 40 already held: 51. The last of them is the playlist button.
        QTRY_COMPARE(m_client->published.value("3").entries.size(), 51);
        QCOMPARE(m_client->published.value("3").entries.last().value("opcode").toString(),
                 QStringLiteral("button"));
    }

    void stationsStartAfterABusyPeriod() {
        m_client->clearReceived();
        m_client->send("#U1001:stream:airable.radio/jazz");
        QTRY_VERIFY(!m_client->players.isEmpty());
        QCOMPARE(m_client->players.last().value("line_1").toString(),
                 QStringLiteral("Jazz Corner"));
        QCOMPARE(m_client->players.last().value("enabled").toString(), QStringLiteral("10000"));
        // One busy line switches the state on and one switches it off. The artwork is checked
        // without a wait, so it must have arrived by the second.
        QTRY_COMPARE(m_client->withOpcode("busy").size(), 2);
        QCOMPARE(m_client->withOpcode("busy").first().value("state").toString(),
                 QStringLiteral("1"));
        QCOMPARE(m_client->withOpcode("busy").last().value("state").toString(),
                 QStringLiteral("0"));
        QVERIFY(m_client->withOpcode("artwork").last().value("image").toString().contains(
            "jazz-corner"));
    }

    void playingFromTheListScrollsToTheTitle() {
        m_client->send("#U1001:browse:local/albums/northern-lights");
        // The album has to be the open list before the title is played, since the scroll line
        // refers to a position in it: "t3" is the third title and so item 2, counted from 0.
        QTRY_COMPARE(m_client->published.value("4").count, 4);
        m_client->clearReceived();
        m_client->send("#U1001:stream:local/albums/northern-lights/t3");
        QTRY_COMPARE(m_client->withOpcode("scroll", "4").size(), 1);
        QCOMPARE(m_client->withOpcode("scroll", "4").first().value("item_id").toString(),
                 QStringLiteral("2"));
        QTRY_VERIFY(!m_client->players.isEmpty());
        QCOMPARE(m_client->players.last().value("line_1").toString(),
                 QStringLiteral("Green Curtain"));
    }

    void addingAFavourite() {
        m_client->send("#U1001:fav:add:local/albums/city-walk/t3");
        // With six favourites in the list, the new one is last, at index 5.
        QTRY_COMPARE(m_client->published.value("11").count, 6);
        QCOMPARE(m_client->published.value("11").entries.value(5).value("caption").toString(),
                 QStringLiteral("Rooftops"));
        QTRY_COMPARE(m_client->published.value("6").popup, 3);
    }

    void changesReachEveryClient() {
        std::unique_ptr<MenuClient> other = connectClient();
        QVERIFY(other);
        QTRY_VERIFY(other->published.contains("4"));
        m_client->send((kLiving + ":volume:set:61").toUtf8());
        QTRY_COMPARE(other->entryWithAction("2", "volume").value("pos").toString(),
                     QStringLiteral("61"));
        // cleanup() looks only at m_client, so the second client's errors have to be checked here.
        QVERIFY(other->errors.isEmpty());
        // The command is logged once although two clients see its effect, and its line starts with
        // "1: ", in keeping with m_client having connected first.
        QCOMPARE(m_sim->commandLog().filter(QStringLiteral("volume:set:61")).size(), 1);
        QVERIFY(
            m_sim->commandLog().filter(QStringLiteral("volume:set:61")).first().startsWith("1: "));
    }
};

// Sockets and timers need an event loop but no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
