// The drawer and the user, room and zone menu in the real window, offscreen, against the
// simulated installation over loopback: every control pressed, every key, every drop target,
// each checked on the wire (the commands the simulator received) or on screen.
#include "../common/consolelog.h"
#include "personview.h"
#include "simulator.h"
#include <core/choralinkpreferences.h>
#include <core/urllauncher.h>
#include <shell/clientwindow.h>
#include <shell/qmlsetup.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Rooms of the drawer scenario, by their markers.
const QString kLiving = QStringLiteral("#Rb827eb0a0001f");
const QString kKitchen = QStringLiteral("#Rb827eb0a0002f");
const QString kBedroom = QStringLiteral("#Rb827eb0a0003f");

struct RecordingUrls : UrlLauncher {
    QList<QUrl> opened;
    void openUrl(const QUrl& url, std::function<void()> done) override {
        opened << url;
        done();
    }
};

// The client's window against the simulator playing the drawer scenario.
struct View {
    QTemporaryDir dir;
    std::unique_ptr<Simulator> sim;
    RecordingUrls urls;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;

    explicit View(bool devicesWindow = true, bool usersOffline = false) {
        SimConfig config = SimConfig::forTests();
        config.scenarioPath = QStringLiteral(":/choralink-sim/scenario/drawer.json");
        config.devicesWindow = devicesWindow;
        config.usersOffline = usersOffline;
        config.timings.rebootMs = 400;
        config.timings.busyMs = 400;
        sim = std::make_unique<Simulator>(config);
        QString error;
        if (!sim->start(&error)) {
            qFatal("simulator: %s", qPrintable(error));
        }
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        {
            ChoralinkPreferences store(prefs);
            store.setServerIp(QStringLiteral("127.0.0.1"));
            store.setAutoIpLookup(false);
        }
        MainWidgetState::Options options;
        options.endpoints.menuServerPort = sim->menuPort();
        options.endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
        options.timings.reconnect = Timings::Ms(20);
        options.timings.connectionChangeDelay = Timings::Ms(20);
        options.drawerTimings.slide = DrawerTimings::Ms(40);
        options.drawerTimings.section = DrawerTimings::Ms(40);
        options.drawerTimings.longPress = DrawerTimings::Ms(300);
        options.drawerTimings.menuResize = DrawerTimings::Ms(40);
        options.drawerTimings.prepare = DrawerTimings::Ms(100);
        options.urlLauncher = &urls;
        options.bleSupported = true;
        client = std::make_unique<ClientWindow>(prefs, options);
        shell = &client->shell();
        if (client->load()) {
            window = client->window();
        }
        client->start();
    }

    ChoralinkAppModel& model() { return *shell->model(); }
    ChoralinkDrawerState& drawer() { return *shell->main()->drawer()->state(); }
    ChoralinkPopupMenuState& menu() { return *shell->main()->menus()->menu(); }

    // Connected, the main frame shown, and the users and rooms arrived.
    bool ready() {
        return QTest::qWaitFor(
            [this] {
                return model().mainScreenVisible() && find("titleBar") &&
                       !model().window(QStringLiteral("1")).isEmpty() &&
                       shell->titleBar()->atFavoritesTop();
            },
            15000);
    }

