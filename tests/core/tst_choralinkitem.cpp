#include <core/choralinkitem.h>

#include <QTest>

class TestChoralinkItem : public QObject {
    Q_OBJECT

private slots:
    void newItemHasDefaults() {
        const ChoralinkItem item;
        QCOMPARE(item.itemType, 0);
        QVERIFY(item.isKind(ChoralinkItemType::Action));
        QVERIFY(item.action().isEmpty() && item.caption().isEmpty() && item.itemId().isEmpty());
        QCOMPARE(item.min + item.max + item.pos + item.checked + item.volume + item.selected, 0);
        QCOMPARE(item.playerItem(), PlayerItem());
        QVERIFY(item.playerItem().line1.isEmpty() && item.playerItem().enabled.isEmpty());
        QCOMPARE(item.playerItem().duration, 0);
        QCOMPARE(item.playerItem().position, 0);
    }

    void kindCodes() {
        // itemType is compared as a bare number, so inserting a kind before Spacer would shift the
        // later codes and fail here.
        QCOMPARE(static_cast<int>(ChoralinkItemType::Action), 0);
        QCOMPARE(static_cast<int>(ChoralinkItemType::Spacer), 9);
        QCOMPARE(static_cast<int>(ChoralinkItemType::Url), 13);
    }

    void itemTextForm() {
        ChoralinkItem item;
        item.setUrl("U");
        item.setItemId("3");
        item.setCaption("Kitchen");
        item.setAction("A");
        item.setImage("I");
        item.setState("1");
        item.setInfo("N");
        item.setIcon("C");
        item.setIconAction("IA");
        item.setPopupAction("PA");
        item.setDragAction("DA");
        item.setText("T");
        item.setChoice("a;b;");
        item.setMode("on");
        item.setDays("0100000");
        item.setTime("07:30");
        QCOMPARE(item.toString(),
                 QStringLiteral("ChoralinkItem{window: , opcode: , itemCount: ,url: U, locale: , "
                                "itemId: 3, caption: Kitchen,action: A, image: I, state: 1, info: "
                                "N,icon: C, iconAction: IA, popupAction: PA,scrollId: , popup: , "
                                "dragAction: DA, text: T, choice: a;b;, mode: on, days: 0100000, "
                                "time: 07:30}"));
    }

    void playerAndPairTextForms() {
        const PlayerItem player{"Title", "Artist", "11100", "00010", 215, 42};
        QCOMPARE(player.toString(), QStringLiteral("PlayerItem{line_1: Title, line_2: Artist, "
                                                   "enabled: 11100, checked: 00010, duration: "
                                                   "215, position: 42}"));
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE((Pair{"Tracks", "tracks"}).toString(), QStringLiteral("Pair[Tracks, tracks]"));
    }

    void selectedChoice_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        QTest::newRow("second") << "de_DE;en_US;" << 1 << "en_US" << 2;
        QTest::newRow("first") << "de_DE;en_US;" << 0 << "de_DE" << 2;
        QTest::newRow("past the end") << "de_DE;en_US;" << 2 << "" << 2;
        QTest::newRow("negative") << "a;b;" << -1 << "" << 2;
        QTest::newRow("empty") << "" << 0 << "" << 0;
        // Each semicolon ends an option, so this text holds "a", "" and "c". The count of 3 tells
        // a real empty option from an index out of range, which also gives an empty text.
        QTest::newRow("empty option kept") << "a;;c;" << 1 << "" << 3;
    }

    void selectedChoice() {
        QFETCH(QString, choice);
        QFETCH(int, selected);
        QFETCH(QString, expected);
        QFETCH(int, count);
        ChoralinkItem item;
        item.setChoice(choice);
        item.selected = selected;
        QCOMPARE(item.selectedChoice(), expected);
        QCOMPARE(item.choices().size(), count);
    }
};

QTEST_APPLESS_MAIN(TestChoralinkItem)
#include "tst_choralinkitem.moc"
