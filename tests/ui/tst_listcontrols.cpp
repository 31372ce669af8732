// The decisions behind a long list's keyboard and scroll bar: where each key leads in a list of
// cards or a grid of covers, which keys tap or open a "more", and when the scroll bar shows.
#include <ui/keygesture.h>
#include <ui/listkeyhandler.h>
#include <ui/scrollbarrule.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// What one key asked for: "move 7", "tap 3", "menu 3", "" (nothing), or "window" when the key
// was left to the window.
QString outcome(ListKeyHandler& keys, int key, Qt::KeyboardModifiers modifiers, int current) {
    // A QSignalSpy records only what is emitted after it is attached, so all three are set up
    // before handle() runs. They are local to the call, which keeps the requests of an earlier key
    // on the same handler out of this result.
    QSignalSpy moved(&keys, &ListKeyHandler::moveRequested);
    QSignalSpy tapped(&keys, &ListKeyHandler::activateRequested);
    QSignalSpy menu(&keys, &ListKeyHandler::menuRequested);
    // A key given back with false goes on to the window. Had the handler also emitted a request,
    // one press would act twice; that comes out as "leak", which no row expects, so the row fails.
    if (!keys.handle(key, int(modifiers), current)) {
        return moved.isEmpty() && tapped.isEmpty() && menu.isEmpty() ? QStringLiteral("window")
                                                                     : QStringLiteral("leak");
    }
    QStringList said;
    // Requests are listed by signal, not by time: moves, then taps, then menus. A key that asked
    // for two things would give "move 5,tap 5" and match no row. With no request the joined text
    // is "", which tells a key that was taken without effect from one left to the window.
    for (const auto& [spy, name] : {std::pair{&moved, "move"}, {&tapped, "tap"}, {&menu, "menu"}}) {
        for (const QList<QVariant>& args : *spy) {
            said << QString::fromLatin1(name) + u' ' + QString::number(args.at(0).toInt());
        }
    }
    return said.join(u',');
}

} // namespace

