/*
 * Drives BleSetupState through BleSetupFixture, which ties it to a simulated backend with
 * shortened timings and English texts. A test shapes the speaker and the radio, taps entries by
 * their caption, waits for a step, and then compares what the screen would show with what the
 * speaker received and what was logged. Two tests take their cases from a _data slot; the others
 * each follow one path. Taps act within the call, while answers from the speaker need the event
 * loop, so a check right after a tap needs no wait but one on a reply does. Captions and statuses
 * are compared as exact texts, so a changed translation shows up here too.
 */
#include "../common/consolelog.h"
#include "blesetupfixture.h"

#include <QJsonDocument>
#include <QLoggingCategory>

// The whole speaker setup against the simulated speaker, without a window: discover, connect,
// status, the Wi-Fi scan (twice), joining with a wrong and then the right passphrase, the
// program started; every fault of the speaker and the radio, each ending where the screen
// should stand with nothing left holding the device; and the passphrase in no console line.

namespace {

// One case of deviceKinds(): the name goes into the simulated speaker, target is the entry tapped
// at the end, and the other members are what must come out.
struct DeviceRow {
    QString name;
    // What the command names the open network "Guest" by.
    QString guestPath;
    // Compared for equality, so false is a demand too: at least one write must then be longer than
    // 20 bytes.
    bool slices = false;
    // The caption tapped once the speaker has joined the network.
    QString target;
    // The first argument expected from the finished signal.
    QString result;
};

// One case of faults(). A member left out keeps its default and is still compared: no status means
// an empty status, no entries means that the screen must offer none. Only lines is lenient, as an
// empty list there asks for nothing.
struct FaultRow {
    SimulatedSpeaker::Setup speaker;
    SimulatedBleBackend::Radio radio;
    // How far the user goes: "discover", "device", "network" (joins the second network with the
    // right passphrase), "target" (chooses the room client).
    QString goTo;
    // The step waited for, and compared a second time after the log lines have arrived.
    Step end = Step::Start;
    QString status;
    // True for the rows that end while the state still has something pending.
    bool busy = false;
    // The complete captions in their order, the rescan entry included where there is one.
    QStringList entries;
    // Console lines expected on the way (in this order, others between).
    QStringList lines;
};

// Tapped to start a search, and also the one entry expected after a connection was given up, since
// the user then begins again from here.
const QString kDiscover = QStringLiteral("Make Tavik device discoverable");
// Holds the device's name, so it fits only tests whose speaker is called "Q70", which is the name
// the default setup has.
const QString kRescan = QStringLiteral("Trigger WiFi scan on \"Q70\"");
// The passphrase the simulated speaker accepts by default; a test that sets its own in the setup
// must submit that one instead.
const QString kPassphrase = QStringLiteral("choralink-demo");

// Builds a setup from the defaults plus one change, so that a row names just its fault. The
// function is called before this returns, so a lambda may capture the caller's locals by
// reference.
SimulatedSpeaker::Setup speaker(std::function<void(SimulatedSpeaker::Setup&)> change) {
    SimulatedSpeaker::Setup s;
    change(s);
    return s;
}
// The same for the radio, whose defaults let a scan and a connection succeed.
SimulatedBleBackend::Radio radio(std::function<void(SimulatedBleBackend::Radio&)> change) {
    SimulatedBleBackend::Radio r;
    change(r);
    return r;
}

// True when the expected lines occur in this order with any others between them; a line must match
// as a whole. Taking the earliest hit each time is enough, because it leaves the most lines for
// the rest. An empty expectation is true for any log.
bool containsInOrder(const QStringList& lines, const QStringList& expected) {
    qsizetype at = 0;
    for (const QString& line : expected) {
        at = lines.indexOf(line, at);
        if (at < 0) {
            return false;
        }
        // Steps past the hit, so that one line cannot serve twice. With "wifi", "idle", "wifi"
        // expected and logged at 4, 5 and 6, the searches start at 0, 5 and 6; without the step
        // the third text could not be told from a repeat of its own hit.
        ++at;
    }
    return true;
}

} // namespace

// The macro specializes a Qt template, so it has to stand at global scope, outside the unnamed
// namespace that holds the types. It lets the rows travel through QTest's data table.
Q_DECLARE_METATYPE(DeviceRow)
Q_DECLARE_METATYPE(FaultRow)

