/*
 * Drives the title bar's state through the main widget's pieces and reads back the texts, glyphs
 * and widths it derives. No server is involved: init() marks the link as up directly on the model,
 * and the tests publish windows, switch the navigation or expand the player bar in its place.
 * Every data row gets a new fixture and title. Taps and long presses are checked by their effect
 * on the menus and the drawer, which the title shares with the rest of the main widget's state.
 */
#include "mainwidgetfixture.h"
#include <mainscreen/titlebarstate.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// A state of "1" marks the active user, room or zone. The info text matters only for the device
// entry, where "Success" makes the title show its update glyph.
ChoralinkItemPtr entry(const QString& action, const QString& caption, const QString& state = {},
                       const QString& info = {}) {
    auto item = makeChoralinkItem();
    item->setAction(action);
    item->setCaption(caption);
    item->setState(state);
    item->setInfo(info);
    return item;
}

// The active room or zone entry and how the title shows it.
struct RoomCase {
    QString window;
    QString action;
    // As published, possibly with the alarm suffix that the shown caption must not have.
    QString caption;
    int glyph = 0;
    QString shown;
    bool alarm = false;
};

} // namespace

// Lets addColumn and QFETCH handle the struct. The macro specialises a Qt template, so it has to
// stand outside the anonymous namespace.
Q_DECLARE_METATYPE(RoomCase)

class TestTitleBarState : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWidgetFixture> f;
    // Built on the fixture's state, so it is declared after the fixture and must be destroyed
    // before it.
    std::unique_ptr<TitleBarState> title;

