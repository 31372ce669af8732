// Where the keyboard is in the real window, offscreen, against the simulated installation: a
// clicked button gives the keyboard back (Space then plays or pauses instead of pressing it
// again), Tab puts a visible ring around the control it reached and walks the whole main screen
// in reading order, the keys move through a list and use its cards, and an icon button shows
// its name as a tooltip when the pointer rests on it.
#include "accessibilitywalk.h"
#include "clientview.h"
#include "personview.h"
#include <browser/choralinkbrowseritemmodel.h>
#include <mainscreen/playerfooterstate.h>
#include <shell/qmlsetup.h>

namespace {

QString transportButton(PlayerFooterState::Control control) {
    return QStringLiteral("control") + QString::number(int(control));
}

bool ready(ClientView& view) {
    if (!view.waitForFavorites()) {
        return false;
    }
    ChoralinkMixerState* mixer = view.shell->main()->mixer();
    return QTest::qWaitFor([&] { return mixer->enabled() && mixer->value() > 0; }, 5000);
}

// The visible texts under `root`.
QStringList shownTexts(QQuickItem* root) {
    QStringList texts;
    if (root == nullptr || !root->isVisible()) {
        return texts;
    }
    if (root->inherits("QQuickText") && root->opacity() > 0) {
        texts << root->property("text").toString();
    }
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        texts << shownTexts(child);
    }
    return texts;
}

// The visible texts of the window's popups, where the tooltips are.
QStringList popupTexts(QQuickWindow* window) {
    const QList<QQuickItem*> top = window->contentItem()->childItems();
    for (QQuickItem* item : top) {
        if (item->inherits("QQuickOverlay")) {
            return shownTexts(item);
        }
    }
    return {};
}

enum class Start { FavoritesTop, Home, PlayerExpanded };

bool startAt(ClientView& view, Start start) {
    if (!ready(view)) {
        return false;
    }
    switch (start) {
    case Start::FavoritesTop:
        return true;
    case Start::Home:
        return view.goHome();
    case Start::PlayerExpanded: {
        view.shell->main()->player()->onPlayerTap();
        QQuickItem* panel = view.find("bottomPanel");
        return panel != nullptr && QTest::qWaitFor([&] {
                   return panel->height() == panel->property("expandedHeight").toDouble();
               });
    }
    }
    return false;
}

// The name a stop is known by in the table of controls: its own, or that of the list it is a
// card of.
QString stopName(const QQuickItem* stop) {
    for (const QQuickItem* item = stop; item != nullptr; item = item->parentItem()) {
        if (!item->objectName().isEmpty()) {
            return item->objectName();
        }
    }
    return {};
}

QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// Whether `next` follows `previous` in reading order: further down, or on the same line (their
// heights overlap) further right.
bool readsAfter(const QRectF& previous, const QRectF& next) {
    const bool sameLine = next.top() < previous.bottom() && previous.top() < next.bottom();
    return sameLine ? next.left() >= previous.right() - 1 : next.top() >= previous.bottom() - 1;
}

// The browse list's card the keyboard is on, -1 when it is elsewhere.
int focusedCard(ClientView& view) {
    QQuickItem* focused = view.window->activeFocusItem();
    QQuickItem* list = view.find("browserList");
    if (focused == nullptr || list == nullptr || !PersonView::isAncestorOf(list, focused) ||
        focused == list) {
        return -1;
    }
    return focused->property("index").toInt();
}

// Tab until the browse list has the keyboard.
bool tabIntoList(ClientView& view) {
    for (int i = 0; i < 10 && focusedCard(view) < 0; ++i) {
        view.key(Qt::Key_Tab);
    }
    return focusedCard(view) >= 0;
}

} // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(std::function<bool(ClientView&)>)

