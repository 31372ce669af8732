/*
 * Drives a ChoralinkBrowserState without any view: lists go in through updateItems, calls stand in
 * for taps, drags and the end of an animation, and QSignalSpy or the model shows what came out. An
 * arriving list is shown at once or held until fadeAnimationEnded, so the order of tapEntry,
 * updateFadeOut and updateItems decides most page results. The list also picks the layout and the
 * scroll controller. Drag tests read the mark in `checked` on entries shared with the state. Timed
 * scrolls run on shortened timings, and log lines are compared where the order of steps matters.
 */
#include "../common/viewconsole.h"
#include <browser/choralinkbrowserstate.h>
#include <core/choralinklocalizations.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// `fill` runs after the action and caption are set, so it can override both. The default is an
// empty std::function, which tests false and is skipped.
ChoralinkItemPtr entry(const QString& action,
                       const std::function<void(ChoralinkItem&)>& fill = {}) {
    ChoralinkItemPtr item = makeChoralinkItem();
    item->setAction(action);
    item->setCaption(action);
    if (fill) {
        fill(*item);
    }
    return item;
}

// Entries of a browse page; the actions have three parts, so their cards take taps.
ChoralinkItemList browsePage(const QString& name, int count = 3) {
    // The number in the action is the row, counted from 0: browsePage("A") gives menu:browse:A0,
    // menu:browse:A1 and menu:browse:A2.
    ChoralinkItemList items;
    for (int i = 0; i < count; ++i) {
        items << entry(QStringLiteral("menu:browse:%1%2").arg(name).arg(i));
    }
    return items;
}

// Favourites with type pictures; entry i (1-based) drags with "#Yfav<i>:menu:drag:<i>:".
ChoralinkItemList favorites(int count) {
    ChoralinkItemList items;
    for (int i = 1; i <= count; ++i) {
        // One arg() call replaces both %1 markers, so i = 2 gives "#Yfav2:stream:radio2". Entry i
        // sits in row i - 1, which is why the tests use row 1 and expect "fav2" in commands.
        items << entry(QStringLiteral("#Yfav%1:stream:radio%1").arg(i), [i](ChoralinkItem& item) {
            item.setType(QStringLiteral("airable:radio"));
            item.setTypeImage(QStringLiteral("http://127.0.0.1/radio.png"));
            // The trailing colon matters: a drop completes the command by appending to it, as in
            // "#Yfav5:menu:drag:5:" followed by "2".
            item.setDragAction(QStringLiteral("#Yfav%1:menu:drag:%1:").arg(i));
        });
    }
    return items;
}

// Reads through the model's data() as a delegate would, not from the entry, so values the model
// derives are covered too.
QVariant role(ChoralinkBrowserState& state, int row, int role) {
    return state.items()->data(state.items()->index(row), role);
}

// Shortens the two delays the tests have to sit through; the remaining timings keep their
// defaults. Tests that pass no timings do not wait for a timer.
ViewTimings fastTimings() {
    ViewTimings timings;
    timings.browserScrollDelay = 1ms;
    timings.edgeScrollPeriod = 1ms;
    return timings;
}

// A card's entry and what its roles decide.
struct CardCase {
    // Decides the opacity: the cases with "_white" in the name expect 1.0, the others 0.6.
    QString icon;
    // Decides whether the card takes taps: three or more colon-separated parts do, "menu:browse"
    // does not.
    QString action;
    // Decides the "more" button: the cases containing ":popup" activate it, while "menu:browse:x"
    // does not although it has three parts.
    QString popupAction;
    double opacity = 0;
    bool tapEnabled = false;
    bool moreActive = false;
};

} // namespace

// QFETCH carries the value in a QVariant, which needs the type declared to the meta-type system.
// The macro specialises a Qt template, so it has to stand outside the unnamed namespace and after
// the complete struct.
Q_DECLARE_METATYPE(CardCase)

class TestChoralinkBrowserState : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot named like a test plus "_data" is not a test
    // itself; it fills the table, and the test then runs once per row.
    void heldBackList_data();
    void heldBackList();
    void fadeEndShowsHeldFavorites();
    void scrollDecision_data();
    void scrollDecision();
    void scrollNeedsAttachedList();
    void layoutNumbers_data();
    void layoutNumbers();
    void layoutChoice();
    void numberTexts();
    void cardRoles_data();
    void cardRoles();
    void tapRules();
    void typeLabel_data();
    void typeLabel();
    void folderLabelCommands_data();
    void folderLabelCommands();
    void folderLabelRefuses_data();
    void folderLabelRefuses();
    void cardDropReorders();
    void deleteTarget();
    void fadeOutWithoutAList();
    void edgeScroll();
};