class TestBleSetupFlow : public QObject {
    Q_OBJECT

private slots:
    // The path without faults apart from one mistyped passphrase. The log is created before
    // open(), so that it is there for the first tap.
    void wholeFlow() {
        BleSetupFixture f;
        ConsoleLog log;
        f.state.open();
        // Opening alone starts no scan: the state rests, not busy, until the user taps.
        QCOMPARE(f.state.step(), Step::Start);
        QCOMPARE(f.state.status(), QStringLiteral("Connect Tavik-Choralink device"));
        QCOMPARE(f.captions(), QStringList{kDiscover});
        QVERIFY(!f.state.busy());

        QVERIFY(f.tap(kDiscover));
        // No event loop has run since the tap, so the step has changed inside the call.
        QCOMPARE(f.state.step(), Step::Scanning);
        QVERIFY(f.state.busy());
        QCOMPARE(f.state.status(), QStringLiteral("Scanning for Tavik-Choralink device.."));
        QVERIFY(f.waitFor(Step::DeviceList));
        // Of three devices seen, one is a speaker ("pi-lumeno " with a blank is not one).
        QCOMPARE(f.captions(), QStringList{QStringLiteral("Q70")});
        // The address shown here is the one that the connect action and the log lines at the end
        // carry.
        QCOMPARE(f.state.entries()->itemAt(0)->info(),
                 QStringLiteral("5C:F3:70:A1:B2:C3 - RSSI: -58"));
        QCOMPARE(f.state.status(), QStringLiteral("Please choose your Choralink device"));

        QVERIFY(f.tap(QStringLiteral("Q70")));
        // No further tap is needed to get to the networks: reading the status and the first Wi-Fi
        // scan follow the connection by themselves. That scan is the first of the two in the
        // command list below.
        QCOMPARE(f.state.status(), QStringLiteral("Connecting to Tavik-Choralink device.."));
        QVERIFY(f.waitFor(Step::NetworkList));
        // The rescan entry stands after the networks and is not one of them, so there are four
        // captions but three items in wifiItems().
        const QStringList networks{QStringLiteral("Living Room"), QStringLiteral("Café Münster"),
                                   QStringLiteral("Guest"), kRescan};
        QCOMPARE(f.captions(), networks);
        QCOMPARE(f.state.entries()->itemAt(1)->info(),
                 QStringLiteral("Signal quality: 64/ 100 - Security: [psk]"));
        // Networks are numbered from 0 in the action, so the third one has 2.
        QCOMPARE(f.state.entries()->itemAt(2)->action(), QStringLiteral("ble:wifi:2"));
        QCOMPARE(f.state.status(), QStringLiteral("Please choose your WiFi-Network"));

        // A second scan gives the same list, not the list twice.
        QVERIFY(f.tap(kRescan));
        // The step has to leave NetworkList at once; otherwise the wait below would be satisfied
        // by the old list before the second scan had answered.
        QCOMPARE(f.state.step(), Step::WifiScan);
        QVERIFY(f.waitFor(Step::NetworkList));
        QCOMPARE(f.captions(), networks);
        QCOMPARE(f.state.wifiItems().size(), 3);

        // A wrong passphrase, then the right one; the masked field starts empty for the retry,
        // so that the retry is not typed onto the wrong one.
        QVERIFY(f.tap(QStringLiteral("Café Münster")));
        QVERIFY(f.state.popupVisible());
        QVERIFY(f.state.popupMasked());
        QCOMPARE(f.state.popupTitle(), QStringLiteral("Enter WiFi passphrase"));
        f.submit(QStringLiteral("wrong-one"));
        // An accepted text closes the popup and starts the join within the call.
        QVERIFY(!f.state.popupVisible());
        QCOMPARE(f.state.step(), Step::Joining);
        QCOMPARE(f.state.status(), QStringLiteral("Connecting to \"Café Münster\""));
        QVERIFY(f.waitFor(Step::WrongPassphrase));
        QCOMPARE(f.state.status(), QStringLiteral("Wrong password! Please try again.."));
        // The networks stay listed after a wrong passphrase, so the user can tap again without
        // another scan.
        QCOMPARE(f.captions(), networks);
        QVERIFY(f.tap(QStringLiteral("Café Münster")));
        QCOMPARE(f.state.popupEntry()->text(), QString());
        f.submit(kPassphrase);
        QVERIFY(f.waitFor(Step::TargetChoice));
        // lastJoin() searches from the newest command backwards, so these values belong to the
        // second attempt. The path is the network's position counted from 0, hence "1" for the
        // second entry.
        QCOMPARE(f.lastJoin().value(u"ssid").toString(), QStringLiteral("Café Münster"));
        QCOMPARE(f.lastJoin().value(u"path").toString(), QStringLiteral("1"));
        QCOMPARE(f.lastJoin().value(u"pw").toString(), kPassphrase);
        QCOMPARE(f.backend.speaker().joinedNetwork(), QStringLiteral("Café Münster"));
        QCOMPARE(f.state.status(), QStringLiteral("Please choose target applicaion"));
        QCOMPARE(f.captions(), (QStringList{QStringLiteral("Choralink server application"),
                                            QStringLiteral("Choralink room client application")}));
        QCOMPARE(f.state.entries()->itemAt(0)->info(),
                 QStringLiteral("Includes users/sources/room + menu-server"));
        // The passphrase is wiped as soon as the join has succeeded, not only when the screen
        // closes.
        QVERIFY(f.state.passphraseEntry().text().isEmpty());

        QVERIFY(f.tap(QStringLiteral("Choralink room client application")));
        QCOMPARE(f.state.status(), QStringLiteral("Starting Choralink system.."));
        QVERIFY(f.waitFor(Step::Joined));
        QCOMPARE(f.state.status(), QStringLiteral("Connected to Café Münster"));
        // Joined is not yet the end: the state stays busy and reports its result a little later,
        // so that the user can read the status. The spy must still be empty here, because wait()
        // counts only a signal that comes after it was called.
        QVERIFY(f.state.busy());
        QVERIFY(f.finished.isEmpty());
        QVERIFY(f.finished.wait(2000));
        QCOMPARE(f.finished.first().first().toString(), QStringLiteral("success-client"));
        QCOMPARE(f.backend.speaker().startedProgram(), QStringLiteral("start-client"));
        // The exact list also shows that nothing was sent twice or unasked: one scan came by
        // itself and one from the tap, and the two joins are the wrong and the right passphrase.
        QCOMPARE(f.backend.speaker().commandNames(),
                 (QStringList{"device-status", "wifi-scan", "wifi-scan", "wifi-connect",
                              "wifi-connect", "start-client"}));

        f.state.close();
        QVERIFY(!f.backend.isConnected());
        QCOMPARE(f.state.step(), Step::Closed);
        // Other lines may stand between these. The length of 48 is the size of the JSON text in
        // the same line: 23 up to the end of the quoted command name, 12 more for the empty ssid,
        // 12 for the empty path and 1 for the closing brace. The tapped passphrase appears as
        // asterisks. On failure the whole log is printed.
        QVERIFY2(
            containsInOrder(log.lines("choralink.ble"),
                            {"_onActionTap: ble:discover:", "Scan for BLE perephial..",
                             "BLE Scan finished", "Update BLE scan: 3 devices found!",
                             "Tavik-Choralink device found: 5C:F3:70:A1:B2:C3",
                             "_onActionTap: ble:connect:5C:F3:70:A1:B2:C3", "Connecting to \"Q70\"",
                             "found write characteristics:6e400002-b5a3-f393-e0a9-e50e24dcca9e",
                             "found read characteristics: 6e400003-b5a3-f393-e0a9-e50e24dcca9e",
                             "_bleWrite: {\"cmd\": \"device-status\", \"ssid\": \"\", \"path\": "
                             "\"\"}, length= 48",
                             "writeCharId=6e400002-b5a3-f393-e0a9-e50e24dcca9e", "wifi", "idle",
                             "wifi", "_onActionTap: wifi:password:********", "error-password",
                             "connected", "bleReceiveHandler: Wifi connected!", "_shutdown"}),
            qPrintable(log.lines("choralink.ble").join(u'\n')));
    }

