#include "../ble/blesetupdriver.h"
#include "../common/consolelog.h"
#include "bluezstandinhost.h"
#include "privatesystembus.h"
#include <ble/qtblebackend.h>
#include <bleprotocol/blecommand.h>
#include <core/choralinklocalizations.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLoggingCategory>
#include <QLowEnergyController>
#include <QSignalSpy>

// The speaker setup through the Qt Bluetooth backend, the one every user with a radio runs,
// against a stand-in BlueZ on a private system bus: Qt's own D-Bus code finds the adapter, scans,
// connects, resolves the services, switches notifications on and writes, and the stand-in
// checks what arrives. One row per way through the screen; then the passphrase in no console
// line with every logging category on, Qt's own included.

namespace {

using Step = BleSetupState::Step;
using namespace BleSetupDriver;

const QString kDiscover = QStringLiteral("Make Tavik device discoverable");
const QString kPassphrase = QStringLiteral("choralink-demo");

BleTimings timings() {
    BleTimings t;
    t.scanLimit = std::chrono::milliseconds(200);
    // Long enough that a failure reported at once is told apart from one that ran out of time.
    t.connectLimit = std::chrono::milliseconds(4000);
    t.closeDelay = std::chrono::milliseconds(30);
    t.replyLimit = std::chrono::milliseconds(1500);
    return t;
}

// The screen over the Qt Bluetooth backend, made after the stand-in serves.
struct QtBackendFixture {
    explicit QtBackendFixture(bool android = false)
        : texts(ChoralinkLocalizations::englishLocale()),
          state([this] { return &backend; },
                [this](QStringView key) { return texts.translate(key); },
                BleSetupState::Options{.timings = timings(), .android = android}),
          finished(&state, &BleSetupState::finished) {}

    QtBleBackend backend;
    ChoralinkLocalizations texts;
    BleSetupState state;
    QSignalSpy finished;
};

struct FlowRow {
    BluezStandInSetup standIn;
    // Writes to "pi-lumeno" as on Android: without response.
    bool android = false;
    // How far the user goes: "discover", "device" (taps the speaker), "network" (chooses the
    // second network and types the passphrase), "finished" (also starts the room client, or
    // the server on "pi-lumeno").
    QString goTo;
    Step end = Step::Start;
    QString status;
    QStringList entries;
    // Console lines on the way, in this order.
    QStringList lines;
    // What the speaker behind the stand-in read.
    QStringList commands;
    // How each command was written: one write, or slices of at most this many bytes.
    qsizetype slice = 0;
    QString writeType = QStringLiteral("request");
    // The write at which the link dropped (not acknowledged, nothing after it); -1 none.
    qsizetype droppedWrite = -1;
};

BluezStandInSetup standIn(const std::function<void(BluezStandInSetup&)>& change) {
    BluezStandInSetup s;
    change(s);
    return s;
}

bool containsInOrder(const QStringList& lines, const QStringList& expected) {
    qsizetype at = 0;
    for (const QString& line : expected) {
        at = lines.indexOf(line, at);
        if (at < 0) {
            return false;
        }
        ++at;
    }
    return true;
}

// Logging rules that switch every category on, for as long as the object lives; without the
// client's filter when asked (the filter in place before comes back at the end).
class EveryCategoryOn {
public:
    explicit EveryCategoryOn(bool keepClientsFilter) {
        if (!keepClientsFilter) {
            m_removed = QLoggingCategory::installFilter(nullptr);
        }
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
    }
    ~EveryCategoryOn() {
        QLoggingCategory::setFilterRules(QString());
        if (m_removed != nullptr) {
            QLoggingCategory::installFilter(m_removed);
        }
    }
    EveryCategoryOn(const EveryCategoryOn&) = delete;
    EveryCategoryOn& operator=(const EveryCategoryOn&) = delete;

private:
    QLoggingCategory::CategoryFilter m_removed = nullptr;
};

// The writes a command text should arrive in: whole, or cut into slices.
QList<QByteArray> slices(const QByteArray& text, qsizetype slice) {
    if (slice == 0) {
        return {text};
    }
    QList<QByteArray> list;
    for (qsizetype at = 0; at < text.size(); at += slice) {
        list << text.mid(at, slice);
    }
    return list;
}

} // namespace