// Page "A" is shown at the start (unless startEmpty). Steps: 'B' tap a browsing card, 'S' tap a
// card that starts a stream, 'M' tap a card's "more" button, 'O' the main screen starts the
// fade-out, 'N' the server's next list "B" arrives, 'E' the view's fade animation has ended.
void TestChoralinkBrowserState::heldBackList_data() {
    QTest::addColumn<bool>("startEmpty");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fadedOut");

    // Tap, fade-out, list: B arrives while page A is still fading, so A stays in the model and the
    // page stays faded out.
    QTest::newRow("list during fade-out waits") << false << "BON"
                                                << "A" << true;
    QTest::newRow("held list shown when fade-out ends") << false << "BONE"
                                                        << "B" << false;
    // Same steps with the last two swapped: the animation is already over when B arrives, so
    // nothing is left to wait for and the page fades in with it.
    QTest::newRow("list after fade-out end shown at once") << false << "BOEN"
                                                           << "B" << false;
    QTest::newRow("stream tap holds nothing back") << false << "SN"
                                                   << "B" << false;
    // With no entries on the page there is nothing to fade, so the fade-out request does not make
    // B wait.
    QTest::newRow("empty page shows at once") << true << "ON"
                                              << "B" << false;
    // B is held after "BON"; the "more" tap discards it, so the later 'E' finds nothing to show
    // and A stays, still faded out.
    QTest::newRow("more tap drops the held list") << false << "BONME"
                                                  << "A" << true;
    // The "more" tap also ends the waiting itself, not just a list already held: B comes after it
    // and shows without an 'E'.
    QTest::newRow("after a more tap lists show at once") << false << "BOMN"
                                                         << "B" << false;
}

void TestChoralinkBrowserState::heldBackList() {
    QFETCH(bool, startEmpty);
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    QFETCH(bool, fadedOut);

    ChoralinkBrowserState state;

    // Attached while the model is still empty, so it watches the model signals of each later
    // update and reports a broken sequence as a test failure.
    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    const ChoralinkItemList pageA = browsePage("A");
    const ChoralinkItemList pageB = browsePage("B");
    // Rows 1 and 2 are prepared for the 'S' and 'M' steps, row 0 stays a plain browse entry for
    // 'B'. The rows must match the numbers in the switch below.
    pageA[1]->setAction(QStringLiteral("menu:play:x:stream:1"));
    pageA[2]->setPopupAction(QStringLiteral("menu:popup:entry"));
    if (!startEmpty) {
        state.updateItems(pageA, false);
    }
    QSignalSpy actions(&state, &ChoralinkBrowserState::actionTapped);

    // Nothing here returns to the event loop, so a step takes effect within its call and the
    // string alone fixes the order.
    for (const QChar step : steps) {
        switch (step.unicode()) {
        case 'B':
            state.tapEntry(0);
            break;
        case 'S':
            state.tapEntry(1);
            break;
        case 'M':
            state.tapMore(2);
            break;
        case 'O':
            state.updateFadeOut();
            break;
        case 'N':
            state.updateItems(pageB, false);
            break;
        case 'E':
            state.fadeAnimationEnded();
            break;
        }
    }
    QCOMPARE(state.items()->items(), shown == u"A" ? pageA : pageB);
    QCOMPARE(state.fadedOut(), fadedOut);
    // Card taps are forwarded whether or not they hold the next list back.
    QCOMPARE(actions.count(), int(steps.count(u'B') + steps.count(u'S')));
}

void TestChoralinkBrowserState::fadeEndShowsHeldFavorites() {
    ViewConsole console("choralink.browser");
    ChoralinkBrowserState state(fastTimings());
    state.setScreenSize({800, 1240});
    // Favourites scroll with the state's own list; a scroll is requested just when the list
    // concerned is attached, so without this line the wait below would time out.
    state.setOwnListAttached(true);
    state.updateItems(browsePage("A"), false);
    QVERIFY(!state.isFavorite());
    QSignalSpy scrolls(&state, &ChoralinkBrowserState::scrollRequested);

    state.tapEntry(0);
    state.updateFadeOut();
    // Asked for before the favourites exist: the target has to survive until the held list is
    // shown.
    state.scrollTo(20, true);
    const ChoralinkItemList favs = favorites(30);
    state.updateItems(favs, true);
    // The held list has not changed the page kind yet, but its folder flag already applies. The
    // two are updated at different times: inFolder on arrival, isFavorite together with the
    // entries.
    QVERIFY(!state.isFavorite());
    QVERIFY(state.inFolder());

    state.fadeAnimationEnded();
    QCOMPARE(state.items()->items(), favs);
    QVERIFY(state.isFavorite());
    QVERIFY(!state.fadedOut());
    // The scroll is decided after browserScrollDelay, so the event loop has to run before the
    // signal can arrive.
    QVERIFY(scrolls.wait());
    QCOMPARE(scrolls.at(0).at(0).toBool(), true);
    // Row 20 at 107 per row: 20 * 107 = 2140.
    QCOMPARE(scrolls.at(0).at(1).toDouble(), 2140.0);
    // Just the first two lines are compared, because the lines of the scroll decision follow them.
    // They show that the scroll request was taken before the page turned into favourites.
    QCOMPARE(console.all().mid(0, 2),
             (QStringList{"BrowserWidget: _scrollToFavorites: 20", "set isFavorite=true"}));
}