    // How each kind of device is written to and names its networks; the open network joins
    // without a passphrase; the program chosen decides the result.
    void deviceKinds_data() {
        // The column name has to equal the variable name that QFETCH uses in deviceKinds().
        QTest::addColumn<DeviceRow>("row");
        QTest::newRow("Q70, room client")
            << DeviceRow{.name = "Q70",
                         .guestPath = "2",
                         .target = "Choralink room client application",
                         .result = "success-client"};
        // This kind gets the network's own path, taken from the third demo network, where the
        // other two get its position "2".
        QTest::newRow("pi-lumeno names networks by path, server")
            << DeviceRow{.name = "pi-lumeno",
                         .guestPath = SimulatedSpeaker::demoNetworks().at(2).path,
                         .target = "Choralink server application",
                         .result = "success-server"};
        // With slices a command longer than 20 bytes must arrive in several writes; one of 48
        // bytes, for example, needs at least three (20, 20 and 8).
        QTest::newRow("TERRAPHONIC takes slices")
            << DeviceRow{.name = "TERRAPHONIC",
                         .guestPath = "2",
                         .slices = true,
                         .target = "Choralink room client application",
                         .result = "success-client"};
    }

    void deviceKinds() {
        QFETCH(DeviceRow, row);
        BleSetupFixture f(speaker([&](auto& s) { s.name = row.name; }));
        // toNetworkList() taps the name held in the speaker's setup, so it works for a renamed
        // device as well.
        QVERIFY(f.toNetworkList());
        QVERIFY(f.tap(QStringLiteral("Guest")));
        // An open network: no popup, joined at once with an empty passphrase.
        QVERIFY(!f.state.popupVisible());
        QVERIFY(f.waitFor(Step::TargetChoice));
        QCOMPARE(f.lastJoin().value(u"path").toString(), row.guestPath);
        // toString() gives an empty text for an absent key too, so this accepts a command with an
        // empty pw as well as one without it.
        QCOMPARE(f.lastJoin().value(u"pw").toString(), QString());
        QVERIFY(f.tap(row.target));
        // The event loop has not run since the tap, so the delayed result cannot slip by before
        // the spy starts to wait.
        QVERIFY(f.finished.wait(2000));
        QCOMPARE(f.finished.first().first().toString(), row.result);
        qsizetype largest = 0;
        for (const QByteArray& write : f.backend.speaker().writes()) {
            largest = std::max(largest, write.size());
        }
        // Checks both directions: a slicing device gets no write above 20 bytes, and the others
        // get at least one, which shows that their commands are not cut up needlessly.
        QCOMPARE(largest <= 20, row.slices);
    }