Q_DECLARE_METATYPE(FlowRow)

class TestBleQtBackend : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (PrivateSystemBus::program().isEmpty()) {
            QSKIP("dbus-daemon is not installed (Debian: dbus-daemon)");
        }
        QString why;
        QVERIFY2(m_bus.start(&why), qPrintable(why));
        // Before anything looks at the system bus: Qt Bluetooth reaches the stand-in only.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus.address().toUtf8());
        // Qt learns BlueZ's version by running the program that owns "org.bluez" with
        // "--version"; here that is this test. The variable names the version instead (5.42 and
        // later: the D-Bus GATT client).
        qputenv("BLUETOOTH_FORCE_DBUS_LE_VERSION", "5.66");
        QVERIFY2(m_host.start(m_bus.address(), &why), qPrintable(why));
        m_host.serve({});
        QVERIFY(
            QDBusConnection::systemBus().interface()->isServiceRegistered(BluezStandIn::service));
    }

    void cleanupTestCase() {
        m_host.stop();
        m_bus.stop();
    }

    void flow_data() {
        QTest::addColumn<FlowRow>("row");
        const QStringList joined{"device-status", "wifi-scan", "wifi-connect", "start-client"};
        QTest::newRow("Q70: found, connected, joined, started; one write per command")
            << FlowRow{.goTo = "finished", .end = Step::Closed, .commands = joined};
        QTest::newRow("TERRAPHONIC: slices of 20, each acknowledged before the next")
            << FlowRow{.standIn = standIn([](auto& s) { s.speaker.name = "TERRAPHONIC"; }),
                       .goTo = "finished",
                       .end = Step::Closed,
                       .commands = joined,
                       .slice = 20};
        QTest::newRow("pi-lumeno as on Android: written without response")
            << FlowRow{.standIn = standIn([](auto& s) { s.speaker.name = "pi-lumeno"; }),
                       .android = true,
                       .goTo = "finished",
                       .end = Step::Closed,
                       .commands = {"device-status", "wifi-scan", "wifi-connect", "start-server"},
                       .writeType = "command"};
        QTest::newRow("no adapter")
            << FlowRow{.standIn = standIn([](auto& s) { s.adapter = false; }),
                       .goTo = "discover",
                       .end = Step::NoAdapter,
                       .status = "No BluetoothLE adapter found!"};
        QTest::newRow("adapter powered off")
            << FlowRow{.standIn = standIn([](auto& s) { s.powered = false; }),
                       .goTo = "discover",
                       .end = Step::AdapterOff,
                       .status = "Can't enable BLE-Adapter!",
                       .entries = {kDiscover}};
        QTest::newRow("device gone during connect: reported at once")
            << FlowRow{.standIn = standIn([](auto& s) { s.goneOnConnect = true; }),
                       .goTo = "device",
                       .end = Step::ConnectFailed,
                       .status = "Error connect: Please try again!",
                       .entries = {kDiscover},
                       .lines = {"Connecting to \"Q70\"", "_shutdown"}};
        QTest::newRow("connection refused: reported at once")
            << FlowRow{.standIn = standIn([](auto& s) { s.refuseConnect = true; }),
                       .goTo = "device",
                       .end = Step::ConnectFailed,
                       .status = "Error connect: Please try again!",
                       .entries = {kDiscover},
                       .lines = {"Connecting to \"Q70\"", "_shutdown"}};
        QTest::newRow("no notification: the time limit")
            << FlowRow{.standIn = standIn([](auto& s) {
                           // Cut before its first byte: the reply never comes.
                           s.speaker.cutReplyOf = "device-status";
                           s.speaker.cutAt = 0;
                       }),
                       .goTo = "device",
                       .end = Step::ConnectFailed,
                       .status = "Error connect: Please try again!",
                       .entries = {kDiscover},
                       .lines = {"Timeout waiting for the reply to device-status", "_shutdown"},
                       .commands = {"device-status"}};
        // device-status and wifi-scan take three slices each; the join's second slice is the
        // eighth write.
        QTest::newRow("link dropped in the middle of a sliced write")
            << FlowRow{.standIn = standIn([](auto& s) {
                           s.speaker.name = "TERRAPHONIC";
                           s.dropAtWrite = 7;
                       }),
                       .goTo = "network",
                       .end = Step::ConnectFailed,
                       .status = "Error connect: Please try again!",
                       .entries = {kDiscover},
                       .lines = {"Disconnected from \"TERRAPHONIC\"", "_shutdown"},
                       .commands = {"device-status", "wifi-scan"},
                       .slice = 20,
                       .droppedWrite = 7};
    }

    void flow() {
        QFETCH(FlowRow, row);
        m_host.serve(row.standIn);
        const QString name = row.standIn.speaker.name;
        QtBackendFixture f(row.android);
        ConsoleLog log;
        f.state.open();
        QVERIFY(tap(f.state, kDiscover));
        if (row.goTo != u"discover") {
            QVERIFY2(waitFor(f.state, Step::DeviceList),
                     qPrintable(m_host.record().calls.join(u'\n')));
            // Of the three devices the discovery finds, one is a speaker.
            QCOMPARE(captions(f.state), QStringList{name});
            QCOMPARE(f.state.entries()->itemAt(0)->info(),
                     QStringLiteral("5C:F3:70:A1:B2:C3 - RSSI: -58"));
            QVERIFY(tap(f.state, name));
        }
        if (row.goTo == u"network" || row.goTo == u"finished") {
            QVERIFY(waitFor(f.state, Step::NetworkList));
            QCOMPARE(captions(f.state).mid(0, 3),
                     (QStringList{"Living Room", "Café Münster", "Guest"}));
            QVERIFY(tap(f.state, QStringLiteral("Café Münster")));
            submit(f.state, kPassphrase);
        }
        if (row.goTo == u"finished") {
            QVERIFY(waitFor(f.state, Step::TargetChoice));
            QVERIFY(tap(f.state, name == u"pi-lumeno"
                                     ? QStringLiteral("Choralink server application")
                                     : QStringLiteral("Choralink room client application")));
            QVERIFY(f.finished.wait(5000));
            QCOMPARE(f.finished.first().first().toString(), name == u"pi-lumeno"
                                                                ? QStringLiteral("success-server")
                                                                : QStringLiteral("success-client"));
            f.state.close();
        }
        QVERIFY2(waitFor(f.state, row.end),
                 qPrintable(QStringLiteral("at %1: %2\n%3")
                                .arg(int(f.state.step()))
                                .arg(f.state.status(), log.all().join(u'\n'))));
        QTRY_VERIFY2(containsInOrder(log.lines("choralink.ble"), row.lines),
                     qPrintable(log.lines("choralink.ble").join(u'\n')));
        QCOMPARE(f.state.status(), row.status);
        QCOMPARE(captions(f.state), row.entries);
        // A failed connection is reported when it fails, not when the time is up.
        QVERIFY(!f.state.connectTimedOut());

        const BluezStandInRecord seen = m_host.record();
        QVERIFY2(seen.unserved.isEmpty(), qPrintable(seen.unserved.join(u'\n')));
        QCOMPARE(seen.commandNames, row.commands);
        QVERIFY(!seen.overlapped);
        // The writes, in order: each command whole or in slices, each acknowledged before the
        // next was sent, with or without response as the device wants.
        QList<QByteArray> expected;
        for (const QByteArray& command : seen.commandTexts) {
            expected += slices(command, row.slice);
        }
        QList<QByteArray> written;
        for (const BluezStandInWrite& write : seen.writes) {
            written << write.bytes;
            QCOMPARE(write.type, row.writeType);
        }
        QCOMPARE(written.mid(0, expected.size()), expected);
        if (row.droppedWrite < 0) {
            QCOMPARE(written.size(), expected.size());
        } else {
            // Nothing after the write that met the drop; before it, the first slices of the
            // command that was cut off.
            QCOMPARE(written.size(), row.droppedWrite + 1);
            const QList<QByteArray> cut = written.mid(expected.size());
            QVERIFY(cut.join().startsWith("{\"cmd\": \"wifi-connect\""));
            for (const QByteArray& piece : cut) {
                QCOMPARE(piece.size(), row.slice);
            }
        }
        for (qsizetype i = 0; i < seen.writes.size(); ++i) {
            QVERIFY2(seen.writes.at(i).acknowledged == (i != row.droppedWrite),
                     qPrintable(QString::number(i)));
        }

        // Nothing left holding the device, on either side.
        f.state.close();
        QTRY_VERIFY(!m_host.record().linkUp);
        QTRY_VERIFY(f.backend.findChildren<QLowEnergyController*>().isEmpty());
    }

    // The whole flow with every logging category on, Qt Bluetooth's own included, and two
    // passphrases that need escaping in the command: neither reaches any console line, as typed,
    // as escaped in the command, nor in hex as Qt's debug lines show written bytes. Without the
    // client's log filter Qt does print them: the check sees what it looks for.
    void passphraseReachesNoConsoleLine_data() {
        QTest::addColumn<bool>("filtered");
        QTest::newRow("the client's filter in place") << true;
        QTest::newRow("without it, Qt prints the bytes written") << false;
    }

    void passphraseReachesNoConsoleLine() {
        QFETCH(bool, filtered);
        const QString wrong = QStringLiteral("W\\rong\"pass-Ä");
        const QString right = QStringLiteral("S3cr\"et\\-ÖÜ-ble:lumeno:server");
        m_host.serve(standIn([&](auto& s) { s.speaker.passphrase = right; }));
        // The backend puts the client's filter in place.
        QtBackendFixture f;
        ConsoleLog log;
        bool warnings = false;
        bool debug = false;
        {
            const EveryCategoryOn on(filtered);
            f.state.open();
            QVERIFY(tap(f.state, kDiscover));
            QVERIFY(waitFor(f.state, Step::DeviceList));
            QVERIFY(tap(f.state, QStringLiteral("Q70")));
            QVERIFY(waitFor(f.state, Step::NetworkList));
            QVERIFY(tap(f.state, QStringLiteral("Café Münster")));
            submit(f.state, wrong);
            QVERIFY(waitFor(f.state, Step::WrongPassphrase));
            QVERIFY(tap(f.state, QStringLiteral("Café Münster")));
            submit(f.state, right);
            QVERIFY(waitFor(f.state, Step::TargetChoice));
            QCOMPARE(m_host.record().joinedNetwork, QStringLiteral("Café Münster"));
            f.state.close();
            QTRY_VERIFY(!m_host.record().linkUp);
            QTRY_VERIFY(f.backend.findChildren<QLowEnergyController*>().isEmpty());
            // Every level of Qt Bluetooth's categories was asked for.
            const QLoggingCategory bluez("qt.bluetooth.bluez");
            warnings = bluez.isWarningEnabled();
            debug = bluez.isDebugEnabled();
        }

        const QStringList all = log.all();
        QVERIFY(all.size() > 20);
        for (const QString& secret : {wrong, right}) {
            // As typed, as escaped inside the command, and both in hex.
            const QByteArray wire = BleCommand{.pw = secret}.toJson();
            const qsizetype from = wire.indexOf("\"pw\": \"") + 7;
            const QByteArray escaped = wire.mid(from, wire.indexOf("\", \"path\"") - from);
            QVERIFY(escaped.size() > secret.toUtf8().size());
            const QStringList forms{secret, QString::fromUtf8(escaped),
                                    QString::fromLatin1(secret.toUtf8().toHex()),
                                    QString::fromLatin1(escaped.toHex()),
                                    QString::fromLatin1(escaped.toHex()).toUpper()};
            QStringList shown;
            for (const QString& line : all) {
                for (const QString& form : forms) {
                    if (line.contains(form)) {
                        shown << line;
                    }
                }
            }
            // Unfiltered, Qt shows the write that carried it ("Written Char:" and its hex).
            QVERIFY2(shown.isEmpty() == filtered, qPrintable(shown.join(u'\n')));
        }
        // The filter keeps debug off and lets warnings through.
        QVERIFY(warnings);
        QCOMPARE(debug, !filtered);
    }

private:
    PrivateSystemBus m_bus;
    BluezStandInHost m_host;
};

QTEST_GUILESS_MAIN(TestBleQtBackend)
#include "tst_bleqtbackend.moc"