void TestChoralinkBrowserState::scrollDecision_data() {
    QTest::addColumn<bool>("favorites");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("target"); // -1: no scroll

    // A row counts 107. Offset 0 makes the current row 0, and a height of 960 holds 8 full rows
    // (960 / 107 = 8.97), so the visible part ends at 0 + 8 = 8. Row 30 lies beyond it and the
    // target is 30 * 107 = 3210.
    QTest::newRow("below the visible part")
        << false << 0.0 << 30
        << QStringList{"BrowserWidget: _scrollToBrowser: 30",
                       "BrowserWidget: scroll: 30, current=0, "
                       "visible=8",
                       "BrowserWidget: scroll: 30, favorite=false"}
        << 3210.0;
    // 3 lies between 0 and 8, so the third line reports the abort and no signal follows.
    QTest::newRow("visible") << false << 0.0 << 3
                             << QStringList{"BrowserWidget: _scrollToBrowser: 3",
                                            "BrowserWidget: scroll: 3, current=0, visible=8",
                                            "BrowserWidget: scroll: 3 is visible - abort scrolling"}
                             << -1.0;
    // 1070 / 107 = 10, so the visible part runs from 10 to 18. Row 3 lies before it and the list
    // goes back to 3 * 107 = 321.
    QTest::newRow("above the visible part")
        << false << 1070.0 << 3
        << QStringList{"BrowserWidget: _scrollToBrowser: 3",
                       "BrowserWidget: scroll: 3, current=10, visible=18",
                       "BrowserWidget: scroll: 3, favorite=false"}
        << 321.0;
    // 1020 / 107 = 9.53 is rounded to 10, so row 9 counts as above the visible part and is
    // scrolled to at 963. Cutting off to 9 would make it visible and drop the scroll.
    QTest::newRow("current is rounded")
        << false << 1020.0 << 9
        << QStringList{"BrowserWidget: _scrollToBrowser: 9",
                       "BrowserWidget: scroll: 9, current=10, visible=18",
                       "BrowserWidget: scroll: 9, favorite=false"}
        << 963.0;
    QTest::newRow("favourites") << true << 0.0 << 20
                                << QStringList{"BrowserWidget: _scrollToFavorites: 20",
                                               "BrowserWidget: scroll: 20, current=0, visible=8",
                                               "BrowserWidget: scroll: 20, favorite=true"}
                                << 2140.0;
}

void TestChoralinkBrowserState::scrollDecision() {
    QFETCH(bool, favorites);
    QFETCH(double, offset);
    QFETCH(int, index);
    QFETCH(QStringList, lines);
    QFETCH(double, target);

    ViewConsole console("choralink.browser");
    ChoralinkBrowserState state(fastTimings());
    ScrollPosition browseScroll;
    // Browse pages scroll with a controller handed in from outside, favourites with the state's
    // own one. The offset has to be set on the one the page will use, since the current row is
    // worked out from it.
    state.setScrollController(&browseScroll);
    state.setScreenSize({800, 1240});
    // 1240 less 280 leaves 960, the height behind the "visible" numbers in the table.
    QCOMPARE(state.visibleHeight(), 960.0);
    state.setBrowseListAttached(true);
    state.setOwnListAttached(true);
    (favorites ? *state.ownScrollController() : browseScroll).setOffset(offset);
    QSignalSpy scrolls(&state, &ChoralinkBrowserState::scrollRequested);

    // The request comes before the list, and the decision falls after the list has arrived and the
    // delay has passed.
    state.scrollTo(index, favorites);
    // The fetched bool `favorites` hides the helper of the same name, so the helper needs the
    // leading `::`.
    state.updateItems(favorites ? ::favorites(40) : browsePage("A", 40), false);

    // Polls until the last expected line is there. The signal count may be checked only after
    // that, or "no scroll" would pass merely because the delay was still running.
    QTRY_COMPARE(console.all().size(), lines.size());
    QCOMPARE(console.all(), lines);
    if (target < 0) {
        QCOMPARE(scrolls.count(), 0);
    } else {
        QCOMPARE(scrolls.count(), 1);
        QCOMPARE(scrolls.at(0).at(0).toBool(), favorites);
        QCOMPARE(scrolls.at(0).at(1).toDouble(), target);
        QCOMPARE(scrolls.at(0).at(2).toInt(), 350);
    }
}