    // A row sets only what differs from a working speaker and radio. Its goTo must stop where the
    // fault strikes, because faults() requires the steps before that to be reached: a row whose
    // status reply is cut may not ask for "network", as the network list never comes.
    void faults_data() {
        QTest::addColumn<FaultRow>("row");
        const QStringList networks{"Living Room", "Café Münster", "Guest", kRescan};
        // Nothing but the reply limit ends this wait. The fixture sets it to 500 ms, well inside
        // the 5000 ms that waitFor() allows.
        QTest::newRow("status reply cut: the time limit ends the wait")
            << FaultRow{.speaker = speaker([](auto& s) {
                            s.cutReplyOf = "device-status";
                            s.cutAt = 30;
                        }),
                        .goTo = "device",
                        .end = Step::ConnectFailed,
                        .status = "Error connect: Please try again!",
                        .entries = {kDiscover},
                        .lines = {"Timeout waiting for the reply to device-status", "_shutdown"}};
        // Giving up on a reply also gives up the connection, so the user is back at the discover
        // entry and not at the list of networks.
        QTest::newRow("join never answered: the time limit ends the wait")
            << FaultRow{.speaker = speaker([](auto& s) {
                            // Cut before its first byte: no notification at all.
                            s.cutReplyOf = "wifi-connect";
                            s.cutAt = 0;
                        }),
                        .goTo = "network",
                        .end = Step::ConnectFailed,
                        .status = "Error connect: Please try again!",
                        .entries = {kDiscover},
                        .lines = {"Timeout waiting for the reply to wifi-connect", "_shutdown"}};
        // Only the network in the cut reply is lost: mid(1) drops "Living Room" and leaves the two
        // other networks and the rescan entry.
        QTest::newRow("first network reply cut: the replies after it are read")
            << FaultRow{.speaker = speaker([](auto& s) {
                            s.cutReplyOf = "wifi-scan";
                            s.cutAt = 41;
                        }),
                        .goTo = "device",
                        .end = Step::NetworkList,
                        .status = "Please choose your WiFi-Network",
                        .entries = networks.mid(1)};
        // The é and ü of "Café Münster" take two bytes each in UTF-8, so a notification may end
        // inside a character. The name comes out whole only if the bytes are joined before they
        // are decoded.
        QTest::newRow("characters split between notifications")
            << FaultRow{.speaker = speaker([](auto& s) {
                            s.splitCharacters = true;
                            s.notificationBytes = 7;
                        }),
                        .goTo = "device",
                        .end = Step::NetworkList,
                        .status = "Please choose your WiFi-Network",
                        .entries = networks};
        QTest::newRow("garbage before every reply")
            << FaultRow{.speaker = speaker([](auto& s) { s.garbageBeforeReplies = true; }),
                        .goTo = "device",
                        .end = Step::NetworkList,
                        .status = "Please choose your WiFi-Network",
                        .entries = networks,
                        .lines = {"bleReceiveHandler: 10 bytes before a reply dropped"}};
        // Replies after 40 ms stay far below the limit of 500 ms, so slowness alone must not end
        // the flow. At Joined the screen is busy and offers no entry.
        QTest::newRow("slow answers") << FaultRow{
            .speaker = speaker([](auto& s) { s.replyDelay = std::chrono::milliseconds(40); }),
            .goTo = "target",
            .end = Step::Joined,
            .status = "Connected to Café Münster",
            .busy = true};
        // Step, status and entries are the same as after a reply that never came; the log line
        // tells the two apart.
        QTest::newRow("disconnect while joining")
            << FaultRow{.speaker = speaker([](auto& s) { s.disconnectOn = "wifi-connect"; }),
                        .goTo = "network",
                        .end = Step::ConnectFailed,
                        .status = "Error connect: Please try again!",
                        .entries = {kDiscover},
                        .lines = {"Disconnected from \"Q70\"", "_shutdown"}};
        // A failed scan ends in the same step as a failed join, but no networks are known, so the
        // rescan entry stands alone.
        QTest::newRow("Wi-Fi scan failed on the device")
            << FaultRow{.speaker = speaker([](auto& s) { s.scanError = "error-wifi-off"; }),
                        .goTo = "device",
                        .end = Step::JoinFailed,
                        .status = "Error connect error-wifi-off",
                        .entries = {kRescan},
                        .lines = {"bleReceiveHandler: wifi scan failed: error-wifi-off"}};
        // The speaker did answer, so unlike after a timeout the networks stay on offer for another
        // try.
        QTest::newRow("join failed")
            << FaultRow{.speaker = speaker([](auto& s) { s.joinError = "error-dhcp"; }),
                        .goTo = "network",
                        .end = Step::JoinFailed,
                        .status = "Error connect error-dhcp",
                        .entries = networks};
        // The end is the step the tap started from, so reaching it proves little by itself; the
        // status and the log line show that the error reply has come.
        QTest::newRow("start failed: the choice again") << FaultRow{
            .speaker = speaker([](auto& s) { s.startError = "error-start"; }),
            .goTo = "target",
            .end = Step::TargetChoice,
            .status = "Error connect error-start",
            .entries = {"Choralink server application", "Choralink room client application"},
            .lines = {"Error start-lumenod - error reply"}};
        // The state keeps waiting, busy and without entries, which makes this the row where back()
        // at the end of faults() matters most.
        QTest::newRow("status error: only the console line")
            << FaultRow{.speaker = speaker([](auto& s) { s.statusError = true; }),
                        .goTo = "device",
                        .end = Step::ReadingStatus,
                        .status = "Get device info from \"Q70\"",
                        .busy = true,
                        .lines = {"bleReceiveHandler: error get device info: error-no-status"}};
        // A wired speaker needs no Wi-Fi: the flow ends before any network is listed, and the
        // connection is closed.
        QTest::newRow("wired already")
            << FaultRow{.speaker = speaker([](auto& s) { s.technology = "ethernet"; }),
                        .goTo = "device",
                        .end = Step::Wired,
                        .status = "Device already connected via LAN interface",
                        .entries = {kDiscover},
                        .lines = {"ethernet", "_shutdown"}};
        QTest::newRow("connection not answered")
            << FaultRow{.radio = radio([](auto& r) { r.connectUnanswered = true; }),
                        .goTo = "device",
                        .end = Step::ConnectFailed,
                        .status = "Error connect: Please try again!",
                        .entries = {kDiscover},
                        .lines = {"Timeout Connecting to \"Q70\"", "_shutdown"}};
        // The screen shows a failed scan as nothing found; the reason is only in the log.
        QTest::newRow("scan failed: the discover entry again")
            << FaultRow{.radio = radio([](auto& r) { r.scanFails = true; }),
                        .goTo = "discover",
                        .end = Step::NothingFound,
                        .status = "No Tavik-Choralink device found!",
                        .entries = {kDiscover},
                        .lines = {"BLE scan failed: Missing permission to scan."}};
        // Without an adapter a new search is pointless, so not even the discover entry is offered.
        QTest::newRow("no adapter") << FaultRow{.radio = radio([](auto& r) { r.present = false; }),
                                                .goTo = "discover",
                                                .end = Step::NoAdapter,
                                                .status = "No BluetoothLE adapter found!"};
        // The looks at the adapter are numbered from 0. Since the program switched this radio on
        // itself, the end of faults() requires it to be off again.
        QTest::newRow("adapter off, switched on by the program") << FaultRow{
            .radio = radio([](auto& r) {
                r.on = false;
                r.switchable = true;
            }),
            .goTo = "discover",
            .end = Step::DeviceList,
            .status = "Please choose your Choralink device",
            .entries = {"Q70"},
            .lines = {"Wait ble adapter to be enabled: 0", "Wait ble adapter to be enabled: 1",
                      "Bluetooth radio enabled", "Scan for BLE perephial.."}};
        QTest::newRow("adapter off, never comes on")
            << FaultRow{.radio = radio([](auto& r) {
                            r.on = false;
                            r.switchable = true;
                            r.onAfterLooks = -1;
                        }),
                        .goTo = "discover",
                        .end = Step::AdapterOff,
                        .status = "Can't enable BLE-Adapter!",
                        .entries = {kDiscover},
                        .lines = {"Wait ble adapter to be enabled: 19"}};
        // Differs from the row above in that the program has no way to switch the radio, yet the
        // user sees the same status and entry.
        QTest::newRow("adapter off where the user switches it")
            << FaultRow{.radio = radio([](auto& r) { r.on = false; }),
                        .goTo = "discover",
                        .end = Step::AdapterOff,
                        .status = "Can't enable BLE-Adapter!",
                        .entries = {kDiscover}};
    }

