/*
 * Checks the sending side of the protocol with three data-driven tests, where a row-building
 * function feeds the slot of the same name. One compares a command's JSON byte for byte, parses it
 * back and looks at its log text. Another asks by device name for the setup service and whether
 * writes are sliced. The last cuts a text into writes and joins them again. Rows share no state
 * and no Bluetooth connection is opened.
 */
#include <bleprotocol/blecommand.h>
#include <bleprotocol/bledevicenames.h>
#include <bleprotocol/blewriteslicer.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Commands on the wire: their exact text, which devices are setup devices, and how the text is
// cut into writes.

namespace {

// One slicing case: the input, then the write sizes expected in order. The defaults stand for the
// common row, not Android and with response, so a row names only what differs.
struct SliceRow {
    QByteArray text;
    QString device;
    bool android = false;
    QList<qsizetype> sizes;
    // Holds for the whole row: slicing() compares each write with it.
    bool withResponse = true;
};

// `length` bytes of ASCII, with `insert` placed so that it starts at byte `at`.
QByteArray textWith(qsizetype length, qsizetype at = -1, const QByteArray& insert = {}) {
    QByteArray text(length, 'a');
    // Overwrites as many bytes as `insert` has, so the total stays `length` as long as the insert
    // fits. textWith(30, 19, "é") puts the two bytes of "é" at 19 and 20 and still returns 30
    // bytes.
    if (at >= 0) {
        text.replace(at, insert.size(), insert);
    }
    return text;
}

} // namespace

// Lets the struct be a column type for QTest::addColumn and QFETCH. The macro specialises a Qt
// template, so it must stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SliceRow)
Q_DECLARE_METATYPE(BleCommand)

class TestBleCommand : public QObject {
    Q_OBJECT

private slots:
    void wireText_data() {
        QTest::addColumn<BleCommand>("command");
        QTest::addColumn<QByteArray>("expected");
        // Members left unset must still be written as "". The order cmd, ssid, pw, path and the
        // blank after each colon and comma are part of the expected text. QJsonDocument would sort
        // the keys, so its output would not match.
        QTest::newRow("device-status: every member present and empty")
            << BleCommand{.cmd = QStringLiteral("device-status")}
            << QByteArray(
                   "{\"cmd\": \"device-status\", \"ssid\": \"\", \"pw\": \"\", \"path\": \"\"}");
        QTest::newRow("wifi-connect")
            << BleCommand{.cmd = QStringLiteral("wifi-connect"),
                          .ssid = QStringLiteral("Home"),
                          .pw = QStringLiteral("secret"),
                          .path = QStringLiteral("2")}
            << QByteArray("{\"cmd\": \"wifi-connect\", \"ssid\": \"Home\", \"pw\": \"secret\", "
                          "\"path\": \"2\"}");
        QTest::newRow("quotation mark, backslash and control characters escaped")
            << BleCommand{.cmd = QStringLiteral("wifi-connect"),
                          .ssid = QStringLiteral("a\tb"),
                          .pw = QStringLiteral("p\"w\\x\n\x01"),
                          .path = QStringLiteral("0")}
            << QByteArray("{\"cmd\": \"wifi-connect\", \"ssid\": \"a\\tb\", \"pw\": "
                          "\"p\\\"w\\\\x\\n\\u0001\", \"path\": \"0\"}");
        QTest::newRow("other characters as UTF-8")
            << BleCommand{.cmd = QStringLiteral("wifi-connect"),
                          .ssid = QStringLiteral("Café €"),
                          .pw = QStringLiteral("ü/ß"),
                          .path = QStringLiteral("/net/wifi_1")}
            << QStringLiteral("{\"cmd\": \"wifi-connect\", \"ssid\": \"Café €\", \"pw\": \"ü/ß\", "
                              "\"path\": \"/net/wifi_1\"}")
                   .toUtf8();
    }

    void wireText() {
        QFETCH(BleCommand, command);
        QFETCH(QByteArray, expected);
        const QByteArray text = command.toJson();
        // The exact bytes are compared first, because the parser below would also accept other
        // spacing or another key order.
        QCOMPARE(text, expected);
        // The device reads it back as the same four texts.
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(text, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Rules out a fifth member, which the four comparisons below would not notice.
        QCOMPARE(object.size(), 4);
        QCOMPARE(object.value(u"cmd").toString(), command.cmd);
        QCOMPARE(object.value(u"ssid").toString(), command.ssid);
        QCOMPARE(object.value(u"pw").toString(), command.pw);
        QCOMPARE(object.value(u"path").toString(), command.path);
        // The console's text leaves the passphrase out, and with it its length.
        const QString logged = command.logText();
        // Searched with its quotation marks, so that the bare letters pw inside another value do
        // not count.
        QVERIFY(!logged.contains(u"\"pw\""));
        // Every string contains the empty string, so without this condition the device-status row
        // would fail.
        if (!command.pw.isEmpty()) {
            QVERIFY(!logged.contains(command.pw));
        }
        // Makes sure the log text still shows the rest of the command, since an empty text would
        // pass the checks above.
        QVERIFY(logged.contains(u"\"ssid\""));
    }

    // An empty service marks a name that must not be recognised. Names match whole and by case: a
    // trailing blank, "q70" and "Q70-AMP2" all fail, although each is close to a known name.
    void recognisedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("slices");
        QTest::newRow("TERRAPHONIC") << "TERRAPHONIC"
                                     << "0000fff0-0000-1000-8000-00805f9b34fb" << true;
        QTest::newRow("pi-lumeno") << "pi-lumeno"
                                   << "6e400001-b5a3-f393-e0a9-e50e24dcca9e" << false;
        QTest::newRow("Q70") << "Q70"
                             << "6e400001-b5a3-f393-e0a9-e50e24dcca9e" << false;
        QTest::newRow("Q70-AMP") << "Q70-AMP"
                                 << "6e400001-b5a3-f393-e0a9-e50e24dcca9e" << false;
        QTest::newRow("trailing blank") << "pi-lumeno "
                                        << "" << false;
        QTest::newRow("other case") << "q70"
                                    << "" << false;
        QTest::newRow("prefix") << "Q70-AMP2"
                                << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("unrelated") << "Headphones"
                                   << "" << false;
    }