void TestChoralinkBrowserState::scrollNeedsAttachedList() {
    ScrollPosition browseScroll;
    // Returns a pointer because a QObject can be neither copied nor moved. The two states differ
    // in the one flag under test and share the rest, including the browse controller.
    const auto makeState = [&](bool browseAttached) {
        auto state = std::make_unique<ChoralinkBrowserState>(fastTimings());
        state->setScrollController(&browseScroll);
        state->setScreenSize({800, 1240});
        state->setOwnListAttached(true);
        state->setBrowseListAttached(browseAttached);
        state->scrollTo(30, false);
        return state;
    };
    // The browse list is not attached (the own one is, but a browse page does not use it).
    const auto detached = makeState(false);
    const auto witness = makeState(true);
    QSignalSpy detachedScrolls(detached.get(), &ChoralinkBrowserState::scrollRequested);
    QSignalSpy witnessScrolls(witness.get(), &ChoralinkBrowserState::scrollRequested);

    // Same delay, started later: once the witness has scrolled, the other has decided too.
    detached->updateItems(browsePage("A", 40), false);
    witness->updateItems(browsePage("A", 40), false);
    QTRY_COMPARE(witnessScrolls.count(), 1);
    // A missing signal cannot be waited for; the witness's scroll is what gives this zero its
    // meaning.
    QCOMPARE(detachedScrolls.count(), 0);
}

void TestChoralinkBrowserState::layoutNumbers_data() {
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("gridColumns");
    QTest::addColumn<int>("cardColumns");
    QTest::addColumn<double>("visibleHeight");

    // The visible height is the screen height less 280: 800 - 280 = 520.
    QTest::newRow("1200 wide") << QSizeF(1200, 800) << 9 << 3 << 520.0;
    QTest::newRow("1000 wide") << QSizeF(1000, 800) << 6 << 2 << 520.0;
    QTest::newRow("900 wide") << QSizeF(900, 1240) << 6 << 2 << 960.0;
    QTest::newRow("600 wide") << QSizeF(600, 800) << 3 << 1 << 520.0;
    // This row and the next pin the boundary for narrow screens: 351 still gets three grid
    // columns, 350 gets two.
    QTest::newRow("351 wide") << QSizeF(351, 800) << 3 << 1 << 520.0;
    QTest::newRow("350 wide") << QSizeF(350, 800) << 2 << 1 << 520.0;
    // 300 - 280 would leave 20, so the lower limit of 100 applies.
    QTest::newRow("300 wide, low") << QSizeF(300, 300) << 2 << 1 << 100.0;
}

void TestChoralinkBrowserState::layoutNumbers() {
    QFETCH(QSizeF, screen);
    QFETCH(int, gridColumns);
    QFETCH(int, cardColumns);
    QFETCH(double, visibleHeight);

    ChoralinkBrowserState state;

    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&state, &ChoralinkBrowserState::changed);
    state.setScreenSize(screen);
    // Size, columns and height are announced with a single change signal, not one per value.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(state.gridColumns(), gridColumns);
    QCOMPARE(state.cardColumns(), cardColumns);
    QCOMPARE(state.visibleHeight(), visibleHeight);
}

void TestChoralinkBrowserState::layoutChoice() {
    ChoralinkBrowserState state;
    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    ChoralinkItemList covers = browsePage("covers");
    // Both "1" and "0" mark covers, and the middle entry has no state set, so the page becomes a
    // grid without each entry carrying one.
    covers.first()->setState(QStringLiteral("1"));
    covers.last()->setState(QStringLiteral("0"));

    state.updateItems(covers, false);
    QVERIFY(state.isGridView());
    QVERIFY(!state.isFavorite());
    QVERIFY(state.usesOwnScroll());

    // The same state object goes through three kinds of page, so this also shows that the grid
    // flag and the own scroll controller are given up again.
    state.updateItems(browsePage("cards"), false);
    QVERIFY(!state.isGridView());
    QVERIFY(!state.usesOwnScroll());

    state.updateItems(favorites(2), false);
    QVERIFY(!state.isGridView());
    QVERIFY(state.isFavorite());
    QVERIFY(state.usesOwnScroll());
}