    // Walks as far as goTo says, compares the resting state, and then leaves the screen in the
    // same way for every row.
    void faults() {
        QFETCH(FaultRow, row);
        BleSetupFixture f(row.speaker, row.radio);
        ConsoleLog log;
        f.state.open();
        QVERIFY(f.tap(kDiscover));
        // The goals build on one another: "target" also passes through the taps of "device" and
        // "network".
        if (row.goTo != u"discover") {
            QVERIFY(f.waitFor(Step::DeviceList));
            QVERIFY(f.tap(QStringLiteral("Q70")));
        }
        if (row.goTo == u"network" || row.goTo == u"target") {
            QVERIFY(f.waitFor(Step::NetworkList));
            QVERIFY(f.tap(QStringLiteral("Café Münster")));
            f.submit(kPassphrase);
        }
        if (row.goTo == u"target") {
            QVERIFY(f.waitFor(Step::TargetChoice));
            QVERIFY(f.tap(QStringLiteral("Choralink room client application")));
        }
        QVERIFY2(
            f.waitFor(row.end),
            qPrintable(QStringLiteral("at %1: %2").arg(int(f.state.step())).arg(f.state.status())));
        // A line may be logged after the step has changed, so this keeps trying while the event
        // loop runs.
        QTRY_VERIFY2(containsInOrder(log.lines("choralink.ble"), row.lines),
                     qPrintable(log.lines("choralink.ble").join(u'\n')));
        // Compared again because events were handled since the wait: a state that only passed
        // through the expected step would be caught here.
        QCOMPARE(f.state.step(), row.end);
        QCOMPARE(f.state.status(), row.status);
        QCOMPARE(f.state.busy(), row.busy);
        QCOMPARE(f.captions(), row.entries);
        // These ends must have let the speaker go before the user leaves. Others, such as a failed
        // join, may keep the connection for the next try.
        if (row.end == Step::ConnectFailed || row.end == Step::Wired) {
            QVERIFY(!f.backend.isConnected());
        }

        // Nothing stuck: back closes the screen with 0 and lets the device go; an adapter the
        // program switched on is switched off again.
        f.state.back();
        // The signal is emitted within back(), so no wait is needed. The last one is read, as a
        // row that got to Joined may have reported its success already.
        QVERIFY(!f.finished.isEmpty());
        QCOMPARE(f.finished.last().first().toString(), QStringLiteral("0"));
        f.state.close();
        QVERIFY(!f.backend.isConnected());
        // Either the program never switched the adapter on, or it is off again; an adapter that
        // was on from the start is not judged.
        QVERIFY(f.backend.switchedOn() == 0 || !f.backend.isAdapterOn());
        QCOMPARE(f.state.entries()->rowCount(), 0);
    }

