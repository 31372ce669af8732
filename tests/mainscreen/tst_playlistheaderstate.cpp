/*
 * Publishes queue windows under the id "3" into a model and checks what the header and its card
 * list derive from them. The first action entry decides which glyph, position and type text are
 * shown, while the entry drawn with the white icon supplies their values. Each test builds its own
 * fixture and then a header on that fixture's state, so the header goes first at the end and
 * nothing carries over. Publishing comes after the header exists, which means the checks cover
 * following the model, not only reading it at construction.
 */
#include "mainwidgetfixture.h"
#include <mainscreen/playlistheaderstate.h>

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

// The kind matters as much as the action: Action entries become cards, while a Button only takes
// up a position in the window and feeds the header's own button.
ChoralinkItemPtr entry(const QString& action, const QString& icon = {}, const QString& type = {},
                       ChoralinkItemType kind = ChoralinkItemType::Action) {
    auto item = makeChoralinkItem();
    item->itemType = static_cast<int>(kind);
    item->setAction(action);
    item->setIcon(icon);
    item->setType(type);
    return item;
}

} // namespace

class TestPlaylistHeaderState : public QObject {
    Q_OBJECT

private slots:
    void glyphPositionAndType_data() {
        QTest::addColumn<QString>("firstAction");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("type");
        // The window holds a button, this entry, "#Y1:b" and the white-icon "#Y1:c". The last is
        // the fourth item, hence "04"; leaving the button out of the count would give "03".
        QTest::newRow("favourites stream") << "#Y1:stream:radio/1" << 0xE807 << "04"
                                           << "RADIO";
        QTest::newRow("favourites playlist") << "#Y1:stream:list;play:2" << 0xE821 << ""
                                             << "RADIO";
        // The white-icon entry still carries the type RADIO here, yet nothing is shown: the first
        // entry's action alone rules it out.
        QTest::newRow("ordinary queue") << "#R1:queue:1" << 0 << ""
                                        << "";
        // A stream action is not enough, the "#Y1" prefix has to be there as well.
        QTest::newRow("stream outside the favourites") << "#U1:stream:x" << 0 << ""
                                                       << "";
    }

    void glyphPositionAndType() {
        QFETCH(QString, firstAction);
        QFETCH(int, glyph);
        QFETCH(QString, position);
        QFETCH(QString, type);
        MainWidgetFixture f;
        f.create();
        PlaylistHeaderState header(*f.state);
        // A button first: it counts for the position but not for the first entry.
        f.model().publishWindow("3", {entry("#R1:playlist", {}, {}, ChoralinkItemType::Button),
                                      entry(firstAction, "q.png"), entry("#Y1:b", "q.png"),
                                      entry("#Y1:c", "q_white.png", "RADIO")});
        QCOMPARE(header.glyph(), glyph);
        QCOMPARE(header.positionText(), position);
        // The table holds the type as published; RADIO is displayed as iRADIO, and an empty text
        // stays empty.
        QCOMPARE(header.typeText(), type == "RADIO" ? QStringLiteral("iRADIO") : type);
        QCOMPARE(header.glyphScale(), glyph == 0xE821 ? 0.85 : 1.0);
    }

    void playlistButtonSendsItsAction() {
        MainWidgetFixture f;
        QVERIFY(f.startConnected());
        PlaylistHeaderState header(*f.state);
        QVERIFY(!header.buttonVisible());
        f.model().publishWindow("3", {entry("#R1:queue:1"), entry("#R1:playlist:open", {}, {},
                                                                  ChoralinkItemType::Button)});
        QVERIFY(header.buttonVisible());
        // From the expanded player over the favourites: the queue comes in front.
        f.state->playerBar()->setExpanded(true);
        // Checked before the tap, or the last line of this test could pass without the tap having
        // done anything.
        QVERIFY(f.state->navigation()->favoritesShown());
        header.buttonTap();
        QVERIFY(f.commands().contains(QStringLiteral("#R1:playlist:open")));
        QVERIFY(!f.state->playerBar()->expanded());
        QVERIFY(!f.state->navigation()->favoritesShown());
    }

    // The playlist's cards: the action entries of the queue window, each knowing how it is
    // drawn; a tap plays the entry. The window's publishes drive the list, republished item
    // objects only update it.
    void cardsFollowTheQueueWindow() {
        MainWidgetFixture f;
        QVERIFY(f.startConnected());
        PlaylistHeaderState header(*f.state);
        PlaylistItemModel& cards = *header.items();
        // Attached while the list is still empty, so the model signals of the first publish are
        // checked too.
        const QAbstractItemModelTester tester(
            &cards, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const ChoralinkItemList queue{entry("#R1:queue:1", "q.png"),
                                      entry("#R1:queue:2", "q_white.png"),
                                      entry("#R1:playlist", {}, {}, ChoralinkItemType::Button)};
        f.model().publishWindow("3", queue);
        QCOMPARE(cards.count(), 2);
        // Takes a fresh index on every read, because a publish between two reads may make an older
        // one invalid.
        const auto role = [&cards](int row, int role) {
            return cards.data(cards.index(row), role);
        };
        QCOMPARE(role(0, PlaylistItemModel::CardOpacityRole).toDouble(), 0.8);
        QCOMPARE(role(1, PlaylistItemModel::CardOpacityRole).toDouble(), 1.0);
        // The wider margin goes under the queue window's last position, its button counted.
        QCOMPARE(role(1, PlaylistItemModel::BottomMarginRole).toInt(), 2);
        // The same item objects come back without the button. Row 1 is now the last of two
        // positions instead of the second of three, so its margin goes from 2 to 8 although the
        // entry itself did not change.
        f.model().publishWindow("3", {queue.at(0), queue.at(1)});
        QCOMPARE(role(1, PlaylistItemModel::BottomMarginRole).toInt(), 8);

        header.entryTap(1);
        header.entryTap(5); // no such card
        // Comparing the whole list, not just looking for one command, shows that the tap on row 5
        // sent nothing. Rows count from zero, so row 1 is "#R1:queue:2".
        QCOMPARE(f.commands(), QStringList{QStringLiteral("#R1:queue:2")});
    }
};

QTEST_GUILESS_MAIN(TestPlaylistHeaderState)
#include "tst_playlistheaderstate.moc"
