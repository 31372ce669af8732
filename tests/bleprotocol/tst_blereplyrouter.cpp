/*
 * Checks how a parsed reply is sorted, given the reply object and the name of the command written
 * last. A reply whose cmd is not that command is expected as Unexpected, whatever its result;
 * otherwise the result decides the kind. The router gets one reply at a time and the last command
 * with it, so rows do not depend on each other. Console lines are compared as strictly as the
 * returned values.
 */
#include "../common/consolelog.h"
#include <bleprotocol/blereplyrouter.h>

#include <QJsonDocument>
#include <QTest>

// Replies sorted by the command they answer and by their result, with their console lines.

namespace {

using Kind = BleReply::Kind;

// One case: the two inputs, then the expected outcome. The kind defaults to Unexpected, so the
// rows about refused replies leave it out.
struct RouteRow {
    QString lastCommand;
    QByteArray reply;
    Kind kind = Kind::Unexpected;
    // Fields of the reply that the flow reads; empty ones are not checked.
    QString ssid;
    QString technology;
    QString networkName;
    QString strength;
    QString networkPath;
    // Unlike the texts above, both flags are compared in each row, so leaving them out demands a
    // reply that is neither wired nor open.
    bool wired = false;
    bool open = false;
    // Also compared in each row: an empty list means the reply must pass without a console line.
    QStringList lines;
};

// Broken JSON gives an empty object and no error here, so a typing mistake in a row would show up
// as a reply without cmd.
QJsonObject object(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

} // namespace

Q_DECLARE_METATYPE(RouteRow)

class TestBleReplyRouter : public QObject {
    Q_OBJECT

private slots:
    void route_data() {
        QTest::addColumn<RouteRow>("row");
        const QString status = QStringLiteral("device-status");
        const QString scan = QStringLiteral("wifi-scan");
        const QString join = QStringLiteral("wifi-connect");
        // Type, State and Technology are logged as three lines in this order, each with the bare
        // value.
        QTest::newRow("status of a device that needs Wi-Fi")
            << RouteRow{.lastCommand = status,
                        .reply = "{\"cmd\": \"device-status\", \"result\": {\"Type\": \"wifi\", "
                                 "\"State\": \"idle\", \"Technology\": \"wifi\"}}",
                        .kind = Kind::Status,
                        .technology = "wifi",
                        .lines = {"wifi", "idle", "wifi"}};
        // Being wired is a property of the reply and not a kind of its own: the kind stays Status
        // and only isWired() changes.
        QTest::newRow("status of a wired device")
            << RouteRow{.lastCommand = status,
                        .reply = "{\"cmd\": \"device-status\", \"result\": {\"Type\": \"eth\", "
                                 "\"State\": \"online\", \"Technology\": \"ethernet\"}}",
                        .kind = Kind::Status,
                        .technology = "ethernet",
                        .wired = true,
                        .lines = {"eth", "online", "ethernet"}};
        // The same command with a text as its result in place of an object: that is what makes it
        // an error.
        QTest::newRow("status error text")
            << RouteRow{.lastCommand = status,
                        .reply = "{\"cmd\": \"device-status\", \"result\": \"error-no-info\"}",
                        .kind = Kind::StatusError,
                        .lines = {"bleReceiveHandler: error get device info: error-no-info"}};
        // Strength arrives as the number 71 and is handed on as the text "71". Networks are not
        // logged.
        QTest::newRow("a network")
            << RouteRow{.lastCommand = scan,
                        .reply = "{\"cmd\": \"wifi-scan\", \"result\": {\"Name\": \"Home\", "
                                 "\"Strength\": 71, \"Path\": \"/net/wifi_home\"}}",
                        .kind = Kind::Network,
                        .networkName = "Home",
                        .strength = "71",
                        .networkPath = "/net/wifi_home"};
        // Strength may also arrive as a text and comes out the same way. Security "[none]" makes
        // the network open; the row above has no Security and must not count as open.
        QTest::newRow("an open network, strength as text") << RouteRow{
            .lastCommand = scan,
            .reply = "{\"cmd\": \"wifi-scan\", \"result\": {\"Name\": \"Guest\", "
                     "\"Strength\": \"40\", \"Path\": \"3\", \"Security\": \"[none]\"}}",
            .kind = Kind::Network,
            .networkName = "Guest",
            .strength = "40",
            .networkPath = "3",
            .open = true};
        // The word sits in the Name of a result object. Only a result that is itself a text may be
        // searched for errors, or a network with such a name would end the scan.
        QTest::newRow("a network named like an error is still a network")
            << RouteRow{.lastCommand = scan,
                        .reply = "{\"cmd\": \"wifi-scan\", \"result\": {\"Name\": \"error\", "
                                 "\"Strength\": 5, \"Path\": \"0\"}}",
                        .kind = Kind::Network,
                        .networkName = "error"};
        // Networks come one per reply, and a plain "ok" closes the list.
        QTest::newRow("end of the list")
            << RouteRow{.lastCommand = scan,
                        .reply = "{\"cmd\": \"wifi-scan\", \"result\": \"ok\"}",
                        .kind = Kind::ScanDone};
        QTest::newRow("scan failed")
            << RouteRow{.lastCommand = scan,
                        .reply = "{\"cmd\": \"wifi-scan\", \"result\": \"error-busy\"}",
                        .kind = Kind::ScanError,
                        .lines = {"bleReceiveHandler: wifi scan failed: error-busy"}};
        // The ssid stands beside the result at the top level of the reply. The result text is
        // logged as it came.
        QTest::newRow("joined") << RouteRow{
            .lastCommand = join,
            .reply = "{\"cmd\": \"wifi-connect\", \"result\": \"connected\", "
                     "\"ssid\": \"Home\"}",
            .kind = Kind::Joined,
            .ssid = "Home",
            .lines = {"connected"}};
        // This result contains "error" as well, so it has to be recognised before the general
        // error check, which would report JoinFailed.
        QTest::newRow("already connected counts as joined")
            << RouteRow{.lastCommand = join,
                        .reply = "{\"cmd\": \"wifi-connect\", \"result\": "
                                 "\"error-already-connected\", \"ssid\": \"Home\"}",
                        .kind = Kind::Joined,
                        .ssid = "Home",
                        .lines = {"error-already-connected"}};
        // Needs the same precedence: it has a kind of its own, apart from the other join errors.
        QTest::newRow("wrong passphrase")
            << RouteRow{.lastCommand = join,
                        .reply = "{\"cmd\": \"wifi-connect\", \"result\": \"error-password\"}",
                        .kind = Kind::WrongPassphrase,
                        .lines = {"error-password"}};
        QTest::newRow("other join error")
            << RouteRow{.lastCommand = join,
                        .reply = "{\"cmd\": \"wifi-connect\", \"result\": \"error-timeout\"}",
                        .kind = Kind::JoinFailed,
                        .lines = {"error-timeout"}};
        // The word stands in the middle here, so looking only at the start of the result would
        // miss it.
        QTest::newRow("error inside a longer text")
            << RouteRow{.lastCommand = join,
                        .reply = "{\"cmd\": \"wifi-connect\", \"result\": \"dhcp-error-3\"}",
                        .kind = Kind::JoinFailed,
                        .lines = {"dhcp-error-3"}};
        // Starting the server and starting the client share the kinds Started and StartFailed.
        QTest::newRow("server started")
            << RouteRow{.lastCommand = "start-server",
                        .reply = "{\"cmd\": \"start-server\", \"result\": \"ok\"}",
                        .kind = Kind::Started};
        // This line is a fixed text and does not repeat the result, unlike the scan and join
        // errors.
        QTest::newRow("client failed")
            << RouteRow{.lastCommand = "start-client",
                        .reply = "{\"cmd\": \"start-client\", \"result\": \"error\"}",
                        .kind = Kind::StartFailed,
                        .lines = {"Error start-lumenod - error reply"}};
        // After wifi-scan the same reply would be ScanDone. A late scan reply must not be taken as
        // the answer to the join.
        QTest::newRow("a scan reply after wifi-connect was written is dropped")
            << RouteRow{.lastCommand = join,
                        .reply = "{\"cmd\": \"wifi-scan\", \"result\": \"ok\"}",
                        .lines = {"bleReceiveHandler: received unexpected cmd: wifi-scan"}};
        // The line ends with the blank after the colon, since there is no name to show.
        QTest::newRow("a reply without cmd")
            << RouteRow{.lastCommand = status,
                        .reply = "{\"result\": \"ok\"}",
                        .lines = {"bleReceiveHandler: received unexpected cmd: "}};
        // The last command is empty here and matches no reply that carries a cmd.
        QTest::newRow("a reply before anything was written")
            << RouteRow{.reply = "{\"cmd\": \"wifi-scan\", \"result\": \"ok\"}",
                        .lines = {"bleReceiveHandler: received unexpected cmd: wifi-scan"}};
        // The number is turned into text for the line, so the console shows 7 and not an empty
        // name.
        QTest::newRow("a cmd that is not a text")
            << RouteRow{.lastCommand = status,
                        .reply = "{\"cmd\": 7, \"result\": \"ok\"}",
                        .lines = {"bleReceiveHandler: received unexpected cmd: 7"}};
    }