// Qt Test pairs each slot with the "_data" slot of the same name and runs it once per row, so a
// new case usually needs only a new row.
class TestListControls : public QObject {
    Q_OBJECT

private slots:
    // Every row streams its values in the order of these columns, and Qt Test insists on the exact
    // column type. That is why keys and modifiers are cast to int in the rows.
    void keys_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("pageRows");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        const int none = Qt::NoModifier;
        // A list of 180 cards, 6 to a screen.
        QTest::newRow("down") << 180 << 1 << 6 << 4 << int(Qt::Key_Down) << none << "move 5";
        QTest::newRow("up") << 180 << 1 << 6 << 4 << int(Qt::Key_Up) << none << "move 3";
        // A step to -1 would leave the list. The key is still taken, so the expected text is ""
        // and not "window".
        QTest::newRow("up on the first card: held")
            << 180 << 1 << 6 << 0 << int(Qt::Key_Up) << none << "";
        QTest::newRow("down on the last card: held")
            << 180 << 1 << 6 << 179 << int(Qt::Key_Down) << none << "";
        QTest::newRow("end: the last entry")
            << 180 << 1 << 6 << 0 << int(Qt::Key_End) << none << "move 179";
        QTest::newRow("home") << 180 << 1 << 6 << 120 << int(Qt::Key_Home) << none << "move 0";
        // A page is pageRows times columns: 10 + 6 * 1 = 16.
        QTest::newRow("page down: a screenful")
            << 180 << 1 << 6 << 10 << int(Qt::Key_PageDown) << none << "move 16";
        // 177 + 6 = 183 lies past the last index, 179, so the move is cut to the end rather than
        // dropped.
        QTest::newRow("page down near the end: the last")
            << 180 << 1 << 6 << 177 << int(Qt::Key_PageDown) << none << "move 179";
        QTest::newRow("page up near the top: the first")
            << 180 << 1 << 6 << 3 << int(Qt::Key_PageUp) << none << "move 0";
        QTest::newRow("left in a single column: the window's")
            << 180 << 1 << 6 << 3 << int(Qt::Key_Left) << none << "window";
        // Three columns are used here because Right would otherwise move within a grid; only the
        // modifier can account for "window".
        QTest::newRow("ctrl+right (next title): the window's")
            << 180 << 3 << 6 << 3 << int(Qt::Key_Right) << int(Qt::ControlModifier) << "window";
        QTest::newRow("space (play/pause): the window's")
            << 180 << 1 << 6 << 3 << int(Qt::Key_Space) << none << "window";
        QTest::newRow("tab: the window's")
            << 180 << 1 << 6 << 3 << int(Qt::Key_Tab) << none << "window";
        // A grid of 3 columns, 10 covers: rows 0-2, 3-5, 6-8, 9.
        QTest::newRow("grid: right") << 10 << 3 << 2 << 4 << int(Qt::Key_Right) << none << "move 5";
        // Index 5 ends the row 3-5. Sideways steps follow the index, so 5 + 1 = 6 starts the next
        // row.
        QTest::newRow("grid: right at a row's end wraps to the next row")
            << 10 << 3 << 2 << 5 << int(Qt::Key_Right) << none << "move 6";
        QTest::newRow("grid: down a row")
            << 10 << 3 << 2 << 4 << int(Qt::Key_Down) << none << "move 7";
        // 8 + 3 = 11 does not exist, but 8 is not in the last row, so the move goes to the last
        // cover, 9.
        QTest::newRow("grid: down above the short last row's gap: its last cover")
            << 10 << 3 << 2 << 8 << int(Qt::Key_Down) << none << "move 9";
        // 9 + 3 is past the end as well, but 9 is already in the last row, so nothing moves.
        QTest::newRow("grid: down on the last row: held")
            << 10 << 3 << 2 << 9 << int(Qt::Key_Down) << none << "";
        QTest::newRow("grid: up a row") << 10 << 3 << 2 << 7 << int(Qt::Key_Up) << none << "move 4";
        // Two rows of three are six covers: 1 + 2 * 3 = 7.
        QTest::newRow("grid: page down, two rows of three")
            << 10 << 3 << 2 << 1 << int(Qt::Key_PageDown) << none << "move 7";
        // Tap and "more".
        QTest::newRow("enter taps") << 180 << 1 << 6 << 7 << int(Qt::Key_Return) << none << "tap 7";
        // Qt reports the keypad's Enter with KeypadModifier set. It must not count as a modifier
        // like Ctrl, which hands the key to the window.
        QTest::newRow("keypad enter taps")
            << 180 << 1 << 6 << 7 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "tap 7";
        QTest::newRow("ctrl+enter: the window's")
            << 180 << 1 << 6 << 7 << int(Qt::Key_Return) << int(Qt::ControlModifier) << "window";
        QTest::newRow("context-menu key")
            << 180 << 1 << 6 << 7 << int(Qt::Key_Menu) << none << "menu 7";
        QTest::newRow("shift+f10")
            << 180 << 1 << 6 << 7 << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "menu 7";
        QTest::newRow("f10 alone: the window's")
            << 180 << 1 << 6 << 7 << int(Qt::Key_F10) << none << "window";
        // A list that changed under the keyboard.
        QTest::newRow("no current card yet: the first")
            << 180 << 1 << 6 << -1 << int(Qt::Key_Down) << none << "move 0";
        // Index 40 is outside a list of 5. The move restarts at 0 instead of stepping to 39 or to
        // the nearest valid entry, 4.
        QTest::newRow("current card gone with a shorter list: the first")
            << 5 << 1 << 6 << 40 << int(Qt::Key_Up) << none << "move 0";
        // A tap on 40 would name an entry that no longer exists.
        QTest::newRow("enter without a card: taken, nothing tapped")
            << 5 << 1 << 6 << 40 << int(Qt::Key_Return) << none << "";
        // With a count of 0 the last index would be -1, so End must not ask for a move.
        QTest::newRow("empty list: keys taken, nothing moves")
            << 0 << 1 << 6 << -1 << int(Qt::Key_End) << none << "";
    }
    void keys() {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, pageRows);
        QFETCH(int, current);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        ListKeyHandler keys;
        keys.setCount(count);
        keys.setColumns(columns);
        keys.setPageRows(pageRows);
        QCOMPARE(outcome(keys, key, Qt::KeyboardModifiers(modifiers), current), expected);
    }

    // A layout that reports nonsense (a list not laid out yet: no rows on a screen, no columns)
    // still moves by at least one.
    void degenerateLayoutStillMoves() {
        ListKeyHandler keys;
        keys.setCount(50);
        keys.setColumns(0);
        keys.setPageRows(0);
        // Columns and rows both count as at least one, so a page is 1 * 1 and 3 leads to 4. With
        // the raw zeros the step would be 0 and the key would seem dead.
        QCOMPARE(outcome(keys, Qt::Key_PageDown, Qt::NoModifier, 3), QStringLiteral("move 4"));
        QCOMPARE(outcome(keys, Qt::Key_Down, Qt::NoModifier, 3), QStringLiteral("move 4"));
    }

    void pointerPresence_data() {
        QTest::addColumn<QList<QInputDevice::DeviceType>>("devices");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("pointer");
        using T = QInputDevice::DeviceType;
        QTest::newRow("desktop with a mouse") << QList<T>{T::Keyboard, T::Mouse} << false << true;
        QTest::newRow("laptop: touchpad and touch screen")
            << QList<T>{T::TouchPad, T::TouchScreen} << false << true;
        QTest::newRow("tablet: touch screen only") << QList<T>{T::TouchScreen} << false << false;
        // A mouse decides for a pointer even when the phone flag is set.
        QTest::newRow("phone with a mouse plugged in")
            << QList<T>{T::TouchScreen, T::Mouse} << true << true;
        // With no devices reported, the phone flag alone decides: false here, true for the desktop
        // in the next row.
        QTest::newRow("phone reporting nothing") << QList<T>{} << true << false;
        QTest::newRow("desktop reporting nothing") << QList<T>{} << false << true;
    }
    void pointerPresence() {
        QFETCH(QList<QInputDevice::DeviceType>, devices);
        QFETCH(bool, phone);
        QFETCH(bool, pointer);
        QCOMPARE(ScrollBarRule::pointerPresent(devices, phone), pointer);
    }

    void scrollBarPolicy_data() {
        QTest::addColumn<bool>("pointer");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("policy");
        // The size is the share of the list in view: 0.1 is a tenth of it, 1.0 the whole list,
        // which leaves nothing to scroll.
        QTest::newRow("pointer, long list: stays") << true << 0.1 << int(Qt::ScrollBarAlwaysOn);
        QTest::newRow("pointer, list that fits: none")
            << true << 1.0 << int(Qt::ScrollBarAlwaysOff);
        QTest::newRow("touch, long list: while moving")
            << false << 0.1 << int(Qt::ScrollBarAsNeeded);
    }
    void scrollBarPolicy() {
        QFETCH(bool, pointer);
        QFETCH(double, size);
        QFETCH(int, policy);
        QCOMPARE(int(ScrollBarRule::policy(pointer, size)), policy);
    }
};

// The guiless main creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestListControls)
#include "tst_listcontrols.moc"