class TestKeyboardFocusView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareChoralinkApplication();
        QAccessible::setActive(true);
        // As on a desktop with a mouse (the offscreen platform has no hover by default).
        QGuiApplication::styleHints()->setUseHoverEffects(true);
    }

    // After a click on a button, Space is the window's play/pause and nothing else.
    void clickedButtonGivesTheKeyboardBack_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("mute") << QStringLiteral("muteButton");
        QTest::newRow("next") << transportButton(PlayerFooterState::Next);
        QTest::newRow("favourites") << QStringLiteral("favoritesButton");
    }
    void clickedButtonGivesTheKeyboardBack() {
        QFETCH(QString, button);
        ClientView view;
        QVERIFY(ready(view));
        QQuickItem* item = view.find(qPrintable(button));
        QVERIFY2(item, qPrintable(button));
        QTRY_VERIFY(item->isVisible() && item->isEnabled());
        view.click(item);
        QTRY_VERIFY(!item->hasActiveFocus());
        QQuickItem* ring = view.find("focusRing");
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());

        // Whatever the click sent has arrived; from here on only the key's line may follow.
        const QStringList byClick = view.commandsSince(0);
        QVERIFY(!byClick.isEmpty());
        const QString playPause = view.model().player()->action() + QStringLiteral("pause");
        const qsizetype mark = view.commandMark();
        view.key(Qt::Key_Space);
        QCOMPARE(view.commandsSince(mark), QStringList{playPause});
    }

    // Tab puts the ring around the control it reached; a click takes it away again.
    void tabShowsTheFocusRing() {
        ClientView view;
        QVERIFY(ready(view));
        QQuickItem* ring = view.find("focusRing");
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());

        view.key(Qt::Key_Tab);
        QQuickItem* focused = view.window->activeFocusItem();
        QVERIFY(focused);
        QVERIFY(focused->activeFocusOnTab());
        QTRY_VERIFY(ring->isVisible());
        QCOMPARE(ring->parentItem(), focused);
        QCOMPARE(ring->size(), focused->size());

        // The next Tab moves it along.
        view.key(Qt::Key_Tab);
        QQuickItem* next = view.window->activeFocusItem();
        QVERIFY(next && next != focused);
        QTRY_COMPARE(ring->parentItem(), next);
        QVERIFY(ring->isVisible());

        QQuickItem* list = view.find("browserList");
        QVERIFY(list);
        view.click(list);
        QTRY_VERIFY(!ring->isVisible());
    }

    // Tab from the window's start walks every control of the main screen once, round and round,
    // each a visible control with a name and the ring around it, in reading order; none of the
    // controls a pointer can use there is left out.
    void tabWalksTheMainScreen_data() {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QStringList>("controls");
        const QStringList bar = {"leadingButton",   "userCaption",    "roomCaption",  "browserList",
                                 "control0",        "control1",       "control2",     "control3",
                                 "control4",        "muteButton",     "volumeSlider", "powerButton",
                                 "playerPanelArea", "favoritesButton"};
        QTest::newRow("favourites") << Start::FavoritesTop << bar;
        QTest::newRow("home, with the search") << Start::Home << bar + QStringList{"searchButton"};
        QStringList expanded = bar;
        expanded.removeAll(QStringLiteral("browserList"));
        QTest::newRow("player expanded")
            << Start::PlayerExpanded
            << expanded + QStringList{"playlistButton", "playlist", "positionSlider"};
    }
    void tabWalksTheMainScreen() {
        QFETCH(Start, start);
        QFETCH(QStringList, controls);
        ClientView view;
        QVERIFY(startAt(view, start));
        QQuickItem* ring = view.find("focusRing");
        QVERIFY(ring);

        QList<QQuickItem*> stops;
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            view.key(Qt::Key_Tab);
            QQuickItem* stop = view.window->activeFocusItem();
            QVERIFY2(stop, "Tab left the window without a control");
            if (!stops.isEmpty() && stop == stops.first()) {
                break;
            }
            QVERIFY2(!stops.contains(stop),
                     qPrintable(names.join(u',') + " then again " + stopName(stop)));
            const QString name = stopName(stop);
            names << name;
            // Seen and not covered, once what fades in after the start has come.
            QTRY_VERIFY2(PersonView::reachProblem(view.window, stop).isEmpty(),
                         qPrintable(PersonView::reachProblem(view.window, stop)));
            QVERIFY2(!accessibleName(stop).trimmed().isEmpty(), qPrintable(name));
            QTRY_VERIFY2(ring->parentItem() == stop,
                         qPrintable(name + QStringLiteral(" without the ring, which is in ") +
                                    stopName(ring->parentItem())));
            QVERIFY(ring->isVisible());
            if (!stops.isEmpty()) {
                const QRectF before = stops.last()->mapRectToScene(stops.last()->boundingRect());
                const QRectF now = stop->mapRectToScene(stop->boundingRect());
                QVERIFY2(readsAfter(before, now),
                         qPrintable(names.join(u',') + QStringLiteral(" out of reading order")));
            }
            stops << stop;
        }
        QVERIFY2(stops.size() < 40, "Tab never came round");
        for (const QString& control : controls) {
            QVERIFY2(names.contains(control),
                     qPrintable(control + QStringLiteral(" skipped: ") + names.join(u',')));
        }
    }

    // Enter presses the control Tab reached, as a click does; on a title-bar name the
    // context-menu key is its long press.
    void keysPressTheFocusedControl_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<std::function<bool(ClientView&)>>("shows");
        const int enter = Qt::Key_Return;
        const int none = Qt::NoModifier;
        QTest::newRow("drawer button") << QStringLiteral("leadingButton") << enter << none
                                       << std::function<bool(ClientView&)>([](ClientView& v) {
                                              return v.shell->main()->drawer()->isOpen();
                                          });
        QTest::newRow("user name: the users menu")
            << QStringLiteral("userCaption") << enter << none
            << std::function<bool(ClientView&)>([](ClientView& v) {
                   return v.shell->main()->menus()->shown() &&
                          v.shell->main()->menus()->usersMenu();
               });
        QTest::newRow("room name, context-menu key: the drawer with the rooms")
            << QStringLiteral("roomCaption") << int(Qt::Key_Menu) << none
            << std::function<bool(ClientView&)>([](ClientView& v) {
                   return v.shell->main()->drawer()->isOpen() &&
                          !v.shell->main()->drawer()->state()->sections().roomsCollapsed;
               });
        QTest::newRow("now playing: the player expands")
            << QStringLiteral("playerPanelArea") << enter << none
            << std::function<bool(ClientView&)>(
                   [](ClientView& v) { return v.shell->main()->playerBar()->expanded(); });
        QTest::newRow("favourites button: home")
            << QStringLiteral("favoritesButton") << enter << none
            << std::function<bool(ClientView&)>([](ClientView& v) {
                   return v.shell->main()->navigation()->path() == QLatin1String("Home");
               });
    }
    void keysPressTheFocusedControl() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(std::function<bool(ClientView&)>, shows);
        ClientView view;
        QVERIFY(ready(view));
        for (int i = 0; i < 30 && stopName(view.window->activeFocusItem()) != control; ++i) {
            view.key(Qt::Key_Tab);
        }
        QCOMPARE(stopName(view.window->activeFocusItem()), control);
        QVERIFY(!shows(view));
        view.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(shows(view));
    }

    // The keys of the browse list: they move through the cards (the view following), reach the
    // end of a long list with the server asked for its last page, and use the card they are on.
    void listKeys() {
        ClientView view;
        QVERIFY(startAt(view, Start::Home));
        ChoralinkBrowserItemModel* items = view.shell->browser()->items();
        QVERIFY(tabIntoList(view));
        QCOMPARE(focusedCard(view), 0);

        // Down to the local music and Enter: it opens, as a tap does.
        const int local = view.rowOf(QStringLiteral("Local music"));
        QVERIFY(local > 0);
        for (int i = 0; i < local; ++i) {
            view.key(Qt::Key_Down);
        }
        QCOMPARE(focusedCard(view), local);
        const QString localMusic = items->itemAt(local)->action();
        qsizetype mark = view.commandMark();
        view.key(Qt::Key_Return);
        QCOMPARE(view.commandsSince(mark), QStringList{localMusic});
        QTRY_VERIFY(view.rowOf(QStringLiteral("Albums")) >= 0);

        // The long list of every title: End goes to its last card, in view, and the server is
        // asked for the page it is on; Page Up and Home go back.
        view.shell->main()->onActionTap(localMusic + QStringLiteral("/all"));
        QQuickItem* list = view.find("browserList");
        QTRY_VERIFY(list->property("count").toInt() > view.sim->config().pageSize);
        QTRY_COMPARE(list->opacity(), 1.0);
        const int last = list->property("count").toInt() - 1;
        mark = view.commandMark();
        list->forceActiveFocus(Qt::TabFocusReason);
        view.key(Qt::Key_End);
        QTRY_COMPARE(focusedCard(view), last);
        QTRY_VERIFY(
            PersonView::reachProblem(view.window, view.window->activeFocusItem()).isEmpty());
        QTRY_VERIFY(
            view.commandsSince(mark).contains(QStringLiteral("menu:paging:4:%1").arg(last)));
        view.key(Qt::Key_PageUp);
        QTRY_VERIFY(focusedCard(view) < last && focusedCard(view) > 0);
        view.key(Qt::Key_Home);
        QTRY_COMPARE(focusedCard(view), 0);
        QTRY_VERIFY(
            PersonView::reachProblem(view.window, view.window->activeFocusItem()).isEmpty());
    }

    // The context-menu key (and Shift+F10) on a favourite opens its popup, as its "more" does.
    void menuKeyOpensTheCardsPopup_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("context-menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menuKeyOpensTheCardsPopup() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ClientView view;
        QVERIFY(ready(view));
        QVERIFY(tabIntoList(view));
        view.key(Qt::Key_Down);
        QCOMPARE(focusedCard(view), 1);
        const ChoralinkItemPtr favorite = view.shell->browser()->items()->itemAt(1);
        const qsizetype mark = view.commandMark();
        view.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(view.commandsSince(mark), QStringList{favorite->popupAction()});
        QTRY_VERIFY(view.shell->main()->dialogLayer()->shown());
    }

    // The pointer resting on an icon button shows its name as a tooltip after the delay.
    void iconButtonShowsItsTooltip_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("drawer (leading)") << QStringLiteral("leadingButton");
        QTest::newRow("power") << QStringLiteral("powerButton");
        QTest::newRow("favourites") << QStringLiteral("favoritesButton");
        QTest::newRow("mute") << QStringLiteral("muteButton");
        QTest::newRow("play/pause") << transportButton(PlayerFooterState::PlayPause);
    }
    void iconButtonShowsItsTooltip() {
        QFETCH(QString, button);
        ClientView view;
        QVERIFY(ready(view));
        QQuickItem* item = view.find(qPrintable(button));
        QVERIFY2(item, qPrintable(button));
        QTRY_VERIFY(item->isVisible());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(button));
        QVERIFY(!popupTexts(view.window).contains(name));

        // The pointer comes from a corner of the window (so that it moves even when an earlier
        // window left it on that spot) and rests on the button where it stands now; while the
        // bottom panel still settles into place after the start the button may slide away
        // from under it, and the pointer follows.
        const auto restsOnButton = [&] {
            if (!item->property("hovered").toBool()) {
                QTest::mouseMove(view.window, QPoint(1, 1));
                QTest::mouseMove(view.window, ClientView::centre(item));
            }
            // The name as it is by then (a room's power name follows the room's state).
            return popupTexts(view.window).contains(accessible->text(QAccessible::Name));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(restsOnButton(),
                                  qPrintable(popupTexts(view.window).join(u'|') +
                                             QStringLiteral(" lacks ") +
                                             accessible->text(QAccessible::Name)),
                                  10000);
    }
};

QTEST_MAIN(TestKeyboardFocusView)
#include "tst_keyboardfocusview.moc"