    void route() {
        QFETCH(RouteRow, row);
        // Must exist before route() is called, so that the lines written during the call are
        // collected.
        ConsoleLog log;
        const BleReply reply = BleReplyRouter::route(object(row.reply), row.lastCommand);
        QCOMPARE(reply.kind, row.kind);
        // An empty expectation skips the check, so a row cannot demand that one of these texts is
        // empty.
        if (!row.ssid.isEmpty()) {
            QCOMPARE(reply.ssid, row.ssid);
        }
        if (!row.technology.isEmpty()) {
            QCOMPARE(reply.technology, row.technology);
        }
        if (!row.networkName.isEmpty()) {
            QCOMPARE(reply.networkName, row.networkName);
        }
        if (!row.strength.isEmpty()) {
            QCOMPARE(reply.strength, row.strength);
        }
        if (!row.networkPath.isEmpty()) {
            QCOMPARE(reply.networkPath, row.networkPath);
        }
        QCOMPARE(reply.isWired(), row.wired);
        QCOMPARE(reply.isOpenNetwork(), row.open);
        // Compares the whole list for this category, so an extra, missing or reordered line fails
        // the row.
        QCOMPARE(log.lines("choralink.ble"), row.lines);
    }
};

QTEST_GUILESS_MAIN(TestBleReplyRouter)
#include "tst_blereplyrouter.moc"
