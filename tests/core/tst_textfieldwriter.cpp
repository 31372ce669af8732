#include <core/textfieldwriter.h>

#include <QTest>

#include <climits>
#include <string>

using namespace Qt::StringLiterals;

class TestTextFieldWriter : public QObject {
    Q_OBJECT

private slots:
    void decimalTexts();
    // Equal texts of one member share one block; a field that owns a large enough block is
    // overwritten in place; a field that already holds the text is left alone; other members
    // and other prefixes are not mixed up.
    void writesShareAndReuse();
    // Long texts, and texts under a long prefix, are not kept for sharing: what the writer
    // keeps alive is bounded whatever a peer sends.
    void longTextsAreNotKept_data();
    void longTextsAreNotKept();
};

void TestTextFieldWriter::decimalTexts() {
    for (const int value : {0, 7, 10, 9999, 1234567, 12345678, -1, -40, INT_MAX, INT_MIN}) {
        QCOMPARE(TextFieldWriter::decimal(value).toString(), QString::number(value));
    }
}

void TestTextFieldWriter::writesShareAndReuse() {
    TextFieldWriter writer;
    constexpr int state = 3;
    constexpr int caption = 4;
    constexpr int image = 5;

    // Two entries' equal long texts share one block; the second caption is a text of its own.
    const std::string info = "Stuttgart \xC2\xB7 128 kbit/s";
    ItemText infoA;
    ItemText infoB;
    ItemText captionA;
    ItemText captionB;
    writer.write(infoA, state, info);
    writer.write(infoB, state, info);
    writer.write(captionA, caption, info);
    writer.write(captionB, caption, "Zweite Sendung am Abend");
    QCOMPARE(infoA.toString(), u"Stuttgart · 128 kbit/s"_s);
    QVERIFY(infoA.sharesBlockWith(infoB));
    QCOMPARE(captionA, infoA);
    QVERIFY(!captionA.sharesBlockWith(infoA));
    QCOMPARE(captionB.toString(), u"Zweite Sendung am Abend"_s);

    // A field alone in its block is overwritten in place when the text fits.
    ItemText own("a long caption text");
    const char* block = own.view().data();
    writer.write(own, caption, "k\xC3\xBCrzer Text");
    QCOMPARE(own.toString(), u"kürzer Text"_s);
    QVERIFY(own.view().data() == block);

    // The same text again changes nothing, not even a shared block.
    const char* shared = infoB.view().data();
    writer.write(infoB, caption, info);
    QVERIFY(infoB.sharesBlockWith(infoA));
    QVERIFY(infoB.view().data() == shared);

    // A shared field is never written through: its partner keeps its text.
    writer.write(infoA, state, "Berlin \xC2\xB7 320 kbit/s");
    QCOMPARE(infoA.toString(), u"Berlin · 320 kbit/s"_s);
    QCOMPARE(infoB.toString(), u"Stuttgart · 128 kbit/s"_s);

    // Pictures: the same address under another base is another text.
    ItemText first;
    ItemText second;
    writer.write(first, image, "covers/a.png", "http://one/");
    writer.write(second, image, "covers/a.png", "http://two/");
    QCOMPARE(first.toString(), u"http://one/covers/a.png"_s);
    QCOMPARE(second.toString(), u"http://two/covers/a.png"_s);

    // An empty text clears the field.
    writer.write(second, image, "");
    QVERIFY(second.isEmpty());
}

void TestTextFieldWriter::longTextsAreNotKept_data() {
    QTest::addColumn<qsizetype>("textBytes");
    QTest::addColumn<qsizetype>("prefixBytes");
    QTest::addColumn<bool>("shared");
    constexpr auto bound = qsizetype(TextFieldWriter::kSharedTextBytes);
    QTest::newRow("text at the bound") << bound << qsizetype(0) << true;
    QTest::newRow("text one byte over") << bound + 1 << qsizetype(0) << false;
    QTest::newRow("text of a megabyte") << qsizetype(1 << 20) << qsizetype(0) << false;
    QTest::newRow("prefix at the bound") << qsizetype(8) << bound << true;
    QTest::newRow("prefix one over") << qsizetype(8) << bound + 1 << false;
}

void TestTextFieldWriter::longTextsAreNotKept() {
    QFETCH(qsizetype, textBytes);
    QFETCH(qsizetype, prefixBytes);
    QFETCH(bool, shared);
    TextFieldWriter writer;
    const std::string text(static_cast<std::size_t>(textBytes), 'x');
    const std::string prefix(static_cast<std::size_t>(prefixBytes), 'p');
    ItemText a;
    ItemText b;
    writer.write(a, 6, text, prefix);
    writer.write(b, 6, text, prefix);
    QCOMPARE(qsizetype(a.size()), textBytes + prefixBytes);
    QCOMPARE(b, a);
    QCOMPARE(a.sharesBlockWith(b), shared);
    // Once the fields let go, nothing holds a long text: a's block is its own.
    b = ItemText();
    QCOMPARE(a.isDetached(), !shared);
}

QTEST_APPLESS_MAIN(TestTextFieldWriter)
#include "tst_textfieldwriter.moc"
