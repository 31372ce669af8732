/*
 * Checks how DiscoveryDatagram::read() sorts raw bytes into an answer, something else or invalid
 * UTF-8, and which address it takes from an answer. The rows give only bytes, kind and address;
 * the test function derives the expected text and error from the bytes, so a new row needs no more
 * than those three values.
 */
#include <core/discoverydatagram.h>

#include <QTest>

using Kind = DiscoveryDatagram::Kind;
// Makes the enum known to the meta-type system, through which QTest stores and fetches column
// values.
Q_DECLARE_METATYPE(DiscoveryDatagram::Kind)

class TestDiscoveryDatagram : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
};

void TestDiscoveryDatagram::read_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("address");

    const QByteArray prefix = "CHORALINK:DISCOVER:ANSWER:";
    QTest::newRow("answer") << prefix + "192.168.1.20" << Kind::Answer << "192.168.1.20";
    QTest::newRow("line feed stays in the address") << prefix + "192.168.1.20\n"
                                                    << Kind::Answer << "192.168.1.20\n";
    // The prefix alone makes an answer, so isAnswer() does not promise that the address is
    // non-empty.
    QTest::newRow("no address") << prefix << Kind::Answer << "";
    // The literal is split because a hex escape takes in every hex digit that follows: the "c" of
    // "che" would otherwise become part of \xBC.
    QTest::newRow("address in UTF-8") << prefix + "k\xC3\xBC"
                                                  "che.local"
                                      << Kind::Answer << u"küche.local"_qs;
    // The address is counted from the start, wherever the prefix stands.
    QTest::newRow("prefix not at the start")
        << "<" + prefix + "10.0.0.1" << Kind::Answer << ":10.0.0.1";
    // A byte order mark is not part of the text.
    QTest::newRow("byte order mark first")
        << "\xEF\xBB\xBF" + prefix + "10.0.0.1" << Kind::Answer << "10.0.0.1";
    QTest::newRow("own request looping back")
        << QByteArray("CHORALINK:DISCOVER:REQUEST") << Kind::NotAnAnswer << "";
    QTest::newRow("prefix without its colon")
        << QByteArray("CHORALINK:DISCOVER:ANSWER") << Kind::NotAnAnswer << "";
    QTest::newRow("prefix in lower case")
        << prefix.toLower() + "10.0.0.1" << Kind::NotAnAnswer << "";
    QTest::newRow("empty") << QByteArray() << Kind::NotAnAnswer << "";
    QTest::newRow("invalid byte in the address")
        << prefix + "10.0.0.\xFF" << Kind::InvalidUtf8 << "";
    // C0 AE is a two-byte form of the dot, which UTF-8 forbids. The literal is split again, since
    // the "0" after \xAE is a hex digit.
    QTest::newRow("overlong encoding of a dot") << prefix + "10\xC0\xAE"
                                                            "0.0.1"
                                                << Kind::InvalidUtf8 << "";
    QTest::newRow("character cut off at the end") << prefix + "k\xC3" << Kind::InvalidUtf8 << "";
    // ED A0 80 would encode U+D800, half of a surrogate pair and not a character of its own.
    QTest::newRow("encoded surrogate") << prefix + "\xED\xA0\x80" << Kind::InvalidUtf8 << "";
}

void TestDiscoveryDatagram::read() {
    QFETCH(QByteArray, bytes);
    QFETCH(Kind, kind);
    QFETCH(QString, address);

    const DiscoveryDatagram datagram = DiscoveryDatagram::read(bytes);
    QCOMPARE(datagram.kind(), kind);
    QCOMPARE(datagram.isAnswer(), kind == Kind::Answer);
    QCOMPARE(datagram.serverAddress(), address);
    if (kind == Kind::InvalidUtf8) {
        QCOMPARE(datagram.text(), QString());
        QCOMPARE(datagram.error(),
                 QStringLiteral("invalid UTF-8 in a datagram of %1 bytes").arg(bytes.size()));
    } else {
        // Removing U+FEFF gives the right expectation whether or not fromUtf8() has already
        // dropped the mark.
        QCOMPARE(datagram.text(), QString::fromUtf8(bytes).remove(QChar(0xFEFF)));
        QCOMPARE(datagram.error(), QString());
    }
}

QTEST_APPLESS_MAIN(TestDiscoveryDatagram)
#include "tst_discoverydatagram.moc"
