// The main screen's controls in the real QML, offscreen, against the simulated installation:
// clicks, long presses, drags and keys as a user gives them, checked on the wire (the
// simulator's commands) or on screen.
#include "../common/viewconsole.h"
#include "clientview.h"
#include <browser/choralinkbrowseritemmodel.h>
#include <shell/qmlsetup.h>
#include <ui/scrollbarrule.h>

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>

namespace {

// The favourites marker of the active user: its user marker with "#U" turned into "#Y".
QString favoritesMarker(ClientView& view) {
    const QString action = view.model().getActiveItem(QStringLiteral("0"))->action();
    return action.mid(action.indexOf(u"#U")).replace(QStringLiteral("#U"), QStringLiteral("#Y"));
}

// The commands of a paging request for the browse window: the entry numbers, in order.
QList<int> browsePages(const QStringList& commands) {
    static const QRegularExpression paging(QStringLiteral("^menu:paging:4:(-?\\d+)$"));
    QList<int> pages;
    for (const QString& command : commands) {
        const QRegularExpressionMatch match = paging.match(command);
        if (match.hasMatch()) {
            pages << match.captured(1).toInt();
        }
    }
    return pages;
}

// The local music's long list of every title, which the simulator sends a page at a time,
// opened from the home menu and faded in; nullptr when it did not show.
QQuickItem* showLongList(ClientView& view) {
    if (!view.waitForFavorites() || !view.goHome()) {
        return nullptr;
    }
    const int local = view.rowOf(QStringLiteral("Local music"));
    if (local < 0) {
        return nullptr;
    }
    view.shell->main()->onActionTap(view.browseWindow().at(local)->action() +
                                    QStringLiteral("/all"));
    QQuickItem* list = view.find("browserList");
    const bool shown = list != nullptr && QTest::qWaitFor([&] {
                           return list->property("count").toInt() > view.sim->config().pageSize &&
                                  list->opacity() == 1.0;
                       });
    return shown ? list : nullptr;
}

QString joined(const QStringList& commands) {
    return commands.join(QLatin1Char('|'));
}

// --- Folder drops.

enum class DropOn { TypePicture, CardBody };

struct FolderDropRow {
    QString dragged; // captions of the favourites
    QString target;
    DropOn on = DropOn::CardBody;
    // The one command sent; %1 is the favourites marker.
    QString sends;
};

// --- The main frame's controls.

enum class Start { FavoritesTop, Home, PlayerExpanded };
enum class Gesture { Click, LongPress, Key, DropOnDeleteTarget };

struct ControlRow {
    Start start = Start::FavoritesTop;
    Gesture gesture = Gesture::Click;
    const char* item = nullptr; // the control's objectName
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // The commands the gesture sends, in order (read before the gesture); none when not set.
    std::function<QStringList(ClientView&)> sends;
    // What shows afterwards; for a long press, what the press shows while held.
    std::function<bool(ClientView&)> shows;
};

} // namespace

Q_DECLARE_METATYPE(FolderDropRow)
Q_DECLARE_METATYPE(ControlRow)