    // A shown item with this object name (rows that are fading out are passed over).
    QQuickItem* find(const QString& name) const {
        return window ? findIn(window->contentItem(), name) : nullptr;
    }
    static QQuickItem* findIn(QQuickItem* item, const QString& name) {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == name && child->isVisible() && child->opacity() > 0.5) {
                return child;
            }
            if (QQuickItem* found = findIn(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // A property of a shown item, or nothing while it is not shown.
    QVariant propertyOf(const QString& name, const char* property) const {
        QQuickItem* item = find(name);
        return item ? item->property(property) : QVariant();
    }
    // A child of a row (its buttons).
    static QQuickItem* child(QQuickItem* row, const QString& name) {
        return row ? findIn(row, name) : nullptr;
    }

    QPoint centre(QQuickItem* item) const {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(QQuickItem* item, std::source_location where = std::source_location::current()) {
        PersonView::click(window, item, {-1, -1}, where);
    }
    void key(Qt::Key key) { QTest::keyClick(window, key); }

    bool drawerShown() {
        QQuickItem* panel = find(QStringLiteral("drawerPanel"));
        return panel && panel->x() == 0;
    }
    bool drawerGone() {
        return !shell->main()->drawer()->isOpen() && !find(QStringLiteral("drawerPanel"));
    }
    // The simulator drops the link; the client shows the start screen, connects again and
    // shows the main screen once more.
    bool loseLinkAndComeBack() {
        ConsoleLog log;
        sim->closeConnections();
        return QTest::qWaitFor(
                   [&] {
                       return log.lines("choralink.mainwidget")
                           .contains(QStringLiteral("Connected state changed in widget: false"));
                   },
                   5000) &&
               ready() && find(QStringLiteral("leadingButton"));
    }
    bool openDrawer() {
        QQuickItem* leading = find(QStringLiteral("leadingButton"));
        if (!leading) {
            return false;
        }
        click(leading);
        return QTest::qWaitFor([this] { return drawerShown(); }, 5000);
    }
    // A row of the drawer, scrolled into view, if it is shown now (for checks that are retried).
    QQuickItem* rowNow(const QString& name) {
        QQuickItem* list = find(QStringLiteral("drawerList"));
        const int index = drawer().rows()->rowNamed(name);
        if (!list || index < 0) {
            return nullptr;
        }
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, 2 /* ListView.Contain */));
        return find(name);
    }
    // The same, waiting for a row that is still fading in.
    QQuickItem* row(const QString& name) {
        QQuickItem* item = nullptr;
        if (!QTest::qWaitFor([&] { return (item = rowNow(name)) != nullptr; }, 3000)) {
            return nullptr;
        }
        return item;
    }
    // Presses the row (or one of its buttons) with the mouse.
    bool press(const QString& rowName, const QString& control) {
        QQuickItem* r = row(rowName);
        QQuickItem* target =
            control.isEmpty() ? child(r, QStringLiteral("rowArea")) : child(r, control);
        if (!target) {
            return false;
        }
        click(target);
        return true;
    }

    bool received(const QString& command) const { return sim->commands().contains(command); }

    // Long press on `from`, then carries it in small steps onto `to` and lets go.
    bool dragOnto(QQuickItem* from, QQuickItem* to, const std::function<bool()>& lifted) {
        const QPoint start = centre(from);
        const QPoint end = centre(to);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        if (!QTest::qWaitFor(lifted, 3000)) {
            QTest::mouseRelease(window, Qt::LeftButton, {}, start);
            return false;
        }
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(window, start + (end - start) * i / steps);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        return true;
    }
};

QQuickItem* childOf(QQuickItem* item, const char* name) {
    return View::child(item, QString::fromLatin1(name));
}

// One control of the drawer and its effect.
struct DrawerControlCase {
    bool devicesWindow = true;
    // Sections to open first (through the model, as the title bar's presets do).
    std::function<void(View&)> prepare;
    // The row and the control pressed; an empty control is the row itself.
    QString row;
    QString control;
    // Keys pressed instead, after the drawer opened.
    QList<Qt::Key> keys;
    // The effect: a command on the wire, or a check of the screen.
    QString command;
    std::function<bool(View&)> shown;
    // A later state of the screen, after `shown`.
    std::function<bool(View&)> then;
};

void openRooms(View& v) {
    DrawerSections sections = v.drawer().sections();
    sections.roomsCollapsed = false;
    v.drawer().setSections(sections);
}

// One control of the menu and its effect.
struct MenuControlCase {
    bool devicesWindow = true;
    bool usersMenu = false;
    QString item;
    QString control;
    QList<Qt::Key> keys;
    QString command;
    std::function<bool(View&)> shown;
};

} // namespace