void TestChoralinkBrowserState::numberTexts() {
    ChoralinkBrowserState state;
    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Twelve entries cross the step from "09" to "10": numbers count from 1 and are padded to two
    // digits, not cut to them.
    state.updateItems(browsePage("A", 12), false);
    QStringList texts;
    for (int row = 0; row < 12; ++row) {
        texts << role(state, row, ChoralinkBrowserItemModel::NumberTextRole).toString();
    }
    QCOMPARE(texts,
             (QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}));
}

void TestChoralinkBrowserState::cardRoles_data() {
    QTest::addColumn<CardCase>("card");
    QTest::newRow("playing, three parts, popup") << CardCase{.icon = u"play_white"_qs,
                                                             .action = u"menu:browse:x"_qs,
                                                             .popupAction = u"menu:popup:x"_qs,
                                                             .opacity = 1.0,
                                                             .tapEnabled = true,
                                                             .moreActive = true};
    // Members left out of the braces keep the defaults of the struct, so this case expects no taps
    // and an inactive "more" button.
    QTest::newRow("not playing, two parts")
        << CardCase{.icon = u"play"_qs, .action = u"menu:browse"_qs, .opacity = 0.6};
    QTest::newRow("no icon, no action")
        << CardCase{.popupAction = u"menu:browse:x"_qs, .opacity = 0.6};
    // Extremes that still qualify: the bare suffix "_white", an action of four parts, and a popup
    // command with nothing before ":popup".
    QTest::newRow("many parts") << CardCase{.icon = u"_white"_qs,
                                            .action = u"#Y1:stream:a:b"_qs,
                                            .popupAction = u":popup"_qs,
                                            .opacity = 1.0,
                                            .tapEnabled = true,
                                            .moreActive = true};
}

void TestChoralinkBrowserState::cardRoles() {
    QFETCH(CardCase, card);

    ChoralinkBrowserState state;

    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    state.updateItems({entry(card.action,
                             [&](ChoralinkItem& item) {
                                 item.setIcon(card.icon);
                                 item.setPopupAction(card.popupAction);
                             })},
                      false);
    QCOMPARE(role(state, 0, ChoralinkBrowserItemModel::CardOpacityRole).toDouble(), card.opacity);
    QCOMPARE(role(state, 0, ChoralinkBrowserItemModel::TapEnabledRole).toBool(), card.tapEnabled);
    QCOMPARE(role(state, 0, ChoralinkBrowserItemModel::MoreActiveRole).toBool(), card.moreActive);
    const QHash<int, QByteArray> names = state.items()->roleNames();
    // Names added by the browser model and those of the base model must both be there, as a view
    // binds to them by name.
    QCOMPARE(names.value(ChoralinkBrowserItemModel::CardOpacityRole), "cardOpacity");
    QCOMPARE(names.value(ChoralinkItemListModel::ActionRole), "action");
}

void TestChoralinkBrowserState::tapRules() {
    ChoralinkBrowserState state;
    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy actions(&state, &ChoralinkBrowserState::actionTapped);
    QSignalSpy popups(&state, &ChoralinkBrowserState::popUpTapped);
    const ChoralinkItemList cards = {
        entry("menu:browse",
              [](ChoralinkItem& item) { item.setPopupAction(QStringLiteral("menu:info:x")); }),
        entry("menu:browse:x")};

    // A card whose action has two parts and whose popup command asks for no popup does nothing.
    state.updateItems(cards, false);
    state.tapEntry(0);
    state.tapMore(0);
    // The list has two entries, so row 5 does not exist; such a tap has to be ignored.
    state.tapEntry(5);
    QCOMPARE(actions.count(), 0);
    QCOMPARE(popups.count(), 0);
    state.tapEntry(1);
    // takeFirst() also empties the spy, so the next check cannot be met by this older signal.
    QCOMPARE(actions.takeFirst().at(0).toString(), "menu:browse:x");

    // Cover tiles take every tap, and a long press opens the popup.
    ChoralinkItemList covers = cards;
    // One state value is enough to turn the page into covers; the copied list still refers to the
    // same entries, with the same two-part action that was refused above.
    covers.first()->setState(QStringLiteral("1"));
    state.updateItems(covers, false);
    state.tapEntry(0);
    QCOMPARE(actions.takeFirst().at(0).toString(), "menu:browse");
    // This popup command was refused by tapMore on a card, so the long press does not apply the
    // ":popup" condition.
    state.longPressCover(0);
    QCOMPARE(popups.takeFirst().at(0).toString(), "menu:info:x");
}