class TestMainScreenView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareChoralinkApplication(); }

    // The dialog layer takes every click and key meant for the page below it, and a click
    // beside the dialog closes it for good: it opens again the next time.
    void dialogLayerTakesClicksAndKeys() {
        ClientView view;
        QVERIFY(view.waitForFavorites());
        DialogLayerState* dialog = view.shell->main()->dialogLayer();
        // The layer is made the first time it is needed.
        QVERIFY(!view.find("dialogLayer"));
        QQuickItem* layer = nullptr;

        for (int round = 1; round <= 2; ++round) {
            QQuickItem* leading = view.find("leadingButton");
            QVERIFY(leading);
            view.click(leading);
            QTRY_VERIFY(view.shell->main()->drawer()->isOpen());
            // "Send Action" is in the Tools section, closed at first; the list scrolls to it.
            DrawerControl& drawer = *view.shell->main()->drawer();
            if (view.shell->main()->drawer()->state()->sections().toolsCollapsed) {
                drawer.state()->setSectionCollapsed(u"Tools", false);
            }
            QQuickItem* list = view.find("drawerList");
            QVERIFY(list);
            const int row =
                drawer.state()->rows()->rowNamed(QStringLiteral("drawerEntry-action-server"));
            QVERIFY(row >= 0);
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row),
                                      Q_ARG(int, 2 /* ListView.Contain */));
            QQuickItem* sendAction = nullptr;
            QTRY_VERIFY((sendAction = view.find("drawerEntry-action-server")) &&
                        sendAction->opacity() == 1.0 && sendAction->mapToScene({}).x() >= 0);
            view.click(sendAction);
            QTRY_VERIFY(!view.shell->main()->drawer()->isOpen());
            QTRY_VERIFY2(dialog->shown(), qPrintable(QStringLiteral("round %1").arg(round)));
            layer = view.find("dialogLayer");
            QVERIFY(layer);
            QTRY_COMPARE(layer->opacity(), 1.0);

            const ChoralinkItemPtr first = view.shell->browser()->items()->itemAt(0);
            QVERIFY(first);
            QQuickItem* card = view.card(0);
            QVERIFY(card);
            const QPoint overCard = ClientView::captionPoint(card);
            QQuickItem* dialogCard = ClientView::find(layer, "dialogCard");
            QVERIFY(dialogCard);
            QVERIFY(!dialogCard->contains(dialogCard->mapFromScene(overCard)));
            const qsizetype mark = view.commandMark();

            // Keys stop at the layer, which holds the focus: a button of the page below that
            // kept it would take Space or Return. (The dialog's text field takes them: the space
            // is typed and taken back, and Return with an empty text sends nothing.)
            QQuickItem* focused = view.window->activeFocusItem();
            QVERIFY(focused == layer || layer->isAncestorOf(focused));
            view.key(Qt::Key_Space);
            view.key(Qt::Key_Backspace);
            view.key(Qt::Key_Return);
            QVERIFY(dialog->shown());
            QVERIFY(!view.shell->main()->drawer()->isOpen());

            // A click on the dimmed page over a card closes the dialog and nothing else.
            view.clickAt(overCard);
            QTRY_VERIFY(!dialog->shown());
            QTRY_VERIFY(!layer->isVisible());
            QTRY_VERIFY(!view.shell->main()->dialogLayer()->popUpActive());
            QVERIFY(!view.shell->main()->dialogLayer()->dialogVisible());
            QVERIFY(!dialog->open());
            const QStringList sent = view.commandsSince(mark);
            QVERIFY2(!sent.contains(first->action()), qPrintable(joined(sent)));
            QVERIFY2(sent.isEmpty(), qPrintable(joined(sent)));
            QVERIFY(!view.shell->browser()->fadedOut());
        }
    }

    // The search button asks the server for its prompt; the text typed into the search field
    // goes back with the prompt's command and the filter.
    void searchSendsTheSearchCommand() {
        ClientView view;
        QVERIFY(view.waitForFavorites());
        QVERIFY(view.goHome());
        QQuickItem* searchButton = view.find("searchButton");
        QVERIFY(searchButton);
        QTRY_VERIFY(searchButton->isVisible());
        QVERIFY(view.shell->main()->search()->searchEntry());
        const QString entry = view.shell->main()->search()->searchEntry()->action();

        view.click(searchButton);
        QTRY_VERIFY(view.received(entry));
        QQuickItem* field = view.find("searchField");
        QVERIFY(field);
        QTRY_VERIFY(field->isVisible());
        QTRY_VERIFY(field->hasActiveFocus());
        QVERIFY(view.shell->main()->search()->searchItem());
        const QString prompt = view.shell->main()->search()->searchItem()->action();
        QVERIFY2(prompt.endsWith(u":search:"), qPrintable(prompt));

        view.type(QStringLiteral("light"));
        view.key(Qt::Key_Return);
        QTRY_VERIFY2(view.received(prompt + QStringLiteral("light:tracks")),
                     qPrintable(joined(view.sim->commands())));
        // The results replace the list.
        QTRY_VERIFY(view.rowOf(QStringLiteral("First Light")) >= 0);
        QQuickItem* list = view.find("browserList");
        QVERIFY(list);
        QTRY_COMPARE(list->opacity(), 1.0);
    }

    // The user menu closes on a tap beside it and forgets its request once faded, so that it
    // opens again; a choice reaches the server, the title follows and the menu stays.
    void menuClosesAndClearsItsFlags() {
        ClientView view;
        QVERIFY(view.waitForFavorites());
        MenuLayerState* menus = view.shell->main()->menus();
        QQuickItem* caption = view.find("userCaptionArea");
        QVERIFY(caption);
        view.click(caption);
        QTRY_VERIFY(menus->shown());
        QQuickItem* layer = view.find("menuLayer");
        QVERIFY(layer);
        QVERIFY(view.shell->main()->menus()->userMenuRequested());
        QTRY_COMPARE(layer->opacity(), 1.0);
        QQuickItem* entries = ClientView::find(layer, "menuEntries");
        QVERIFY(entries);
        QQuickItem* menuCard = entries->parentItem();
        const QPoint beside = menuCard->mapToScene(QPointF(menuCard->width() / 2, -40)).toPoint();
        QVERIFY(!menuCard->contains(menuCard->mapFromScene(beside)));

        const qsizetype mark = view.commandMark();
        view.clickAt(beside);
        QTRY_VERIFY(!layer->isVisible());
        QTRY_VERIFY(!view.shell->main()->menus()->userMenuRequested());
        QVERIFY(!view.shell->main()->menus()->popupMenuVisible());
        QVERIFY(!view.shell->main()->menus()->roomZoneMenuRequested());
        const QStringList besideSent = view.commandsSince(mark);
        QVERIFY2(besideSent.isEmpty(), qPrintable(joined(besideSent)));

        view.click(caption);
        QTRY_VERIFY(menus->shown());
        QTRY_COMPARE(layer->opacity(), 1.0);
        const ChoralinkItemList& users = view.model().window(QStringLiteral("0"));
        QVERIFY(users.size() > 1);
        const ChoralinkItemPtr other = users.at(1);
        QVERIFY(other->caption() != view.shell->titleBar()->userCaption());
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = ClientView::find(layer, "menuEntry1")) != nullptr);
        view.click(entry);
        QTRY_VERIFY(view.received(other->action()));
        QQuickItem* userCaption = view.find("userCaption");
        QVERIFY(userCaption);
        QTRY_COMPARE(userCaption->property("text").toString(), other->caption());
        // The menu stays open on the new active user.
        QVERIFY(view.shell->main()->menus()->shown());
        QTRY_VERIFY(ClientView::find(layer, "menuEntry1")->property("active").toBool());
    }

    // A favourite carried onto another's type picture goes into that folder, or makes a new
    // folder of the two; carried onto the card elsewhere, or refused by the picture, it moves
    // to that place.
    void folderDrops_data() {
        QTest::addColumn<FolderDropRow>("row");
        QTest::newRow("onto a folder's picture: into the folder")
            << FolderDropRow{.dragged = QStringLiteral("Wave FM"),
                             .target = QStringLiteral("Evening"),
                             .on = DropOn::TypePicture,
                             .sends = QStringLiteral("%1:menu:folder:3:move:1")};
        QTest::newRow("onto another favourite's picture: a new folder")
            << FolderDropRow{.dragged = QStringLiteral("Morning Tram"),
                             .target = QStringLiteral("First Light"),
                             .on = DropOn::TypePicture,
                             .sends = QStringLiteral("%1:menu:popup:folder:create:4:2")};
        QTest::newRow("onto a card beside its picture: reordered")
            << FolderDropRow{.dragged = QStringLiteral("Wave FM"),
                             .target = QStringLiteral("Morning Tram"),
                             .on = DropOn::CardBody,
                             .sends = QStringLiteral("%1:menu:drag:1:4")};
        QTest::newRow("a folder onto a picture: refused there, reordered")
            << FolderDropRow{.dragged = QStringLiteral("Evening"),
                             .target = QStringLiteral("First Light"),
                             .on = DropOn::TypePicture,
                             .sends = QStringLiteral("%1:menu:drag:3:2")};
    }
    void folderDrops() {
        QFETCH(FolderDropRow, row);
        ClientView view;
        QVERIFY(view.waitForFavorites());
        ChoralinkBrowserState* browser = view.shell->browser();
        const int from = view.rowOf(row.dragged);
        const int to = view.rowOf(row.target);
        QVERIFY(from >= 0);
        QVERIFY(to >= 0);
        QQuickItem* carried = view.card(from);
        QVERIFY(carried);
        QQuickItem* target =
            row.on == DropOn::TypePicture ? view.inCard(to, "folderDropArea") : view.card(to);
        QVERIFY(target);
        const QPoint aim = row.on == DropOn::TypePicture ? ClientView::centre(target)
                                                         : ClientView::captionPoint(target);
        const QString expected = row.sends.arg(favoritesMarker(view));

        const qsizetype mark = view.commandMark();
        const QPoint pressAt = ClientView::captionPoint(carried);
        view.press(pressAt);
        QTRY_COMPARE(browser->draggedRow(), from);
        const QPoint dropAt = view.carry(carried, pressAt, aim);
        view.release(dropAt);
        QTRY_VERIFY(!browser->dragging());
        QTRY_VERIFY2(view.received(expected), qPrintable(joined(view.commandsSince(mark))));
        const QStringList sent = view.commandsSince(mark);
        QVERIFY2(sent == QStringList{expected}, qPrintable(joined(sent)));
    }

    // The start screen's setup button opens the speaker setup; back closes it and leaves
    // nothing behind that would hold the next back press.
    void setupButtonOpensSpeakerSetupAndBackLeavesIt() {
        ClientView view(
            {.sim = SimConfig::forTests(), .serverReachable = false, .bleSupported = true});
        NavigationState* navigation = view.shell->navigation();
        MainNavigation* rules = view.shell->main()->navigation();
        QTRY_VERIFY_WITH_TIMEOUT(view.shell->splash()->setupButtonVisible(), 10000);
        QQuickItem* errorPanel = view.find("errorPanel");
        QVERIFY(errorPanel);
        QTRY_VERIFY(errorPanel->isVisible());

        for (int round = 1; round <= 2; ++round) {
            QQuickItem* button = nullptr;
            QTRY_VERIFY((button = view.find("setupRoundButton")) != nullptr);
            QTRY_VERIFY(button->isVisible());
            view.click(button);
            QTRY_COMPARE(navigation->top(), NavigationState::Screen::SpeakerSetup);
            QVERIFY(view.shell->main()->navigation()->bleConnectActive());
            QQuickItem* host = nullptr;
            QTRY_VERIFY((host = view.find("navigationHost")) != nullptr);
            QQuickItem* page = nullptr;
            QTRY_VERIFY((page = view.find("speakerSetupPage")) != nullptr);
            QTRY_COMPARE(host->property("currentItem").value<QQuickItem*>(), page);
            QTRY_VERIFY(!host->property("busy").toBool());

            view.key(Qt::Key_Escape);
            QTRY_COMPARE(navigation->depth(), 1);
            QCOMPARE(navigation->top(), NavigationState::Screen::Main);
            QVERIFY(!view.shell->main()->navigation()->bleConnectActive());
            QTRY_VERIFY(view.find("speakerSetupPage") == nullptr);
            QVERIFY(rules->backRule() != MainNavigation::BackRule::CollapseOrClose);

            // A further back press is not held by the closed screen: without a connection it
            // would ask to quit, which the desktop leaves to the window's close button.
            view.key(Qt::Key_Escape);
            QCOMPARE(rules->backRule(), MainNavigation::BackRule::AskToQuit);
            QCOMPARE(navigation->depth(), 1);
            QVERIFY(!view.shell->main()->navigation()->shouldQuit());
            QVERIFY(view.terminator.exits.isEmpty());
        }
    }

    // A long browse list pulled past its end (or its top) and let go overshoots and bounces;
    // the pages asked for stay within the list and do not run backwards.
    void pagingStaysWithinTheList_data() {
        QTest::addColumn<bool>("foot");
        QTest::addColumn<int>("steps");
        QTest::newRow("foot, dragged") << true << 40;
        QTest::newRow("foot, flicked") << true << 5;
        QTest::newRow("top, dragged") << false << 40;
        QTest::newRow("top, flicked") << false << 5;
    }
    void pagingStaysWithinTheList() {
        QFETCH(bool, foot);
        QFETCH(int, steps);
        ClientView view;
        QQuickItem* list = showLongList(view);
        QVERIFY(list);
        const int size = list->property("count").toInt();
        QCOMPARE(size, int(view.browseWindow().size()));

        // Scrolled to the end (or the top), margins included, as a long scroll leaves it.
        const auto number = [list](const char* name) {
            return list->property(name).toDouble();
        };
        list->setProperty("contentY", foot ? number("originY") + number("contentHeight") +
                                                 number("bottomMargin") - number("height")
                                           : number("originY") - number("topMargin"));
        QTRY_VERIFY(list->property(foot ? "atYEnd" : "atYBeginning").toBool());
        const qsizetype mark = view.commandMark();

        double overshoot = 0;
        const auto watch = [&] {
            const double now = list->property("verticalOvershoot").toDouble();
            overshoot = foot ? std::max(overshoot, now) : std::min(overshoot, now);
        };
        const QPoint start = ClientView::centre(list);
        const QPoint end = start + QPoint(0, foot ? -400 : 400);
        view.press(start);
        view.moveMouse(start, end, steps, watch);
        view.release(end);
        QTRY_VERIFY((watch(), !list->property("moving").toBool()));
        QVERIFY2(foot ? overshoot > 0 : overshoot < 0, qPrintable(QString::number(overshoot)));
        QTRY_VERIFY(list->property(foot ? "atYEnd" : "atYBeginning").toBool());

        const QStringList sent = view.commandsSince(mark);
        const QList<int> pages = browsePages(sent);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages.at(i) >= 0 && pages.at(i) < size, qPrintable(joined(sent)));
            if (i > 0) {
                QVERIFY2(foot ? pages.at(i) >= pages.at(i - 1) : pages.at(i) <= pages.at(i - 1),
                         qPrintable(joined(sent)));
            }
        }
    }

    // A long list has a scroll bar: with a pointer it stands beside the cards, where a person
    // can grab it, and dragging it scrolls the list (the server asked for the page reached);
    // on a touch screen it is a thin line that shows only while the list moves.
    void longListScrollBar_data() {
        QTest::addColumn<bool>("pointer");
        QTest::newRow("desktop, with a pointer") << true;
        QTest::newRow("touch screen") << false;
    }
    void longListScrollBar() {
        QFETCH(bool, pointer);
        ScrollBarRule::setSystemPointer(pointer);
        const auto restore = qScopeGuard([] { ScrollBarRule::setSystemPointer(true); });
        ClientView view;
        QQuickItem* list = showLongList(view);
        QVERIFY(list);
        QQuickItem* bar = view.find("listScrollBar");
        QVERIFY(bar);
        QQuickItem* handle = bar->property("contentItem").value<QQuickItem*>();
        QVERIFY(handle);

        if (!pointer) {
            QVERIFY(bar->width() <= 3); // a thin line
            QVERIFY(!bar->property("interactive").toBool());
            QTRY_COMPARE(handle->opacity(), 0.0);
            // A flick shows it while the list moves.
            const QPoint from = ClientView::centre(list);
            view.press(from);
            view.moveMouse(from, from - QPoint(0, 300), 6);
            QTRY_VERIFY(handle->opacity() > 0);
            view.release(from - QPoint(0, 300));
            return;
        }
        QVERIFY(bar->width() >= 8); // wide enough to grab
        QTRY_COMPARE(handle->opacity(), 1.0);
        QVERIFY2(PersonView::reachProblem(view.window, bar).isEmpty(),
                 qPrintable(PersonView::reachProblem(view.window, bar)));
        // The bar lies beside the cards, not over them.
        const QRectF barRect = bar->mapRectToScene(bar->boundingRect());
        const QRectF listRect = list->mapRectToScene(list->boundingRect());
        QVERIFY(barRect.left() >= listRect.right() - 0.5);

        const qsizetype mark = view.commandMark();
        const QPoint grab = ClientView::centre(handle);
        const QPoint to(grab.x(), int(barRect.bottom()) - 2);
        view.press(grab);
        view.moveMouse(grab, to, 8);
        view.release(to);
        QTRY_VERIFY(list->property("atYEnd").toBool());
        const QList<int> pages = browsePages(view.commandsSince(mark));
        QVERIFY(!pages.isEmpty());
        QVERIFY2(pages.last() > view.sim->config().pageSize,
                 qPrintable(QString::number(pages.last())));
    }

    // A card's "more" button without a popup to open takes its tap and does nothing; with
    // one it opens the entry's popup.
    void inactiveMoreButtonDoesNothing() {
        ClientView view;
        QVERIFY(view.waitForFavorites());
        ChoralinkBrowserItemModel* items = view.shell->browser()->items();

        // Every favourite has a popup: its button opens it.
        const ChoralinkItemPtr favorite = items->itemAt(0);
        QVERIFY(favorite->popupAction().contains(u":popup"));
        QQuickItem* activeMore = view.inCard(0, "moreButton");
        QVERIFY(activeMore);
        view.click(activeMore);
        QTRY_VERIFY(view.received(favorite->popupAction()));
        QTRY_VERIFY(view.shell->main()->dialogLayer()->shown());
        QQuickItem* layer = view.find("dialogLayer");
        QVERIFY(layer);
        QTRY_COMPARE(layer->opacity(), 1.0);
        view.key(Qt::Key_Escape);
        QTRY_VERIFY(!view.shell->main()->dialogLayer()->popUpActive());

        // The home menu's sources have none.
        QVERIFY(view.goHome());
        int row = -1;
        for (int r = 0; r < items->rowCount() && row < 0; ++r) {
            const QModelIndex index = items->index(r);
            if (!items->data(index, ChoralinkBrowserItemModel::MoreActiveRole).toBool() &&
                items->data(index, ChoralinkBrowserItemModel::TapEnabledRole).toBool()) {
                row = r;
            }
        }
        QVERIFY2(row >= 0, "the home menu has an entry without a popup");
        const ChoralinkItemPtr source = items->itemAt(row);
        QVERIFY(!source->popupAction().contains(u":popup"));
        QQuickItem* more = view.inCard(row, "moreButton");
        QVERIFY(more);
        QVERIFY(more->isVisible());

        // Not drawn, but its place can be pressed all the same.
        const qsizetype mark = view.commandMark();
        view.clickAt(ClientView::centre(more));
        const QStringList sent = view.commandsSince(mark);
        QVERIFY2(sent.isEmpty(), qPrintable(joined(sent)));
        QVERIFY(!view.shell->browser()->fadedOut());
        QVERIFY(!view.shell->main()->dialogLayer()->popUpRequested());
        QCOMPARE(view.shell->main()->navigation()->path(), QStringLiteral("Home"));
    }

    // A long press on the user caption opens the drawer with the users open and the rooms and
    // zones closed; on the room caption the other way round. Neither opens the menu.
    void longPressOnCaptionsPresetsTheDrawer() {
        ClientView view;
        QVERIFY(view.waitForFavorites());
        MenuLayerState* menus = view.shell->main()->menus();
        struct Press {
            const char* area;
            bool usersOpen;
            bool roomsAndZonesOpen;
        };
        // Back and forth, so that each press is seen closing what the other opened.
        const Press presses[] = {{"userCaptionArea", true, false},
                                 {"roomCaptionArea", false, true},
                                 {"userCaptionArea", true, false}};
        for (const Press& press : presses) {
            QQuickItem* area = view.find(press.area);
            QVERIFY(area);
            const QPoint at = ClientView::centre(area);
            view.press(at);
            QTRY_VERIFY(view.shell->main()->drawer()->isOpen());
            view.release(at);
            QCOMPARE(view.shell->main()->drawer()->state()->sections().usersCollapsed,
                     !press.usersOpen);
            QCOMPARE(view.shell->main()->drawer()->state()->sections().roomsCollapsed,
                     !press.roomsAndZonesOpen);
            QCOMPARE(view.shell->main()->drawer()->state()->sections().zonesCollapsed,
                     !press.roomsAndZonesOpen);
            QVERIFY(!menus->shown());
            QVERIFY(!view.shell->main()->menus()->popupMenuVisible());

            view.key(Qt::Key_Escape);
            QTRY_VERIFY(!view.shell->main()->drawer()->isOpen());
        }
    }

    // While a favourite is carried the delete target shows; leaving it is written to the
    // console, dropping on it deletes the favourite.
    void dragToDelete() {
        ViewConsole console("choralink.browser");
        ClientView view;
        QVERIFY(view.waitForFavorites());
        ChoralinkBrowserState* browser = view.shell->browser();
        QQuickItem* trash = view.find("deleteTarget");
        QVERIFY(trash);
        QVERIFY(!trash->isVisible());
        const ChoralinkItemPtr favorite = browser->items()->itemAt(0);
        QQuickItem* carried = view.card(0);
        QVERIFY(carried);
        const QString expected = favorite->dragAction() + QStringLiteral("delete");

        const qsizetype mark = view.commandMark();
        const QPoint pressAt = ClientView::captionPoint(carried);
        view.press(pressAt);
        QTRY_VERIFY(browser->dragging());
        QTRY_VERIFY(trash->isVisible());
        const QPoint onTrash = view.carry(carried, pressAt, ClientView::centre(trash));
        QVERIFY(!console.contains(QStringLiteral("onLeaveDragTarget")));

        const QPoint aside = onTrash - QPoint(0, 120);
        view.moveMouse(onTrash, aside);
        QTRY_VERIFY(console.contains(QStringLiteral("onLeaveDragTarget")));
        QVERIFY(!view.received(expected));

        view.moveMouse(aside, onTrash);
        view.release(onTrash);
        QTRY_VERIFY(view.received(expected));
        const QStringList sent = view.commandsSince(mark);
        QVERIFY2(sent == QStringList{expected}, qPrintable(joined(sent)));
        QVERIFY(console.contains(expected));
        QTRY_VERIFY(!trash->isVisible());
        QTRY_VERIFY(view.rowOf(favorite->caption()) < 0);
    }

    // The user caption is cut at a third and a bit of the window's width, and narrower while
    // the search button stands beside it.
    void captionWidthRule() {
        ClientView view;
        QVERIFY(view.waitForFavorites());
        QQuickItem* caption = view.find("userCaption");
        QQuickItem* room = view.find("roomCaption");
        QQuickItem* search = view.find("searchButton");
        QVERIFY(caption && room && search);
        const auto cutAt = [&view, caption](double divisor) {
            return qAbs(caption->width() - view.window->width() / divisor) < 0.5;
        };

        // The favourites do not show the search button, although the server offers a search:
        // the room's name has the wider room, and is shown whole.
        QVERIFY(view.shell->main()->search()->searchEntry());
        QVERIFY(!search->isVisible());
        QTRY_VERIFY(cutAt(3.6));
        QCOMPARE(room->property("text").toString(), QStringLiteral("Living Room"));
        QVERIFY(!room->property("truncated").toBool());

        QVERIFY(view.goHome());
        QVERIFY(view.shell->main()->search()->searchEntry());
        QTRY_VERIFY(search->isVisible());
        QTRY_VERIFY(cutAt(4.5));
        // The captions leave the search button its place.
        QVERIFY(room->mapToScene(QPointF(room->width(), 0)).x() <= search->mapToScene({}).x());

        const int local = view.rowOf(QStringLiteral("Local music"));
        QVERIFY(local >= 0);
        QQuickItem* card = view.card(local);
        QVERIFY(card);
        view.clickAt(ClientView::captionPoint(card));
        QTRY_COMPARE(view.shell->main()->navigation()->path(), QStringLiteral("Local music"));
        QTRY_VERIFY(!view.shell->main()->search()->searchEntry());
        QTRY_VERIFY(cutAt(3.6));

        // A long name is cut there, with an ellipsis.
        const QString action = view.model().getActiveItem(QStringLiteral("0"))->action();
        const QString longName = QStringLiteral("Annabelle Maximiliane from the third floor");
        view.model().sendAction(action.mid(action.indexOf(u"#U")) +
                                QStringLiteral(":entry:alias:set:") + longName);
        QTRY_COMPARE(caption->property("text").toString(), longName);
        QTRY_VERIFY(caption->property("truncated").toBool());
        QVERIFY(cutAt(3.6));

        view.window->setWidth(640);
        QTRY_COMPARE(view.window->width(), 640);
        QTRY_VERIFY(cutAt(3.6));
    }

    // Escape goes one menu level back on the server; Ctrl+Q ends the program.
    void escapeGoesBackAndCtrlQEnds() {
        ClientView view;
        QVERIFY(view.waitForFavorites());
        QVERIFY(view.goHome());
        const int local = view.rowOf(QStringLiteral("Local music"));
        QVERIFY(local >= 0);
        QQuickItem* card = view.card(local);
        QVERIFY(card);
        view.clickAt(ClientView::captionPoint(card));
        QTRY_COMPARE(view.shell->main()->navigation()->path(), QStringLiteral("Local music"));
        QQuickItem* list = view.find("browserList");
        QVERIFY(list);
        QTRY_COMPARE(list->opacity(), 1.0);

        const qsizetype mark = view.commandMark();
        view.key(Qt::Key_Escape);
        QTRY_COMPARE(view.shell->main()->navigation()->path(), QStringLiteral("Home"));
        const QStringList sent = view.commandsSince(mark);
        QVERIFY2(sent == QStringList{QStringLiteral("menu:back")}, qPrintable(joined(sent)));

        QVERIFY(view.terminator.exits.isEmpty());
        view.key(Qt::Key_Q, Qt::ControlModifier);
        QTRY_COMPARE(view.terminator.exits, QList<int>{0});
    }

    // A streaming service answers with its login dialog instead of a page. Once the dialog is
    // closed the list that faded out for the page comes back: by itself when closed with
    // Escape or the Back key, with the server's home menu when closed beside it.
    void listFadesBackInAfterDialogInsteadOfPage_data() {
        QTest::addColumn<int>("closeBy");
        QTest::addColumn<bool>("goesHome");
        QTest::newRow("Escape") << 0 << false;
        QTest::newRow("tap beside") << 1 << true;
        QTest::newRow("Back key") << 2 << false;
    }
    void listFadesBackInAfterDialogInsteadOfPage() {
        QFETCH(int, closeBy);
        QFETCH(bool, goesHome);
        ClientView view;
        QVERIFY(view.waitForFavorites());
        QVERIFY(view.goHome());
        DialogLayerState* dialog = view.shell->main()->dialogLayer();
        QQuickItem* list = view.find("browserList");
        QVERIFY(list);
        const int service = view.rowOf(QStringLiteral("Tidal"));
        QVERIFY(service >= 0);
        QQuickItem* card = view.card(service);
        QVERIFY(card);

        view.clickAt(ClientView::captionPoint(card));
        QTRY_VERIFY(dialog->shown());
        QTRY_COMPARE(list->opacity(), 0.0);
        QVERIFY(view.shell->browser()->fadedOut());
        QQuickItem* layer = view.find("dialogLayer");
        QVERIFY(layer);
        QTRY_COMPARE(layer->opacity(), 1.0);

        const qsizetype mark = view.commandMark();
        switch (closeBy) {
        case 0:
            view.key(Qt::Key_Escape);
            break;
        case 1: {
            QQuickItem* dialogCard = ClientView::find(layer, "dialogCard");
            QVERIFY(dialogCard);
            view.clickAt(dialogCard->mapToScene(QPointF(20, -40)).toPoint());
            break;
        }
        default:
            view.key(Qt::Key_Back);
            break;
        }
        QTRY_VERIFY(!dialog->shown());
        QTRY_VERIFY(!view.shell->main()->dialogLayer()->popUpActive());
        QTRY_COMPARE(list->opacity(), 1.0);
        QVERIFY(!view.shell->browser()->fadedOut());
        QVERIFY(view.rowOf(QStringLiteral("Tidal")) >= 0);
        const QStringList sent = view.commandsSince(mark);
        QVERIFY2(sent.contains(QStringLiteral("menu:home")) == goesHome, qPrintable(joined(sent)));
    }

    // A dialog closed before a frame drew it runs no fade; its end is reported all the same,
    // after the change that hid it rather than inside it, so the layer's binding does not
    // see itself change while it is updated.
    void dialogClosedBeforeItWasDrawn() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        ClientView view;
        QVERIFY(view.waitForFavorites());
        DialogLayerState* dialog = view.shell->main()->dialogLayer();

        view.shell->main()->onDrawerItemTap(view.shell->main()->drawer()->sendActionId());
        QVERIFY(dialog->shown());
        QQuickItem* layer = view.find("dialogLayer");
        QVERIFY(layer);
        QCOMPARE(layer->opacity(), 0.0);
        view.key(Qt::Key_Escape);
        QVERIFY(!dialog->shown());
        QTRY_VERIFY(!view.shell->main()->dialogLayer()->popUpActive());
        QVERIFY(!layer->isVisible());

        view.shell->main()->onDrawerItemTap(view.shell->main()->drawer()->sendActionId());
        QTRY_COMPARE(layer->opacity(), 1.0);
        QVERIFY(dialog->shown());
    }

    // Every button, key and drop target of the main frame, pressed in the real window.
    // A row leaves out what it does not need (GCC 12 warns about members left out of designated
    // initialisers even though they take their defaults; later versions do not).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    void mainFrameControls_data() {
        QTest::addColumn<ControlRow>("row");
        const auto none = [](ClientView&) {
            return QStringList{};
        };
        const auto toFavorites = [](ClientView& v) {
            const QString y = favoritesMarker(v);
            return QStringList{QStringLiteral("menu:browse:") + y,
                               y + QStringLiteral(":menu:browse")};
        };
        const auto atFavoritesTop = [](ClientView& v) {
            return v.shell->titleBar()->atFavoritesTop();
        };
        const auto drawerOpen = [](ClientView& v) {
            return v.shell->main()->drawer()->isOpen();
        };

        QTest::newRow("leading button at the favourites top: drawer")
            << ControlRow{.item = "leadingButton", .sends = none, .shows = drawerOpen};
        QTest::newRow("leading button at home: back to the favourites")
            << ControlRow{.start = Start::Home,
                          .item = "leadingButton",
                          .sends = toFavorites,
                          .shows = atFavoritesTop};
        QTest::newRow("favourites button at their top: home") << ControlRow{
            .item = "favoritesButton",
            .sends = [](ClientView&) { return QStringList{QStringLiteral("menu:home")}; },
            .shows =
                [](ClientView& v) {
                    return v.shell->main()->navigation()->path() == QLatin1String("Home");
                }};
        QTest::newRow("favourites button at home: the favourites")
            << ControlRow{.start = Start::Home,
                          .item = "favoritesButton",
                          .sends =
                              [](ClientView& v) {
                                  const QString y = favoritesMarker(v);
                                  return QStringList{y + QStringLiteral(":menu:browse"),
                                                     QStringLiteral("menu:browse:") + y};
                              },
                          .shows = atFavoritesTop};
        QTest::newRow("search button: the server's prompt") << ControlRow{
            .start = Start::Home,
            .item = "searchButton",
            .sends =
                [](ClientView& v) {
                    return QStringList{v.shell->main()->search()->searchEntry()->action()};
                },
            .shows =
                [](ClientView& v) {
                    QQuickItem* field = v.find("searchField");
                    return field != nullptr && field->isVisible();
                }};
        QTest::newRow("user caption: the users menu")
            << ControlRow{.item = "userCaptionArea", .sends = none, .shows = [](ClientView& v) {
                              MenuLayerState* menus = v.shell->main()->menus();
                              return menus->shown() && menus->usersMenu();
                          }};
        QTest::newRow("room caption: the rooms menu")
            << ControlRow{.item = "roomCaptionArea", .sends = none, .shows = [](ClientView& v) {
                              MenuLayerState* menus = v.shell->main()->menus();
                              return menus->shown() && !menus->usersMenu() &&
                                     menus->window() == QLatin1String("1");
                          }};
        QTest::newRow("user caption held: the drawer, users open")
            << ControlRow{.gesture = Gesture::LongPress,
                          .item = "userCaptionArea",
                          .sends = none,
                          .shows = [](ClientView& v) {
                              return v.shell->main()->drawer()->isOpen() &&
                                     !v.shell->main()->drawer()->state()->sections().usersCollapsed;
                          }};
        QTest::newRow("room caption held: the drawer, rooms and zones open") << ControlRow{
            .gesture = Gesture::LongPress,
            .item = "roomCaptionArea",
            .sends = none,
            .shows = [](ClientView& v) {
                return v.shell->main()->drawer()->isOpen() &&
                       !v.shell->main()->drawer()->state()->sections().roomsCollapsed &&
                       !v.shell->main()->drawer()->state()->sections().zonesCollapsed;
            }};
        const char* const controls[] = {"control0", "control1", "control2", "control3", "control4"};
        const char* const suffixes[] = {"pause", "next", "previous", "shuffle", "repeat"};
        for (int c = 0; c < 5; ++c) {
            const QString suffix = QLatin1StringView(suffixes[c]);
            QTest::addRow("transport control %d: %s", c, suffixes[c])
                << ControlRow{.item = controls[c],
                              .sends =
                                  [suffix](ClientView& v) {
                                      return QStringList{v.model().player()->action() + suffix};
                                  },
                              .shows = {}};
        }
        QTest::newRow("player panel: the player expands")
            << ControlRow{.item = "playerPanelArea", .sends = none, .shows = [](ClientView& v) {
                              QQuickItem* panel = v.find("bottomPanel");
                              return v.shell->main()->playerBar()->expanded() && panel != nullptr &&
                                     panel->height() > v.window->height() / 2;
                          }};
        QTest::newRow("player panel of the expanded player: it collapses")
            << ControlRow{.start = Start::PlayerExpanded,
                          .item = "playerPanelArea",
                          .sends = none,
                          .shows = [](ClientView& v) {
                              return !v.shell->main()->playerBar()->expanded();
                          }};
        QTest::newRow("playlist button: the queue as a list") << ControlRow{
            .start = Start::PlayerExpanded,
            .item = "playlistButton",
            .sends =
                [](ClientView& v) { return QStringList{v.model().getPlayListButton()->action()}; },
            .shows = {}};
        QTest::newRow("Escape at the favourites top: nothing on the desktop")
            << ControlRow{.gesture = Gesture::Key,
                          .key = Qt::Key_Escape,
                          .sends = none,
                          .shows = [](ClientView& v) {
                              return v.shell->titleBar()->atFavoritesTop() &&
                                     !v.shell->main()->navigation()->shouldQuit() &&
                                     v.terminator.exits.isEmpty();
                          }};
        QTest::newRow("Escape at home: the favourites") << ControlRow{.start = Start::Home,
                                                                      .gesture = Gesture::Key,
                                                                      .key = Qt::Key_Escape,
                                                                      .sends = toFavorites,
                                                                      .shows = atFavoritesTop};
        QTest::newRow("Escape with the player expanded: it collapses")
            << ControlRow{.start = Start::PlayerExpanded,
                          .gesture = Gesture::Key,
                          .key = Qt::Key_Escape,
                          .sends = none,
                          .shows = [](ClientView& v) {
                              return !v.shell->main()->playerBar()->expanded();
                          }};
        QTest::newRow("Ctrl+Q: the program ends")
            << ControlRow{.gesture = Gesture::Key,
                          .key = Qt::Key_Q,
                          .modifiers = Qt::ControlModifier,
                          .sends = none,
                          .shows = [](ClientView& v) {
                              return v.terminator.exits == QList<int>{0};
                          }};
        QTest::newRow("a favourite dropped on the delete target: deleted") << ControlRow{
            .gesture = Gesture::DropOnDeleteTarget,
            .item = "deleteTarget",
            .sends =
                [](ClientView& v) {
                    return QStringList{v.shell->browser()->items()->itemAt(0)->dragAction() +
                                       QStringLiteral("delete")};
                },
            .shows =
                [](ClientView& v) {
                    return !v.shell->browser()->dragging();
                }};
    }