    // A speaker that reports more networks than the list holds: the first 64 are listed, the
    // rest dropped with one console line, and the position sent for a network is still its
    // place in the speaker's list.
    void networkListIsCapped() {
        // 70 networks are 6 more than the list takes, so "Net 64" to "Net 69" are dropped. The
        // paths differ from the positions, so that the check of the join can tell which of the two
        // was sent.
        QList<SimulatedNetwork> many;
        for (int i = 0; i < 70; ++i) {
            many.append({QStringLiteral("Net %1").arg(i), 50, QStringLiteral("/net/%1").arg(i)});
        }
        BleSetupFixture f(speaker([&](auto& s) {
            s.networks = many;
            // A reply per notification: the list is long enough as it is.
            s.notificationBytes = 1024;
        }));
        ConsoleLog log;
        QVERIFY(f.toNetworkList());
        QCOMPARE(f.state.wifiItems().size(), BleSetupState::maxNetworks);
        const QStringList captions = f.captions();
        // One more than the networks: rows 0 to 63 are networks and row 64 is the rescan entry.
        QCOMPARE(captions.size(), BleSetupState::maxNetworks + 1);
        QCOMPARE(captions.at(63), QStringLiteral("Net 63"));
        QCOMPARE(captions.last(), kRescan);
        const QString line =
            QStringLiteral("bleReceiveHandler: more than 64 networks, the rest dropped");
        // One line for the whole list, not one for each of the six networks dropped.
        QCOMPARE(log.lines("choralink.ble").count(line), 1);
        QVERIFY(f.tap(QStringLiteral("Net 63")));
        f.submit(kPassphrase);
        QVERIFY(f.waitFor(Step::TargetChoice));
        // The last listed network is sent as position 63, not as its path "/net/63".
        QCOMPARE(f.lastJoin().value(u"path").toString(), QStringLiteral("63"));
        QCOMPARE(f.backend.speaker().joinedNetwork(), QStringLiteral("Net 63"));
    }

    // The radio is switched on by the user after the setup said it is off: discover again
    // finds the speaker, and the program switches nothing off that it did not switch on.
    void adapterSwitchedOnByTheUser() {
        // The radio is off and not marked as switchable, so the first search has to end at
        // AdapterOff.
        BleSetupFixture f({}, radio([](auto& r) { r.on = false; }));
        f.state.open();
        QVERIFY(f.tap(kDiscover));
        QVERIFY(f.waitFor(Step::AdapterOff));
        // Plays the user: the change is made on the backend, without the state taking part.
        f.backend.setAdapterOn(true);
        QVERIFY(f.tap(kDiscover));
        QVERIFY(f.waitFor(Step::DeviceList));
        f.state.close();
        // Checked after close(), the point at which an adapter switched on by the program would be
        // switched off.
        QCOMPARE(f.backend.switchedOff(), 0);
        QVERIFY(f.backend.isAdapterOn());
    }

