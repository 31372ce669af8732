#include <core/textfieldwriter.h>

#include <QTest>

#include <climits>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

class TestTextFieldWriter : public QObject {
    Q_OBJECT

private slots:
    // Widening valid UTF-8 gives what the general decoder gives, at every length around the
    // eight-byte ASCII steps and for every sequence length.
    void widensLikeTheGeneralDecoder_data();
    void widensLikeTheGeneralDecoder();
    // A sequence cut by the end of the input is never read past its end.
    void cutSequenceEndsInAReplacement();
    void decimalTexts();
    // Equal texts of one member share one buffer; a field that owns a large enough buffer is
    // overwritten in place; other members and other prefixes are not mixed up.
    void writesShareAndReuse();
    // Long texts, and texts under a long prefix, are not kept for sharing: what the writer
    // keeps alive is bounded whatever a peer sends.
    void longTextsAreNotKept_data();
    void longTextsAreNotKept();
};

void TestTextFieldWriter::widensLikeTheGeneralDecoder_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("seven ASCII") << QByteArray("abcdefg");
    QTest::newRow("eight ASCII") << QByteArray("abcdefgh");
    QTest::newRow("seventeen ASCII") << QByteArray("abcdefghijklmnopq");
    QTest::newRow("two-byte after an ASCII block") << QByteArray("Stuttgart \xC2\xB7 128 kbit/s");
    QTest::newRow("two-byte at the start") << QByteArray("\xC3\xBC"
                                                         "ber alles hinaus");
    QTest::newRow("three-byte") << QByteArray("S\xC3\xBC"
                                              "ddeutscher Rundfunk \xE2\x80\x93 Klassik");
    QTest::newRow("four-byte: a surrogate pair") << QByteArray("note \xF0\x9D\x84\x9E end");
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF");
    QTest::newRow("only multi-byte") << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    QTest::newRow("non-ASCII as the ninth byte") << QByteArray("abcdefgh\xC3\xA9");
}

void TestTextFieldWriter::widensLikeTheGeneralDecoder() {
    QFETCH(QByteArray, utf8);
    QString out(utf8.size(), Qt::Uninitialized);
    const qsizetype units = TextFieldWriter::widenValidUtf8(
        std::string_view(utf8.constData(), std::size_t(utf8.size())),
        reinterpret_cast<char16_t*>(out.data()));
    out.truncate(units);
    QCOMPARE(out, QString::fromUtf8(utf8));
}

void TestTextFieldWriter::cutSequenceEndsInAReplacement() {
    for (const QByteArray& cut :
         {QByteArray("ab\xC3"), QByteArray("ab\xE2\x80"), QByteArray("ab\xF0\x9D\x84")}) {
        // Exactly as large as the input, so that a read or write past it is caught by the
        // sanitizers.
        const auto bytes = std::make_unique<char[]>(std::size_t(cut.size()));
        std::memcpy(bytes.get(), cut.constData(), std::size_t(cut.size()));
        const auto out = std::make_unique<char16_t[]>(std::size_t(cut.size()));
        const qsizetype units = TextFieldWriter::widenValidUtf8(
            std::string_view(bytes.get(), std::size_t(cut.size())), out.get());
        QCOMPARE(QStringView(out.get(), units), u"ab\uFFFD"_s);
    }
}

void TestTextFieldWriter::decimalTexts() {
    for (const int value : {0, 7, 10, 9999, -1, -40, INT_MAX, INT_MIN}) {
        QCOMPARE(TextFieldWriter::decimal(value), QString::number(value));
    }
}

void TestTextFieldWriter::writesShareAndReuse() {
    TextFieldWriter writer;
    constexpr int state = 3;
    constexpr int caption = 4;
    constexpr int image = 5;

    // Two entries' equal states share one buffer; the second caption is a text of its own.
    QString stateA;
    QString stateB;
    QString captionA;
    QString captionB;
    writer.write(stateA, state, "0");
    writer.write(stateB, state, "0");
    writer.write(captionA, caption, "0");
    writer.write(captionB, caption, "Zweite");
    QCOMPARE(stateA, u"0"_s);
    QCOMPARE(stateB, u"0"_s);
    QCOMPARE(stateA.constData(), stateB.constData());
    QCOMPARE(captionA, u"0"_s);
    QVERIFY(captionA.constData() != stateA.constData());
    QCOMPARE(captionB, u"Zweite"_s);

    // A field alone in its buffer is overwritten in place when the text fits.
    QString own = u"a long caption text"_s;
    own.detach();
    const QChar* buffer = own.constData();
    writer.write(own, caption, "k\xC3\xBCrzer");
    QCOMPARE(own, u"kürzer"_s);
    QCOMPARE(own.constData(), buffer);

    // A shared field is never written through: its partner keeps its text.
    writer.write(stateA, state, "1");
    QCOMPARE(stateA, u"1"_s);
    QCOMPARE(stateB, u"0"_s);

    // Pictures: the same address under another base is another text.
    QString first;
    QString second;
    writer.write(first, image, "covers/a.png", u"http://one/");
    writer.write(second, image, "covers/a.png", u"http://two/");
    QCOMPARE(first, u"http://one/covers/a.png"_s);
    QCOMPARE(second, u"http://two/covers/a.png"_s);

    // An empty text clears the field.
    writer.write(second, image, "");
    QVERIFY(second.isEmpty());

    // After forget() nothing is shared with texts written before.
    writer.forget();
    QString stateC;
    writer.write(stateC, state, "0");
    QCOMPARE(stateC, u"0"_s);
    QVERIFY(stateC.constData() != stateB.constData());
}

void TestTextFieldWriter::longTextsAreNotKept_data() {
    QTest::addColumn<qsizetype>("textBytes");
    QTest::addColumn<qsizetype>("prefixChars");
    QTest::addColumn<bool>("shared");
    constexpr qsizetype bound = TextFieldWriter::kSharedTextBytes;
    QTest::newRow("text at the bound") << bound << qsizetype(0) << true;
    QTest::newRow("text one byte over") << bound + 1 << qsizetype(0) << false;
    QTest::newRow("text of a megabyte") << qsizetype(1 << 20) << qsizetype(0) << false;
    QTest::newRow("prefix at the bound") << qsizetype(8) << bound << true;
    QTest::newRow("prefix one over") << qsizetype(8) << bound + 1 << false;
}

void TestTextFieldWriter::longTextsAreNotKept() {
    QFETCH(qsizetype, textBytes);
    QFETCH(qsizetype, prefixChars);
    QFETCH(bool, shared);
    TextFieldWriter writer;
    const std::string text(static_cast<std::size_t>(textBytes), 'x');
    const QString prefix(prefixChars, QLatin1Char('p'));
    QString a;
    QString b;
    writer.write(a, 6, text, prefix);
    writer.write(b, 6, text, prefix);
    QCOMPARE(a.size(), textBytes + prefixChars);
    QCOMPARE(b, a);
    QCOMPARE(a.constData() == b.constData(), shared);
    // Once the fields let go, nothing holds a long text: a's buffer is its own.
    QCOMPARE(a.isDetached(), !shared);
}

QTEST_APPLESS_MAIN(TestTextFieldWriter)
#include "tst_textfieldwriter.moc"