Q_DECLARE_METATYPE(DrawerControlCase)
Q_DECLARE_METATYPE(MenuControlCase)

class TestDrawerView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareChoralinkApplication(); }

    // The rows are made hidden a moment after the main screen shows, so that the first opening
    // only slides them in; they follow the windows while hidden.
    void rowsAreMadeAheadWhileHidden() {
        View v;
        QVERIFY(v.window);
        QVERIFY(v.ready());
        // The drawer's row count while it is hidden, or -1.
        const auto hiddenRows = [&v]() -> int {
            const std::function<QQuickItem*(QQuickItem*)> list = [&](QQuickItem* item) {
                for (QQuickItem* child : item->childItems()) {
                    QQuickItem* found =
                        child->objectName() == QLatin1String("drawerList") ? child : list(child);
                    if (found) {
                        return found;
                    }
                }
                return static_cast<QQuickItem*>(nullptr);
            };
            QQuickItem* rows = list(v.window->contentItem());
            return rows && !rows->isVisible() ? rows->property("count").toInt() : -1;
        };
        QTRY_VERIFY(hiddenRows() > 0);
        const int rows = hiddenRows();
        v.shell->main()->drawer()->state()->setSectionCollapsed(u"Rooms", false);
        QTRY_VERIFY(hiddenRows() > rows);
        QVERIFY(v.openDrawer());
        QTRY_VERIFY(v.drawerShown());
        QVERIFY(v.row(QStringLiteral("drawerSection-Rooms")));
    }

    // Opened from the title bar, Rooms expanded, the third room dragged onto the first: the
    // reorder command reaches the simulator, which publishes the rooms in their new order.
    void dragRoomOntoAnother() {
        View v;
        QVERIFY(v.window);
        QVERIFY(v.ready());
        QVERIFY(v.openDrawer());
        QVERIFY(v.press(QStringLiteral("drawerSection-Rooms"), {}));
        QTRY_VERIFY(!v.shell->main()->drawer()->state()->sections().roomsCollapsed);
        QQuickItem* third = v.row(QStringLiteral("drawerEntry-Rooms-2"));
        QQuickItem* first = v.row(QStringLiteral("drawerEntry-Rooms-0"));
        QVERIFY(third && first);
        QCOMPARE(third->property("caption").toString(), QStringLiteral("Bedroom "));
        ConsoleLog log;
        QVERIFY(v.dragOnto(third, first, [&] { return v.drawer().draggedRow() >= 0; }));
        QTRY_VERIFY(
            v.received(QStringLiteral("menu:room:drag:") + kBedroom + QStringLiteral(":0")));
        QCOMPARE(v.drawer().draggedRow(), -1);
        QVERIFY(log.lines("choralink.drawer").contains(QStringLiteral("dragged: Bedroom \\alarm")));
        QVERIFY(log.lines("choralink.drawer")
                    .contains(QStringLiteral("onAccept: Bedroom \\alarm - index=0")));
        // The simulator's answer: the rooms in their new order, drawn in the drawer.
        QTRY_COMPARE(v.model().window(QStringLiteral("1")).first()->caption(),
                     QStringLiteral("Bedroom \\alarm"));
        QTRY_VERIFY(v.rowNow(QStringLiteral("drawerEntry-Rooms-0")) &&
                    v.rowNow(QStringLiteral("drawerEntry-Rooms-0"))->property("caption") ==
                        QStringLiteral("Bedroom "));
    }

    // A user tapped in the users menu: the command reaches the simulator and the title bar
    // shows the new user after the simulator's answer.
    void tapUserInMenu() {
        View v;
        QVERIFY(v.ready());
        QQuickItem* user = v.find(QStringLiteral("userCaption"));
        QVERIFY(user);
        QCOMPARE(user->property("text").toString(), QStringLiteral("Anna"));
        v.click(user);
        QTRY_VERIFY(v.find(QStringLiteral("menuEntry1")));
        QQuickItem* ben = v.find(QStringLiteral("menuEntry1"));
        v.click(childOf(ben, "entryArea"));
        QTRY_VERIFY(v.received(QStringLiteral("menu:user:#U1002")));
        QTRY_COMPARE(v.propertyOf(QStringLiteral("userCaption"), "text").toString(),
                     QStringLiteral("Ben"));
        // The menu stays and marks the server's answer; a tap beside it closes it.
        QVERIFY(v.shell->main()->menus()->shown());
        QTRY_VERIFY(v.find(QStringLiteral("menuEntry1")) &&
                    v.find(QStringLiteral("menuEntry1"))->property("active").toBool());
        QTest::mouseClick(v.window, Qt::LeftButton, {}, QPoint(20, int(v.window->height()) - 20));
        QTRY_VERIFY(!v.shell->main()->menus()->shown());
    }

    void drawerControls_data() {
        QTest::addColumn<DrawerControlCase>("c");
        const QString devicesHeader = QStringLiteral("drawerSection-Devices");
        QTest::newRow("devices header: update every ready device")
            << DrawerControlCase{.row = devicesHeader,
                                 .control = "updateButton",
                                 .command = "menu:device:dev-living:update"};
        QTest::newRow("ready device: its update")
            << DrawerControlCase{.row = "drawerEntry-Devices-0",
                                 .control = "updateButton",
                                 .command = "menu:device:dev-living:update"};
        QTest::newRow("devices header arrow closes the section") << DrawerControlCase{
            .row = devicesHeader, .control = "arrowButton", .shown = [](View& v) {
                return v.shell->main()->drawer()->state()->sections().devicesCollapsed;
            }};
        QTest::newRow("users header opens the users")
            << DrawerControlCase{.row = "drawerSection-Users", .shown = [](View& v) {
                                     return v.rowNow(QStringLiteral("drawerEntry-Users-3"));
                                 }};
        QTest::newRow("room row: its popup")
            << DrawerControlCase{.prepare = openRooms,
                                 .row = "drawerEntry-Rooms-1",
                                 .command = "menu:room:" + kKitchen + ":popup",
                                 .shown = [](View& v) {
                                     return v.shell->main()->dialogLayer()->shown();
                                 }};
        QTest::newRow("more on a room")
            << DrawerControlCase{.prepare = openRooms,
                                 .row = "drawerEntry-Rooms-0",
                                 .control = "moreButton",
                                 .command = "menu:room:" + kLiving + ":popup"};
        QTest::newRow("direct room") << DrawerControlCase{.prepare = openRooms,
                                                          .row = "drawerEntry-Rooms-1",
                                                          .control = "directRoomButton",
                                                          .command = "menu:direct:" + kKitchen};
        QTest::newRow("ready room without devices window: reboot, spinner, back")
            << DrawerControlCase{
                   .devicesWindow = false,
                   .prepare = openRooms,
                   .row = "drawerEntry-Rooms-2",
                   .control = "updateButton",
                   .command = kBedroom + ":reboot",
                   // The simulator shows the room rebooting, then done.
                   .shown =
                       [](View& v) {
                           return childOf(v.rowNow(QStringLiteral("drawerEntry-Rooms-2")),
                                          "rebootSpinner");
                       },
                   .then =
                       [](View& v) {
                           QQuickItem* r = v.rowNow(QStringLiteral("drawerEntry-Rooms-2"));
                           return r && !childOf(r, "rebootSpinner") && !childOf(r, "updateButton");
                       }};
        QTest::newRow("settings") << DrawerControlCase{
            .row = "drawerEntry-settings", .shown = [](View& v) {
                return v.find(QStringLiteral("settingsPage"));
            }};
        QTest::newRow("tools header opens the tools")
            << DrawerControlCase{.row = "drawerSection-Tools", .shown = [](View& v) {
                                     return v.rowNow(QStringLiteral("drawerEntry-ble-connect"));
                                 }};
        const auto openTools = [](View& v) {
            v.shell->main()->drawer()->state()->setSectionCollapsed(u"Tools", false);
        };
        QTest::newRow("speaker setup") << DrawerControlCase{
            .prepare = openTools, .row = "drawerEntry-ble-connect", .shown = [](View& v) {
                return v.find(QStringLiteral("speakerSetupPage"));
            }};
        QTest::newRow("room debug") << DrawerControlCase{
            .prepare = openTools, .row = "drawerEntry-debug", .shown = [](View& v) {
                return v.find(QStringLiteral("roomDiagnosticsPage"));
            }};
        QTest::newRow("configurator") << DrawerControlCase{
            .prepare = openTools, .row = "drawerEntry-configurator", .shown = [](View& v) {
                return !v.urls.opened.isEmpty() &&
                       v.urls.opened.last().path() == QStringLiteral("/configurator/index.html");
            }};
        QTest::newRow("send action") << DrawerControlCase{
            .prepare = openTools, .row = "drawerEntry-action-server", .shown = [](View& v) {
                // The drawer makes way for the dialog.
                return v.shell->main()->dialogLayer()->popUpActive() && v.drawerGone();
            }};
        QTest::newRow("information link") << DrawerControlCase{
            .prepare =
                [](View& v) {
                    v.shell->main()->drawer()->state()->setSectionCollapsed(u"Info", false);
                },
            .row = "drawerEntry-news:faqs",
            .shown =
                [](View& v) {
                    return !v.urls.opened.isEmpty() &&
                           v.urls.opened.last().path() == QStringLiteral("/faq");
                }};
        QTest::newRow("dimmed screen closes the drawer")
            << DrawerControlCase{.row = "drawerDim", .shown = [](View& v) {
                                     return v.drawerGone();
                                 }};
        // Keys: the first row that does something is the devices header; Right picks its
        // update button.
        QTest::newRow("keys: Right, Enter") << DrawerControlCase{
            .keys = {Qt::Key_Right, Qt::Key_Return}, .command = "menu:device:dev-living:update"};
        QTest::newRow("keys: Down, Enter opens the users") << DrawerControlCase{
            .keys = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Enter},
            .shown = [](View& v) {
                return !v.shell->main()->drawer()->state()->sections().usersCollapsed;
            }};
        QTest::newRow("keys: Escape closes")
            << DrawerControlCase{.keys = {Qt::Key_Escape}, .shown = [](View& v) {
                                     return v.drawerGone();
                                 }};
        QTest::newRow("keys: F9 closes")
            << DrawerControlCase{.keys = {Qt::Key_F9}, .shown = [](View& v) {
                                     return v.drawerGone();
                                 }};
    }
    void drawerControls() {
        QFETCH(DrawerControlCase, c);
        View v(c.devicesWindow);
        QVERIFY(v.ready());
        v.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(v.window));
        if (c.devicesWindow) {
            // With an update ready the drawer opens on the devices.
            QTRY_VERIFY(v.model().hasUpdateDevice());
        }
        QVERIFY(v.openDrawer());
        QCOMPARE(v.shell->main()->drawer()->state()->sections().devicesCollapsed, !c.devicesWindow);
        if (c.prepare) {
            c.prepare(v);
        }
        v.sim->clearLogs();
        if (!c.keys.isEmpty()) {
            QTRY_VERIFY(v.find(QStringLiteral("drawerList")) &&
                        v.find(QStringLiteral("drawerList"))->hasActiveFocus());
            for (Qt::Key k : c.keys) {
                v.key(k);
            }
        } else if (c.row == u"drawerDim") {
            // The dimmed screen beside the panel (it is half transparent, so it is found by
            // the panel it lies beside).
            QQuickItem* panel = v.find(QStringLiteral("drawerPanel"));
            QVERIFY(panel);
            QVERIFY(panel->width() + 20 < v.window->width());
            QTest::mouseClick(v.window, Qt::LeftButton, {},
                              QPoint(int(panel->width()) + 20, int(panel->height()) / 2));
        } else {
            QVERIFY2(v.press(c.row, c.control), qPrintable(c.row + u' ' + c.control));
        }
        if (!c.command.isEmpty()) {
            QTRY_VERIFY2(v.received(c.command), qPrintable(v.sim->commands().join(u'|')));
        }
        if (c.shown) {
            QTRY_VERIFY(c.shown(v));
        }
        if (c.then) {
            QTRY_VERIFY(c.then(v));
        }
        QVERIFY(!c.command.isEmpty() || c.shown);
    }

    // F9 opens the drawer where the title bar's button would, and Escape closes it.
    void drawerKeyFromTheMainScreen() {
        View v;
        QVERIFY(v.ready());
        v.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(v.window));
        v.key(Qt::Key_F9);
        QTRY_VERIFY(v.drawerShown());
        QQuickItem* header = v.row(QStringLiteral("drawerSection-Rooms"));
        QVERIFY(header);
        QCOMPARE(header->property("accessibleName").toString(),
                 QStringLiteral("Room Living Room, expand Rooms"));
        v.key(Qt::Key_Escape);
        QTRY_VERIFY(v.drawerGone());
        // Opened again, its kept rows take the keys and taps once more.
        v.key(Qt::Key_F9);
        QTRY_VERIFY(v.drawerShown());
        QTRY_VERIFY(v.find(QStringLiteral("drawerList")) &&
                    v.find(QStringLiteral("drawerList"))->hasActiveFocus());
        QVERIFY(v.press(QStringLiteral("drawerSection-Rooms"), {}));
        QTRY_VERIFY(!v.shell->main()->drawer()->state()->sections().roomsCollapsed);
        v.key(Qt::Key_Escape);
        QTRY_VERIFY(v.drawerGone());
    }

    // The link drops while the drawer is open: its view goes with the main screen, and after
    // the next link every key works as before (back is not swallowed, F9 opens, the transport
    // keys reach the player).
    void linkLostWithTheDrawerOpen() {
        View v;
        QVERIFY(v.ready());
        v.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(v.window));
        v.key(Qt::Key_F9);
        QTRY_VERIFY(v.drawerShown());
        QVERIFY(v.loseLinkAndComeBack());
        QVERIFY(!v.shell->main()->drawer()->isOpen());
        QVERIFY(v.shell->main()->navigation()->backRule() != MainNavigation::BackRule::CloseDrawer);
        // Space plays or pauses: the player's command reaches the simulator.
        const qsizetype before = v.sim->commands().size();
        v.key(Qt::Key_Space);
        QTRY_VERIFY(v.sim->commands().mid(before).join(u' ').contains(QStringLiteral("pause")));
        // F9 opens the drawer, Escape closes it.
        v.key(Qt::Key_F9);
        QTRY_VERIFY(v.drawerShown());
        v.key(Qt::Key_Escape);
        QTRY_VERIFY(v.drawerGone());
    }

    // The link drops in the middle of a drag in the drawer: nobody reports the drag's end, and
    // the next session still drags.
    void linkLostDuringADrag() {
        View v;
        QVERIFY(v.ready());
        QVERIFY(v.openDrawer());
        QVERIFY(v.press(QStringLiteral("drawerSection-Rooms"), {}));
        QTRY_VERIFY(!v.drawer().sections().roomsCollapsed);
        QQuickItem* third = v.row(QStringLiteral("drawerEntry-Rooms-2"));
        QVERIFY(third);
        const QPoint at = v.centre(third); // the row goes with the link
        QTest::mousePress(v.window, Qt::LeftButton, {}, at);
        QTRY_VERIFY(v.drawer().draggedRow() >= 0);
        QVERIFY(v.loseLinkAndComeBack());
        QTest::mouseRelease(v.window, Qt::LeftButton, {}, at);
        QCOMPARE(v.drawer().draggedRow(), -1);

        QVERIFY(v.openDrawer());
        if (v.drawer().sections().roomsCollapsed) {
            QVERIFY(v.press(QStringLiteral("drawerSection-Rooms"), {}));
        }
        QTRY_VERIFY(!v.drawer().sections().roomsCollapsed);
        QQuickItem* from = v.row(QStringLiteral("drawerEntry-Rooms-2"));
        QQuickItem* to = v.row(QStringLiteral("drawerEntry-Rooms-0"));
        QVERIFY(from && to);
        QVERIFY(v.dragOnto(from, to, [&] { return v.drawer().draggedRow() >= 0; }));
        QTRY_VERIFY(
            v.received(QStringLiteral("menu:room:drag:") + kBedroom + QStringLiteral(":0")));
    }

    // The server republishes the rooms with another count while one is carried in the menu:
    // the carried entry is gone, and the next drag starts.
    void menuDragSurvivesARepublish() {
        View v;
        QVERIFY(v.ready());
        v.click(v.find(QStringLiteral("roomCaption")));
        QTRY_VERIFY(v.find(QStringLiteral("menuEntry2")));
        v.menu().dragStarted(2);
        QCOMPARE(v.menu().draggedEntry(), 2);
        ChoralinkItemList fewer = v.model().window(QStringLiteral("1"));
        fewer.removeLast();
        ChoralinkItemList copies;
        for (const ChoralinkItemPtr& item : std::as_const(fewer)) {
            copies << std::make_shared<ChoralinkItem>(*item);
        }
        v.model().publishWindow(QStringLiteral("1"), copies);
        QCOMPARE(v.menu().draggedEntry(), -1);
        v.menu().dragStarted(1);
        QCOMPARE(v.menu().draggedEntry(), 1);
        v.menu().dragEnded();
    }

    // Without users the drawer warns in place of the users section.
    void usersOffline() {
        View v(true, true);
        QTRY_VERIFY_WITH_TIMEOUT(
            v.model().mainScreenVisible() && v.find(QStringLiteral("titleBar")), 15000);
        QTRY_VERIFY(v.shell->titleBar()->atFavoritesTop());
        QVERIFY(v.openDrawer());
        QQuickItem* offline = v.row(QStringLiteral("drawerUsersOffline"));
        QVERIFY(offline);
        QVERIFY(v.row(QStringLiteral("drawerSection-Rooms")));
    }

    void menuControls_data() {
        QTest::addColumn<MenuControlCase>("c");
        QTest::newRow("room entry: chosen") << MenuControlCase{
            .item = "menuEntry1", .command = "menu:room:" + kKitchen, .shown = [](View& v) {
                // The menu stays open and marks the server's answer.
                QQuickItem* kitchen = v.find(QStringLiteral("menuEntry1"));
                return v.propertyOf(QStringLiteral("roomCaption"), "text").toString() ==
                           QStringLiteral("Kitchen") &&
                       v.shell->main()->menus()->shown() && kitchen &&
                       kitchen->property("active").toBool();
            }};
        QTest::newRow("power") << MenuControlCase{.item = "menuEntry1",
                                                  .control = "menuPowerButton",
                                                  .command = "menu:room:" + kKitchen + ":power"};
        QTest::newRow("direct room") << MenuControlCase{.item = "menuEntry1",
                                                        .control = "menuDirectRoomButton",
                                                        .command = "menu:direct:" + kKitchen};
        QTest::newRow("update marker without devices window: reboot")
            << MenuControlCase{.devicesWindow = false,
                               .item = "menuEntry2",
                               .control = "menuUpdateButton",
                               .command = kBedroom + ":reboot"};
        QTest::newRow("zones tab")
            << MenuControlCase{.item = "menuTabZones", .shown = [](View& v) {
                                   QQuickItem* first = v.find(QStringLiteral("menuEntry0"));
                                   return first && first->property("caption").toString() ==
                                                       QStringLiteral("Ground Floor");
                               }};
        QTest::newRow("beside the panel: closes")
            << MenuControlCase{.item = "dimmedArea", .shown = [](View& v) {
                                   return !v.shell->main()->menus()->shown();
                               }};
        QTest::newRow("users: an entry") << MenuControlCase{
            .usersMenu = true, .item = "menuEntry2", .command = "menu:user:#U1003"};
        QTest::newRow("keys: Down, Right, Enter: power of the second")
            << MenuControlCase{.keys = {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return},
                               .command = "menu:room:" + kKitchen + ":power"};
        QTest::newRow("keys: Tab shows the zones")
            << MenuControlCase{.keys = {Qt::Key_Tab}, .shown = [](View& v) {
                                   return v.menu().window() == u"9";
                               }};
        QTest::newRow("keys: Escape closes")
            << MenuControlCase{.keys = {Qt::Key_Escape}, .shown = [](View& v) {
                                   return !v.shell->main()->menus()->shown();
                               }};
    }
    void menuControls() {
        QFETCH(MenuControlCase, c);
        View v(c.devicesWindow);
        QVERIFY(v.ready());
        v.window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(v.window));
        QQuickItem* caption =
            v.find(c.usersMenu ? QStringLiteral("userCaption") : QStringLiteral("roomCaption"));
        QVERIFY(caption);
        v.click(caption);
        QTRY_VERIFY(v.find(QStringLiteral("menuEntry0")));
        QTRY_VERIFY(v.find(QStringLiteral("menuLayer")) &&
                    v.find(QStringLiteral("menuLayer"))->opacity() == 1.0);
        v.sim->clearLogs();
        if (!c.keys.isEmpty()) {
            for (Qt::Key k : c.keys) {
                v.key(k);
            }
        } else if (c.item == u"dimmedArea") {
            QTest::mouseClick(v.window, Qt::LeftButton, {},
                              QPoint(20, int(v.window->height()) - 20));
        } else {
            QQuickItem* item = v.find(c.item);
            QVERIFY2(item, qPrintable(c.item));
            QQuickItem* target = c.control.isEmpty() ? item : View::child(item, c.control);
            QVERIFY2(target, qPrintable(c.control));
            v.click(c.control.isEmpty() && c.item.startsWith(u"menuEntry")
                        ? childOf(item, "entryArea")
                        : target);
        }
        if (!c.command.isEmpty()) {
            QTRY_VERIFY2(v.received(c.command), qPrintable(v.sim->commands().join(u'|')));
        }
        if (c.shown) {
            QTRY_VERIFY(c.shown(v));
        }
        QVERIFY(!c.command.isEmpty() || c.shown);
    }

    // A room dragged onto another in the menu: the reorder reaches the simulator.
    void dragInMenu() {
        View v;
        QVERIFY(v.ready());
        v.click(v.find(QStringLiteral("roomCaption")));
        QTRY_VERIFY(v.find(QStringLiteral("menuEntry2")));
        QTRY_VERIFY(v.find(QStringLiteral("menuLayer")) &&
                    v.find(QStringLiteral("menuLayer"))->opacity() == 1.0);
        QQuickItem* from = childOf(v.find(QStringLiteral("menuEntry2")), "entryArea");
        QQuickItem* to = childOf(v.find(QStringLiteral("menuEntry0")), "entryArea");
        QVERIFY(from && to);
        QVERIFY(v.dragOnto(from, to, [&] { return v.menu().draggedEntry() == 2; }));
        QTRY_VERIFY(
            v.received(QStringLiteral("menu:room:drag:") + kBedroom + QStringLiteral(":0")));
        QCOMPARE(v.menu().draggedEntry(), -1);
        QTRY_COMPARE(v.propertyOf(QStringLiteral("menuEntry0"), "caption").toString(),
                     QStringLiteral("Bedroom "));
    }
};

QTEST_MAIN(TestDrawerView)
#include "tst_drawerview.moc"