    // A join that fails on a network that hides its name asks for the name first, then the
    // passphrase, in two fields: the passphrase field never starts with the typed name. Only
    // the choice right after that failure asks for a name: once a join was answered otherwise,
    // the next network asks for its passphrase alone.
    void hiddenNetworkAsksForItsName() {
        // This error text is what makes the state treat the network as one that hides its name.
        BleSetupFixture f(speaker([](auto& s) { s.joinError = "error-_hidden_managed_"; }));
        QVERIFY(f.toNetworkList());
        QVERIFY(f.tap(QStringLiteral("Living Room")));
        f.submit(QStringLiteral("first-try"));
        QVERIFY(f.waitFor(Step::JoinFailed));
        // Changes the running speaker, so that the following joins are judged by their passphrase
        // again.
        f.backend.speaker().setup().joinError.clear();
        QVERIFY(f.tap(QStringLiteral("Living Room")));
        QCOMPARE(f.state.popupTitle(), QStringLiteral("Enter WiFi SSID"));
        QVERIFY(!f.state.popupMasked());
        // Submitting the name leads straight to the passphrase popup; nothing is sent to the
        // speaker until that one is submitted too.
        f.submit(QStringLiteral("Living Room"));
        QCOMPARE(f.state.popupTitle(), QStringLiteral("Enter WiFi passphrase"));
        QVERIFY(f.state.popupMasked());
        // After a failure other than a wrong passphrase the field keeps what was typed, while
        // wholeFlow() shows it empty after a wrong one.
        QCOMPARE(f.state.popupEntry()->text(), QStringLiteral("first-try"));
        QVERIFY(f.state.popupEntry()->text() != QStringLiteral("Living Room"));
        f.submit(QStringLiteral("not-the-passphrase"));
        QVERIFY(f.waitFor(Step::WrongPassphrase));
        QCOMPARE(f.lastJoin().value(u"ssid").toString(), QStringLiteral("Living Room"));
        // The speaker answered the last join with a wrong passphrase, so the request for a name is
        // over, although that join still carried a typed one.
        QVERIFY(f.tap(QStringLiteral("Café Münster")));
        QCOMPARE(f.state.popupTitle(), QStringLiteral("Enter WiFi passphrase"));
        f.submit(kPassphrase);
        QVERIFY(f.waitFor(Step::TargetChoice));
        // The name is that of the network just chosen, not the one typed earlier.
        QCOMPARE(f.lastJoin().value(u"ssid").toString(), QStringLiteral("Café Münster"));
    }

    // In German every text of the joining and the target choice is German, the speaker's
    // names aside.
    void germanTexts() {
        BleSetupFixture f;
        // Has to come before the change of language, because toNetworkList() taps the English
        // discover caption.
        QVERIFY(f.toNetworkList());
        // The state's translate function reads this member at each call, so replacing it changes
        // the language of the texts made from now on.
        f.texts = ChoralinkLocalizations(ChoralinkLocalizations::germanLocale());
        QVERIFY(f.tap(QStringLiteral("Café Münster")));
        QCOMPARE(f.state.popupTitle(), QStringLiteral("WLAN-Passwort eingeben"));
        f.submit(QStringLiteral("wrong-one"));
        QVERIFY(f.waitFor(Step::WrongPassphrase));
        QCOMPARE(f.state.status(), QStringLiteral("Falsches Passwort! Bitte erneut versuchen.."));
        QVERIFY(f.tap(QStringLiteral("Café Münster")));
        f.submit(kPassphrase);
        QVERIFY(f.waitFor(Step::TargetChoice));
        QCOMPARE(f.state.status(), QStringLiteral("Bitte wählen Sie die Zielanwendung"));
        QCOMPARE(f.captions(), (QStringList{QStringLiteral("Choralink Server-Applikation"),
                                            QStringLiteral("Choralink Raum-Client-Applikation")}));
        QCOMPARE(f.state.entries()->itemAt(0)->info(),
                 QStringLiteral("Enthält Benutzer/Quellen/Raum + Menü-Server"));
        QCOMPARE(f.state.entries()->itemAt(1)->info(),
                 QStringLiteral("Nur ein Choralink-Raum-Client"));
    }