#pragma GCC diagnostic pop
    void mainFrameControls() {
        QFETCH(ControlRow, row);
        ClientView view;
        QVERIFY(view.waitForFavorites());
        switch (row.start) {
        case Start::FavoritesTop:
            break;
        case Start::Home:
            QVERIFY(view.goHome());
            break;
        case Start::PlayerExpanded: {
            view.shell->main()->player()->onPlayerTap();
            QQuickItem* panel = view.find("bottomPanel");
            QVERIFY(panel);
            QTRY_COMPARE(panel->height(), panel->property("expandedHeight").toDouble());
            break;
        }
        }
        const QStringList expected = row.sends ? row.sends(view) : QStringList{};
        const qsizetype mark = view.commandMark();

        QQuickItem* item = nullptr;
        if (row.gesture != Gesture::Key) {
            QVERIFY(row.item);
            item = view.find(row.item);
            QVERIFY2(item, row.item);
        }
        switch (row.gesture) {
        case Gesture::Click:
            QTRY_VERIFY(item->isVisible());
            QVERIFY(item->isEnabled());
            view.click(item);
            break;
        case Gesture::LongPress: {
            const QPoint at = ClientView::centre(item);
            view.press(at);
            QTRY_VERIFY(row.shows(view));
            view.release(at);
            break;
        }
        case Gesture::Key:
            view.key(row.key, row.modifiers);
            break;
        case Gesture::DropOnDeleteTarget: {
            QQuickItem* carried = view.card(0);
            QVERIFY(carried);
            const QPoint pressAt = ClientView::captionPoint(carried);
            view.press(pressAt);
            QTRY_VERIFY(view.shell->browser()->dragging());
            QTRY_VERIFY(item->isVisible());
            view.release(view.carry(carried, pressAt, ClientView::centre(item)));
            break;
        }
        }
        if (row.shows) {
            QTRY_VERIFY(row.shows(view));
        }
        const QStringList sent = view.commandsSince(mark);
        QVERIFY2(sent == expected,
                 qPrintable(joined(sent) + QStringLiteral(" instead of ") + joined(expected)));
    }
};

QTEST_MAIN(TestMainScreenView)
#include "tst_mainscreenview.moc"