    void recognisedNames() {
        QFETCH(QString, name);
        QFETCH(QString, service);
        QFETCH(bool, slices);
        // The service column also gives the expected recognition, so a name is recognised exactly
        // when it has a service.
        QCOMPARE(BleDeviceNames::isRecognised(name), !service.isEmpty());
        QCOMPARE(BleDeviceNames::serviceUuid(name), service);
        QCOMPARE(BleDeviceNames::wantsSlices(name), slices);
        if (service.isEmpty()) {
            // An unknown name must be refused even with a UUID that is right for other devices.
            // The checks further down need a service, so the row ends here.
            QVERIFY(!BleDeviceNames::isSetupService(name, u"6e400001-b5a3-f393-e0a9-e50e24dcca9e"));
            return;
        }
        // A platform may spell the UUID with braces or in upper case.
        QVERIFY(BleDeviceNames::isSetupService(name, service));
        QVERIFY(BleDeviceNames::isSetupService(name, u'{' + service.toUpper() + u'}'));
        // Neither a well-formed UUID of another service nor a text that is no UUID may match.
        QVERIFY(!BleDeviceNames::isSetupService(name, u"0000180f-0000-1000-8000-00805f9b34fb"));
        QVERIFY(!BleDeviceNames::isSetupService(name, u"not a uuid"));
    }

    void slicing_data() {
        QTest::addColumn<SliceRow>("row");
        const QString terra = QStringLiteral("TERRAPHONIC");
        // These rows walk around the 20-byte edge: 19 and 20 bytes stay one write, 21 becomes 20 +
        // 1 and 41 becomes 20 + 20 + 1. At exactly 20 no empty write may follow.
        QTest::newRow("19 bytes") << SliceRow{.text = textWith(19), .device = terra, .sizes = {19}};
        QTest::newRow("20 bytes") << SliceRow{.text = textWith(20), .device = terra, .sizes = {20}};
        QTest::newRow("21 bytes") << SliceRow{
            .text = textWith(21), .device = terra, .sizes = {20, 1}};
        QTest::newRow("41 bytes") << SliceRow{
            .text = textWith(41), .device = terra, .sizes = {20, 20, 1}};
        QTest::newRow("45 bytes") << SliceRow{
            .text = textWith(45), .device = terra, .sizes = {20, 20, 5}};
        // Sliced writes keep their sizes and their response on Android as well.
        QTest::newRow("45 bytes on Android too") << SliceRow{
            .text = textWith(45), .device = terra, .android = true, .sizes = {20, 20, 5}};
        // "é" is two bytes, "€" three: cut inside them, the bytes still add up.
        QTest::newRow("two-byte character across the first edge")
            << SliceRow{.text = textWith(30, 19, QStringLiteral("é").toUtf8()),
                        .device = terra,
                        .sizes = {20, 10}};
        // "€" takes bytes 39 to 41, so its first byte ends the second write and the other two open
        // the third. Cutting counts bytes and pays no attention to characters.
        QTest::newRow("three-byte character across the second edge")
            << SliceRow{.text = textWith(45, 39, QStringLiteral("€").toUtf8()),
                        .device = terra,
                        .sizes = {20, 20, 5}};
        // A device that takes no slices gets the whole text in one write, even when it is longer
        // than 20 bytes.
        QTest::newRow("Q70: one write")
            << SliceRow{.text = textWith(45), .device = "Q70", .sizes = {45}};
        QTest::newRow("Q70 on Android: with response")
            << SliceRow{.text = textWith(45), .device = "Q70", .android = true, .sizes = {45}};
        QTest::newRow("pi-lumeno: with response")
            << SliceRow{.text = textWith(45), .device = "pi-lumeno", .sizes = {45}};
        // Writing without response needs both this device and Android. The rows for Q70 on Android
        // and for pi-lumeno elsewhere change one of the two and keep the response.
        QTest::newRow("pi-lumeno on Android: without response") << SliceRow{.text = textWith(45),
                                                                            .device = "pi-lumeno",
                                                                            .android = true,
                                                                            .sizes = {45},
                                                                            .withResponse = false};
    }

    void slicing() {
        QFETCH(SliceRow, row);
        const QList<BleWrite> writes = BleWriteSlicer::writesFor(row.text, row.device, row.android);
        QList<qsizetype> sizes;
        QByteArray joined;
        for (const BleWrite& write : writes) {
            sizes << write.bytes.size();
            joined += write.bytes;
            // Not reached when no writes come back; the size comparison below catches that case,
            // as each row expects at least one write.
            QCOMPARE(write.withResponse, row.withResponse);
        }
        QCOMPARE(sizes, row.sizes);
        QCOMPARE(joined, row.text);
        // fromUtf8() puts a replacement character in place of a broken sequence, so the round trip
        // gives the same bytes only if each character came back whole.
        QCOMPARE(QString::fromUtf8(joined).toUtf8(), row.text);
    }
};

// The class with Q_OBJECT lives in a source file, so its moc output is included by name after it.
QTEST_GUILESS_MAIN(TestBleCommand)
#include "tst_blecommand.moc"