void TestChoralinkBrowserState::typeLabel_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("label");

    // The part after the first colon is looked up: "airable:radio" gives "radio", whose text is
    // used as it stands, including the small i.
    QTest::newRow("translated in English") << "airable:radio" << false << "iRADIO";
    QTest::newRow("folder, English") << "x:folder" << false << "FOLDER";
    QTest::newRow("folder, German") << "x:folder" << true << "ORDNER";
    QTest::newRow("second part only") << "x:folder:y" << true << "ORDNER";
    // "album" has no translation, so the key itself is shown in capitals. A type without a colon,
    // as in the next row, is used whole.
    QTest::newRow("no text for it") << "music:album" << false << "ALBUM";
    QTest::newRow("without colon") << "playlist" << false << "PLAYLIST";
    QTest::newRow("empty") << "" << false << "";
}

void TestChoralinkBrowserState::typeLabel() {
    QFETCH(QString, type);
    QFETCH(bool, german);
    QFETCH(QString, label);

    // Declared before the state because the translate function keeps a reference to it: locals are
    // destroyed in reverse order, so the texts outlive the state that calls them.
    const ChoralinkLocalizations texts(german ? ChoralinkLocalizations::germanLocale()
                                              : ChoralinkLocalizations::englishLocale());
    ChoralinkBrowserState state;
    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    state.setTranslate([&texts](QStringView key) { return texts.translate(key); });
    state.updateItems({entry("menu:browse:x", [&](ChoralinkItem& item) { item.setType(type); })},
                      false);
    QCOMPARE(role(state, 0, ChoralinkBrowserItemModel::TypeLabelRole).toString(), label);
}

void TestChoralinkBrowserState::folderLabelCommands_data() {
    QTest::addColumn<bool>("targetIsFolder");
    QTest::addColumn<QString>("command");

    // The fifth favourite onto the type picture of the second.
    QTest::newRow("make a folder of the two") << false << "#Yfav2:menu:popup:folder:create:5:2";
    // Here the folder comes first and the moved entry last: "2:move:5".
    QTest::newRow("move into the folder") << true << "#Yfav2:menu:folder:2:move:5";
}

void TestChoralinkBrowserState::folderLabelCommands() {
    QFETCH(bool, targetIsFolder);
    QFETCH(QString, command);

    ChoralinkBrowserState state;

    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    const ChoralinkItemList items = favorites(6);
    if (targetIsFolder) {
        items[1]->setType(QStringLiteral("FOLDER"));
    }
    state.updateItems(items, false);
    // Holds for both table rows: the type picture accepts a drop whether or not its entry is
    // already a folder.
    QVERIFY(role(state, 1, ChoralinkBrowserItemModel::FolderTargetRole).toBool());
    QSignalSpy popups(&state, &ChoralinkBrowserState::popUpTapped);
    QSignalSpy actions(&state, &ChoralinkBrowserState::actionTapped);
    QSignalSpy marks(&state, &ChoralinkBrowserState::itemChanged);
    QSignalSpy modelMarks(state.items(), &QAbstractItemModel::dataChanged);

    QVERIFY(state.folderLabelWillAccept(4, 1));
    // The state writes the mark into the entry itself, which the test shares. 3 means an entry
    // hovers over the type picture; after leaving it or dropping there it is 1.
    QCOMPARE(items[1]->checked, 3);
    // The change is reported twice, by the state's own signal and by the model's dataChanged; a
    // view relying on either one has to be told the row.
    QCOMPARE(marks.takeFirst().at(0).toInt(), 1);
    QCOMPARE(modelMarks.takeFirst().at(0).toModelIndex().row(), 1);
    state.folderLabelLeft(1);
    QCOMPARE(items[1]->checked, 1);

    // Hover again, since leaving has taken the mark back and a drop follows an accepted drag.
    QVERIFY(state.folderLabelWillAccept(4, 1));
    state.folderLabelDropped(4, 1);
    QCOMPARE(popups.count(), 1);
    // Both commands go out through popUpTapped, even the move, which contains no "popup".
    QCOMPARE(popups.at(0).at(0).toString(), command);
    QCOMPARE(actions.count(), 0);
    QCOMPARE(items[1]->checked, 1);
    QCOMPARE(items[4]->checked, 0);
}

