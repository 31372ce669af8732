#include <core/choralinkitem.h>
#include <core/itemtext.h>
#include <core/itemtexts.h>

#include <QTest>

#include <string>

using namespace Qt::StringLiterals;

// The compact texts of an entry: short texts inside the handle, long ones in shared blocks,
// and an entry's table that holds only the fields with a text.
class TestItemText : public QObject {
    Q_OBJECT

private slots:
    // Every length around the seven bytes a handle holds, and every UTF-8 sequence length,
    // reads back as the general decoder reads the bytes.
    void readsBackWhatWasWritten_data();
    void readsBackWhatWasWritten();
    // Copies share a block and count it; the last one frees it (the sanitizers see a leak or a
    // double free); an assignment over a shared text leaves the other copy as it was.
    void copiesShareOneBlock();
    // A table holds exactly the fields that have a text, in any order of writing, and keeps
    // the others' texts when one comes or goes.
    void tableHoldsOnlyFilledFields();
    // An entry copied is equal and independent; its player state is its own.
    void entryCopiesAreIndependent();
};

void TestItemText::readsBackWhatWasWritten_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("1");
    QTest::newRow("seven bytes: the most a handle holds") << QByteArray("1234567");
    QTest::newRow("eight bytes: the first in a block") << QByteArray("12345678");
    QTest::newRow("two-byte sequence across the bound") << QByteArray("abcde\xC3\xBC");
    QTest::newRow("three-byte sequence across the bound") << QByteArray("abcde\xE2\x80\x93");
    QTest::newRow("four-byte: a surrogate pair") << QByteArray("note \xF0\x9D\x84\x9E end");
    QTest::newRow("a long mixed text")
        << QByteArray("S\xC3\xBC"
                      "ddeutscher Rundfunk \xE2\x80\x93 Klassik 1234");
}

void TestItemText::readsBackWhatWasWritten() {
    QFETCH(QByteArray, utf8);
    const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    const ItemText text(bytes);
    QCOMPARE(text.toString(), QString::fromUtf8(utf8));
    QCOMPARE(text.view(), bytes);
    QCOMPARE(text.size(), bytes.size());
    QCOMPARE(text.isEmpty(), utf8.isEmpty());
    QCOMPARE(text.blockBytes() > 0, bytes.size() > ItemText::kInlineBytes);
    QCOMPARE(ItemText::fromString(QString::fromUtf8(utf8)), text);
    // A prefix and its text as one.
    const ItemText joined("http://10.0.0.2/", bytes);
    QCOMPARE(joined.toString(), u"http://10.0.0.2/"_s + QString::fromUtf8(utf8));
}

void TestItemText::copiesShareOneBlock() {
    ItemText a("a text longer than seven bytes");
    QVERIFY(a.isDetached());
    ItemText b = a;
    QVERIFY(a.sharesBlockWith(b));
    QVERIFY(!a.isDetached());
    QVERIFY(!b.overwrite({}, "something else entirely"));
    b = ItemText("another text, also long");
    QVERIFY(a.isDetached());
    QCOMPARE(a.toString(), u"a text longer than seven bytes"_s);
    ItemText moved = std::move(a);
    QVERIFY(a.isEmpty());
    QCOMPARE(moved.toString(), u"a text longer than seven bytes"_s);
    moved = moved; // a copy onto itself keeps the text
    QCOMPARE(moved.toString(), u"a text longer than seven bytes"_s);
    // In place only into an own block that is large enough.
    QVERIFY(moved.overwrite("prefix:", "text"));
    QCOMPARE(moved.toString(), u"prefix:text"_s);
    QVERIFY(!moved.overwrite({}, std::string(64, 'x')));
}

void TestItemText::tableHoldsOnlyFilledFields() {
    ItemTexts table;
    QCOMPARE(table.mask(), 0u);
    QCOMPARE(table.heapBytes(), std::size_t(0));
    table.set(11, ItemText("Kitchen"));
    table.set(3, ItemText("menu:room:#R1"));
    table.set(5, ItemText("1"));
    QCOMPARE(table.mask(), (1u << 3) | (1u << 5) | (1u << 11));
    QCOMPARE(table.get(11).toString(), u"Kitchen"_s);
    QCOMPARE(table.get(3).toString(), u"menu:room:#R1"_s);
    QCOMPARE(table.get(5).toString(), u"1"_s);
    QVERIFY(table.get(4).isEmpty());
    // One field goes; the others keep their texts.
    table.set(5, ItemText());
    QCOMPARE(table.mask(), (1u << 3) | (1u << 11));
    QCOMPARE(table.get(11).toString(), u"Kitchen"_s);
    QCOMPARE(table.get(3).toString(), u"menu:room:#R1"_s);
    // Reshaped for a writer: kept fields keep their texts, new ones are empty until written.
    table.reshape((1u << 0) | (1u << 3) | (1u << 31));
    QCOMPARE(table.get(3).toString(), u"menu:room:#R1"_s);
    QVERIFY(table.get(11).isEmpty());
    table.slot(31) = ItemText("last field");
    table.slot(0) = ItemText("first");
    QCOMPARE(table.get(31).toString(), u"last field"_s);
    QCOMPARE(table.get(0).toString(), u"first"_s);
    // Three handles, and the two long texts' blocks.
    QCOMPARE(table.heapBytes(),
             3 * sizeof(ItemText) + table.get(3).blockBytes() + table.get(31).blockBytes());
    ItemTexts copy = table;
    QVERIFY(copy == table);
    QVERIFY(copy.get(3).sharesBlockWith(table.get(3)));
    copy.set(3, ItemText("changed in the copy"));
    QCOMPARE(table.get(3).toString(), u"menu:room:#R1"_s);
    QVERIFY(!(copy == table));
}

void TestItemText::entryCopiesAreIndependent() {
    ChoralinkItem item;
    item.setCaption(u"Wohnzimmer"_s);
    item.setAction(u"menu:room:#R0a1b2c3d4e5f6"_s);
    item.pos = 4;
    item.setPlayerItem({u"Title"_s, u"Artist"_s, u"11100"_s, u"00010"_s, 215, 42});
    ChoralinkItem copy = item;
    QCOMPARE(copy.toString(), item.toString());
    QCOMPARE(copy.playerItem(), item.playerItem());
    copy.setCaption(u"Küche"_s);
    copy.setPlayerItem({});
    QCOMPARE(item.caption(), u"Wohnzimmer"_s);
    QCOMPARE(item.playerItem().line1, u"Title"_s);
    QCOMPARE(copy.caption(), u"Küche"_s);
    QCOMPARE(copy.pos, 4);
    // Setting a field to the empty text removes it: no room is taken for it.
    const std::size_t before = copy.heapBytes();
    copy.setAction({});
    QVERIFY(copy.heapBytes() < before);
    QVERIFY(copy.action().isEmpty());
}

QTEST_APPLESS_MAIN(TestItemText)
#include "tst_itemtext.moc"