    // The popup refuses an empty text; cancel leaves the list as it was; the eye shows and
    // hides the passphrase.
    void popup() {
        BleSetupFixture f;
        QVERIFY(f.toNetworkList());
        QVERIFY(f.tap(QStringLiteral("Living Room")));
        // The popup as the dialogs' popup reads it: one edit item with the title and the id.
        QCOMPARE(f.state.popupItems()->rowCount(), 1);
        // The popup's contents are offered as a list of items as well; its title is in info and
        // its id in action.
        const ChoralinkItemPtr edit = f.state.popupItems()->itemAt(0);
        QCOMPARE(edit->itemType, int(ChoralinkItemType::Edit));
        QCOMPARE(edit->info(), QStringLiteral("Enter WiFi passphrase"));
        QCOMPARE(edit->action(), QStringLiteral("wifi:password:"));
        QCOMPARE(edit->checked, 0);
        f.submit(QString());
        QVERIFY(f.state.popupVisible());
        // The refusal takes place before anything is sent: no join has reached the speaker.
        QCOMPARE(f.backend.speaker().commandNames().count(QStringLiteral("wifi-connect")), 0);
        QVERIFY(!f.state.passphraseShown());
        f.state.togglePassphraseShown();
        QVERIFY(f.state.passphraseShown());
        f.state.closePopup();
        QVERIFY(!f.state.popupVisible());
        // Closing empties the popup's list and leaves the step alone, so the networks can be
        // tapped again.
        QCOMPARE(f.state.popupItems()->rowCount(), 0);
        QCOMPARE(f.state.step(), Step::NetworkList);
        // Shown is not kept for the next time.
        QVERIFY(f.tap(QStringLiteral("Living Room")));
        QVERIFY(!f.state.passphraseShown());
    }

    // Every console line of every category through the whole flow, with passphrases that look
    // like ids and JSON: none shows the passphrase, in any spelling; after closing, no field
    // holds it.
    void passphraseReachesNoConsoleLine() {
        // Both texts hold quotes and a backslash, which JSON must escape, and begin like an action
        // id, so that masking by a simple split at the colons or quotes would leave a part behind.
        const QString wrong = QStringLiteral("ble:connect:\"W\\rong\"-Ä");
        const QString right = QStringLiteral("wifi:ssid:S3cr\"et\\-ÖÜ-ble:lumeno:server");
        // Turns on the categories and levels that are normally silent, so that their lines are
        // searched too.
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
        BleSetupFixture f(speaker([&](auto& s) { s.passphrase = right; }));
        ConsoleLog log;
        QVERIFY(f.toNetworkList());
        QVERIFY(f.tap(QStringLiteral("Café Münster")));
        f.submit(wrong);
        QVERIFY(f.waitFor(Step::WrongPassphrase));
        QVERIFY(f.tap(QStringLiteral("Café Münster")));
        f.submit(right);
        QVERIFY(f.waitFor(Step::TargetChoice));
        // Shows that the passphrase really went out and survived the escaping; otherwise its
        // absence from the log would mean nothing.
        QCOMPARE(f.lastJoin().value(u"pw").toString(), right);
        QVERIFY(f.tap(QStringLiteral("Choralink room client application")));
        QVERIFY(f.finished.wait(2000));
        QCOMPARE(f.finished.first().first().toString(), QStringLiteral("success-client"));
        f.state.close();
        // The rules hold for the whole process, so they are reset before the checks and do not
        // carry over into other tests.
        QLoggingCategory::setFilterRules(QString());

        const QStringList all = log.all();
        // An empty log would pass the loops below without a single check, so a fair number of
        // lines is required first.
        QVERIFY(all.size() > 20);
        for (const QString& secret : {wrong, right}) {
            // As typed, and as written inside the command's JSON.
            const QString wire = QString::fromUtf8(BleCommand{.pw = secret}.toJson());
            // Cuts the escaped passphrase out of the command. From a text with "pw": "abc",
            // "path": the first section leaves everything after the opening quote of the value,
            // and the second keeps abc.
            const QString escaped = wire.section(QStringLiteral("\"pw\": \""), 1)
                                        .section(QStringLiteral("\", \"path\""), 0, 0);
            // Escaping adds a backslash per quote and backslash, so the first text grows by at
            // least 3 and the second by at least 2. This also catches a cut that found nothing: an
            // empty text would be contained in every line.
            QVERIFY(escaped.size() > secret.size());
            for (const QString& line : all) {
                QVERIFY2(!line.contains(secret), qPrintable(line));
                QVERIFY2(!line.contains(escaped), qPrintable(line));
                // Fragments are searched as well, in case a line shows only part of a passphrase.
                // This one stands before the first escaped character, so it reads the same as
                // typed and in JSON.
                QVERIFY2(!line.contains(QStringLiteral("S3cr")), qPrintable(line));
                QVERIFY2(!line.contains(QStringLiteral("W\\rong")), qPrintable(line));
            }
        }
        QVERIFY(f.state.passphraseEntry().text().isEmpty());
        QVERIFY(f.state.ssidEntry().text().isEmpty());
    }
};

// Runs the tests under a QCoreApplication: that gives the event loop which the timers and waits
// need, without a display.
QTEST_GUILESS_MAIN(TestBleSetupFlow)
#include "tst_blesetupflow.moc"