private slots:
    // Qt Test runs this before every data row, not just once per test function.
    void init() {
        f = std::make_unique<MainWidgetFixture>();
        f->create();
        title = std::make_unique<TitleBarState>(*f->state);
        f->model().setLinkState(true, {});
    }
    void cleanup() {
        title.reset();
        f.reset();
    }

    void pathLine_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        // Only this exact path is replaced by a text of its own; other paths, the empty one
        // included, are shown as they come.
        QTest::newRow("home") << "Home"
                              << "All sources";
        QTest::newRow("other") << "Radio - Jazz"
                               << "Radio - Jazz";
        QTest::newRow("empty") << ""
                               << "";
    }

    void pathLine() {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        f->state->navigation()->showServerList();
        f->state->navigation()->onPathInformation(path);
        QCOMPARE(title->pathLine(), shown);
    }

    void usersRowOrOfflineWarning() {
        // With the link up and no users published yet, the warning stands in place of the row.
        QVERIFY(title->usersOffline());
        QVERIFY(!title->userRowVisible());
        // Ben is second but has the state "1", so the caption follows the active user and not the
        // first one.
        f->model().publishWindow(
            "0", {entry("menu:user:#U1", "Anna"), entry("menu:user:#U2", "Ben", "1")});
        QVERIFY(!title->usersOffline());
        QVERIFY(title->userRowVisible());
        QCOMPARE(title->userCaption(), QStringLiteral("Ben"));
        // Without a link both are off: the warning is not simply the opposite of the row, it is
        // about users missing on a working link.
        f->model().setLinkState(false, {});
        QVERIFY(!title->userRowVisible());
        QVERIFY(!title->usersOffline());
    }

    void roomOrZoneWithAlarm_data() {
        QTest::addColumn<RoomCase>("row");
        QTest::newRow("room") << RoomCase{.window = "1",
                                          .action = "menu:room:#R1",
                                          .caption = "Kitchen",
                                          .glyph = 0xE814,
                                          .shown = "Kitchen"};
        // The escaped literal is a caption with a single backslash, "Kitchen\alarm". The suffix is
        // cut from the text and turned into the alarm flag.
        QTest::newRow("room with alarm") << RoomCase{.window = "1",
                                                     .action = "menu:room:#R1",
                                                     .caption = "Kitchen\\alarm",
                                                     .glyph = 0xE814,
                                                     .shown = "Kitchen",
                                                     .alarm = true};
        QTest::newRow("zone") << RoomCase{.window = "9",
                                          .action = "menu:zone:#Z1",
                                          .caption = "Downstairs",
                                          .glyph = 0xE822,
                                          .shown = "Downstairs"};
    }

    void roomOrZoneWithAlarm() {
        QFETCH(RoomCase, row);
        f->model().publishWindow(row.window, {entry(row.action, row.caption, "1")});
        QCOMPARE(title->roomGlyph(), QString(QChar(row.glyph)));
        QCOMPARE(title->roomCaption(), row.shown);
        QCOMPARE(title->roomHasAlarm(), row.alarm);
    }

    void leadingControlAtTheTopOfTheFavourites() {
        f->state->navigation()->onFavoritePathInformation(QStringLiteral("My Favorites"));
        QVERIFY(title->atFavoritesTop());
        QCOMPARE(title->leadingGlyph(), QString(QChar(0xE817)));
        // The path has not changed, so the new glyph comes from the device entry alone.
        f->model().publishWindow("12", {entry("x:device", "Amp", {}, "Success")});
        QCOMPARE(title->leadingGlyph(), QString(QChar(0xE81E)));

        // With an update waiting the drawer opens on its devices.
        QSignalSpy drawer(f->state->drawer(), &DrawerControl::openRequested);
        title->leadingTap();
        QCOMPARE(drawer.size(), 1);
        QVERIFY(!f->state->drawer()->state()->sections().devicesCollapsed);
        QVERIFY(f->state->drawer()->state()->sections().usersCollapsed);

        // The favourites are still the screen underneath, but an expanded player over them means
        // the title is no longer at their top.
        f->state->playerBar()->setExpanded(true);
        QVERIFY(!title->atFavoritesTop());
    }

    // The captions keep room for the search button exactly while it is shown.
    void searchButtonNeedsAnEntryOutsideTheFavourites() {
        // Checks visibility and divisor together, so that they cannot drift apart. The == on
        // doubles expects the very constants 4.5 and 3.6, not values computed from something else.
        const auto button = [this](bool shown) {
            return title->searchButtonVisible() == shown &&
                   title->captionWidthDivisor() == (shown ? 4.5 : 3.6);
        };
        f->state->navigation()->showServerList();
        QVERIFY(button(false));
        // Showing the server list was not enough, the browser has to offer a search entry as well.
        // It is published once and outlasts the player being expanded and collapsed.
        f->state->search()->onBrowserPublished({entry("menu:search:", "Search")});
        QVERIFY(button(true));
        f->state->playerBar()->setExpanded(true);
        QVERIFY(button(false));
        f->state->playerBar()->setExpanded(false);
        QVERIFY(button(true));
        f->state->navigation()->showFavorites();
        QVERIFY(button(false));
        f->model().setLinkState(false, {});
        // Puts the server list in front again, so the favourites cannot be what hides the button;
        // the lost link is.
        f->state->navigation()->showServerList();
        QVERIFY(button(false));
    }

    // The captions share the bar on a narrow screen and stop growing on a wide one.
    void captionWidthIsAShareUpToItsMaximum_data() {
        QTest::addColumn<bool>("search");
        QTest::addColumn<double>("barWidth");
        QTest::addColumn<double>("width");
        QTest::newRow("phone") << false << 400.0 << 400 / 3.6;
        QTest::newRow("phone, search button") << true << 400.0 << 400 / 4.5;
        // 860 / 3.6 is about 238.9, just under the limit of 240. The limit is reached at a bar
        // width of 864, or at 1080 with the search button, where the divisor is 4.5.
        QTest::newRow("just below the maximum") << false << 860.0 << 860 / 3.6;
        QTest::newRow("desktop") << false << 1400.0 << 240.0;
        QTest::newRow("desktop, search button") << true << 1400.0 << 240.0;
        QTest::newRow("very wide") << false << 2560.0 << 240.0;
        // Zero is also the width the title starts with, so setting it must give no division
        // trouble and no change signal.
        QTest::newRow("no bar yet") << false << 0.0 << 0.0;
    }
    void captionWidthIsAShareUpToItsMaximum() {
        QFETCH(bool, search);
        QFETCH(double, barWidth);
        QFETCH(double, width);
        f->state->navigation()->showServerList();
        if (search) {
            f->state->search()->onBrowserPublished({entry("menu:search:", "Search")});
        }
        // Created after the search entry is published, or that change would be counted as one of
        // the bar width.
        QSignalSpy changed(title.get(), &TitleBarState::changed);
        title->setBarWidth(barWidth);
        QCOMPARE(changed.isEmpty(), barWidth == 0);
        QCOMPARE(title->searchButtonVisible(), search);
        QCOMPARE(title->captionWidth(), width);
    }

    void roomTapOpensTheMenuOfTheActiveWindow() {
        // Only the zone window has entries, so the tap must open the menu on "9" and not on the
        // rooms' window "1".
        f->model().publishWindow("9", {entry("menu:zone:#Z1", "Downstairs")});
        title->roomTap();
        QVERIFY(f->state->menus()->popupMenuVisible());
        QVERIFY(f->state->menus()->roomZoneMenuRequested());
        QCOMPARE(f->state->menus()->popupMenuWindow(), QStringLiteral("9"));
        // Without users the users menu is withdrawn at once; with users it opens.
        title->userTap();
        QVERIFY(!f->state->menus()->userMenuRequested());
        QVERIFY(!f->state->menus()->popupMenuVisible());
        // The same tap now finds a user to list, so the request stays and the menu is shown.
        f->model().publishWindow("0", {entry("menu:user:#U1", "Anna", "1")});
        title->userTap();
        QVERIFY(f->state->menus()->userMenuRequested());
        QVERIFY(f->state->menus()->popupMenuVisible());
    }

    void captionsAndTheirLongPresses() {
        QSignalSpy drawer(f->state->drawer(), &DrawerControl::openRequested);
        DrawerSections sections = f->state->drawer()->state()->sections();
        // Opened beforehand, so the check after the user's long press sees the rooms section being
        // closed, not one that was closed all along.
        sections.roomsCollapsed = false;
        f->state->drawer()->state()->setSections(sections);
        title->userLongPress();
        QVERIFY(!f->state->drawer()->state()->sections().usersCollapsed);
        QVERIFY(f->state->drawer()->state()->sections().roomsCollapsed &&
                f->state->drawer()->state()->sections().zonesCollapsed);
        // Rooms and zones open together, whichever of them the caption shows, and the users
        // section opened by the previous press closes again.
        title->roomLongPress();
        QVERIFY(f->state->drawer()->state()->sections().usersCollapsed);
        QVERIFY(!f->state->drawer()->state()->sections().roomsCollapsed &&
                !f->state->drawer()->state()->sections().zonesCollapsed);
        // One request for each long press, the second one included although the drawer was already
        // asked for.
        QCOMPARE(drawer.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTitleBarState)
#include "tst_titlebarstate.moc"