void TestChoralinkBrowserState::folderLabelRefuses_data() {
    QTest::addColumn<int>("dragged");
    QTest::addColumn<bool>("draggedIsFolder");
    QTest::addColumn<bool>("inFolder");

    // -1 stands for no dragged row. It must not be used as an index, which holds below because the
    // entry is looked up just in the folder case.
    QTest::newRow("nothing dragged") << -1 << false << false;
    QTest::newRow("a folder") << 4 << true << false;
    QTest::newRow("the entry itself") << 1 << false << false;
    // The same rows, 4 onto 1, are accepted in folderLabelCommands; the flag passed to updateItems
    // alone makes the difference.
    QTest::newRow("inside a folder") << 4 << false << true;
}

void TestChoralinkBrowserState::folderLabelRefuses() {
    QFETCH(int, dragged);
    QFETCH(bool, draggedIsFolder);
    QFETCH(bool, inFolder);

    ChoralinkBrowserState state;

    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    const ChoralinkItemList items = favorites(6);
    if (draggedIsFolder) {
        items[dragged]->setType(QStringLiteral("FOLDER"));
    }
    state.updateItems(items, inFolder);
    QSignalSpy marks(&state, &ChoralinkBrowserState::itemChanged);

    QVERIFY(!state.folderLabelWillAccept(dragged, 1));
    // A refusal must leave no trace: neither a mark on the target nor a signal that would repaint
    // it.
    QCOMPARE(items[1]->checked, 0);
    QCOMPARE(marks.count(), 0);
}

void TestChoralinkBrowserState::cardDropReorders() {
    ViewConsole console("choralink.browser");
    ChoralinkBrowserState state;
    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    const ChoralinkItemList items = favorites(6);
    items[1]->setType(QStringLiteral("FOLDER"));
    items[4]->setType(QStringLiteral("FOLDER"));
    state.updateItems(items, false);
    QSignalSpy actions(&state, &ChoralinkBrowserState::actionTapped);
    QSignalSpy popups(&state, &ChoralinkBrowserState::popUpTapped);

    // A folder refused by the other folder's type picture goes to that card instead.
    QVERIFY(!state.folderLabelWillAccept(4, 1));
    state.cardDragEntered(1);
    // A card under a dragged entry is marked 2, unlike the 3 of its type picture, and leaving the
    // card resets it to 0 rather than 1.
    QCOMPARE(items[1]->checked, 2);
    state.cardDragLeft(1);
    QCOMPARE(items[1]->checked, 0);
    state.cardDragEntered(1);
    state.cardDropped(4, 1);

    QCOMPARE(actions.count(), 1);
    // The dragged entry's own drag action, completed with the 1-based target:
    // "#Yfav5:menu:drag:5:" and row 1 + 1 = 2.
    QCOMPARE(actions.at(0).at(0).toString(), "#Yfav5:menu:drag:5:2");
    QCOMPARE(popups.count(), 0);
    QCOMPARE(items[1]->checked, 1);
    // Two entries into the card give two lines; the refused type picture and the leaving add none.
    QCOMPARE(console.all(), (QStringList{"onWillAccept 2", "onWillAccept 2",
                                         "onAccept #Yfav5:menu:drag:5: index=2"}));

    // Reordering keeps the page: the server's new order is shown at once.
    const ChoralinkItemList reordered = {items[0], items[4], items[1], items[2], items[3]};
    state.updateItems(reordered, false);
    QCOMPARE(state.items()->items(), reordered);
}

void TestChoralinkBrowserState::deleteTarget() {
    ChoralinkBrowserState state;
    const QAbstractItemModelTester tester(state.items(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    ViewConsole console("choralink.browser");
    QSignalSpy actions(&state, &ChoralinkBrowserState::actionTapped);
    state.updateItems(favorites(3), false);
    QVERIFY(!state.dragging());
    state.deleteTargetDropped(); // nothing carried
    QVERIFY(actions.isEmpty());

    state.setDraggedRow(1);
    QVERIFY(state.dragging());
    // Leaving the delete target is logged but does not end the drag: the dragged row stays set, so
    // the drop that follows still sends its command.
    state.deleteTargetLeft();
    state.deleteTargetDropped();
    QCOMPARE(actions.size(), 1);
    // Row 1 is the second favourite, and "delete" takes the place where a reorder puts the target
    // number.
    QCOMPARE(actions.first().first().toString(), u"#Yfav2:menu:drag:2:delete"_qs);
    QVERIFY(console.contains(u"onLeaveDragTarget"_qs));
    QVERIFY(console.contains(u"#Yfav2:menu:drag:2:delete"_qs));
}

void TestChoralinkBrowserState::fadeOutWithoutAList() {
    // A tap faded the page out, and a dialog came instead of a new list: the page comes back.
    ChoralinkBrowserState state;
    state.updateItems(browsePage("A"), false);
    state.updateFadeOut();
    // With no list waiting, the end of the animation leaves the old page in the model and faded
    // out, so something has to call cancelFadeOut to bring it back.
    state.fadeAnimationEnded();
    QVERIFY(state.fadedOut());
    state.cancelFadeOut();
    QVERIFY(!state.fadedOut());
    QCOMPARE(state.items()->itemAt(0)->action(), u"menu:browse:A0"_qs);

    // A list already held back for the fade is not dropped: it shows when the fade ends.
    state.updateFadeOut();
    // The fade-out request is enough to hold the list; no tapEntry came before it.
    state.updateItems(browsePage("B"), false);
    state.cancelFadeOut();
    // The cancel has no effect while a list waits. Fading back in here would bring up the old page
    // shortly before the new one replaces it.
    QVERIFY(state.fadedOut());
    state.fadeAnimationEnded();
    QVERIFY(!state.fadedOut());
    QCOMPARE(state.items()->itemAt(0)->action(), u"menu:browse:B0"_qs);
}

void TestChoralinkBrowserState::edgeScroll() {
    ViewConsole console("choralink.browser");
    ChoralinkBrowserState state(fastTimings());
    state.updateItems(favorites(40), false);
    ScrollPosition& own = *state.ownScrollController();
    QSignalSpy scrolls(&state, &ChoralinkBrowserState::scrollRequested);
    const auto target = [&](qsizetype i) {
        return scrolls.at(i).at(1).toDouble();
    };

    // Top strip near the top: the first step stops at 0, and is taken at once.
    own.setOffset(30);
    state.edgeScrollStart(false);
    // Checked before the event loop runs, so this one signal comes from the call itself and not
    // from the timer.
    QCOMPARE(scrolls.count(), 1);
    QCOMPARE(scrolls.at(0).at(0).toBool(), true);
    QCOMPARE(target(0), 0.0);
    QCOMPARE(scrolls.at(0).at(2).toInt(), 150);
    state.edgeScrollEnd();
    QCOMPARE(console.all(), (QStringList{"MainWidget: _onScroll", "controller jump: 0",
                                         "MainWidget: _onScrollEnd"}));

    // Bottom strip: steps of 64 from wherever the list is, repeated until the entry leaves.
    console.clear();
    scrolls.clear();
    own.setOffset(100);
    state.edgeScrollStart(true);
    QCOMPARE(target(0), 164.0);
    // Plays the part of the view, which would have moved the list. The next step starts from the
    // current offset, 164 + 64 = 228; without this line it would ask for 164 again.
    own.setOffset(164);
    QVERIFY(scrolls.wait());
    QCOMPARE(target(1), 228.0);
    state.edgeScrollEnd();
    // A second end is harmless: the log check below expects a single "_onScrollEnd".
    state.edgeScrollEnd();
    QCOMPARE(console.all().first(), "MainWidget: _onScroll");
    QCOMPARE(console.all().last(), "MainWidget: _onScrollEnd");
    QCOMPARE(console.all().count("MainWidget: _onScrollEnd"), 1);

    // Entering a strip while an edge scroll runs stops it without a step.
    state.edgeScrollStart(true);
    // Taken after the start, so it includes that start's immediate step; from here the count must
    // not grow.
    const qsizetype steps = scrolls.count();
    state.edgeScrollStart(false);
    // A witness with the same period steps twice; a timer left running would have stepped too.
    ChoralinkBrowserState witness(fastTimings());
    QSignalSpy witnessScrolls(&witness, &ChoralinkBrowserState::scrollRequested);
    witness.edgeScrollStart(true);
    // The first signal comes at once, so three signals mean that the timer has fired twice.
    QTRY_VERIFY(witnessScrolls.count() >= 3);
    QCOMPARE(scrolls.count(), steps);
    witness.edgeScrollEnd();
    // The witness logs under the same category, so its lines have to be gone before the check that
    // this end, coming after the scroll was already stopped, logs nothing.
    console.clear();
    state.edgeScrollEnd();
    QVERIFY(console.all().isEmpty());
}

// Creates an application object without a GUI, which still provides the event loop that the timers
// and waits need. The .moc include has to follow because the class with Q_OBJECT is defined in
// this .cpp.
QTEST_GUILESS_MAIN(TestChoralinkBrowserState)
#include "tst_choralinkbrowserstate.moc"
