// The room debug screen, offscreen, against the simulated installation over loopback: opened
// from the drawer's tools, its cards for the console's rooms, a card that goes with its room,
// and every control of the screen pressed in the real QML with its effect on the wire.
#include "personview.h"
#include "simulator.h"
#include <core/choralinkpreferences.h>
#include <shell/clientwindow.h>
#include <shell/qmlsetup.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

struct View {
    QTemporaryDir dir;
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;

    View() {
        sim = std::make_unique<Simulator>(SimConfig::forTests());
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
        options.endpoints.debugConsolePort = sim->consolePort();
        options.endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
        options.timings.reconnect = Timings::Ms(20);
        client = std::make_unique<ClientWindow>(prefs, options);
        shell = &client->shell();
        RoomDebugTimings timings;
        timings.roomList = RoomDebugTimings::Ms(50);
        timings.roomRemoval = RoomDebugTimings::Ms(200);
        shell->roomDebug()->setTimings(timings);
        if (client->load()) {
            window = client->window();
        }
        client->start();
    }

    // An item anywhere in the window, a list's cards and the popups' entries included (their
    // object parents are not the window's).
    QQuickItem* find(const QString& name) const {
        return window ? findIn(window->contentItem(), name) : nullptr;
    }
    static QQuickItem* findIn(QQuickItem* item, const QString& name) {
        if (item->objectName() == name) {
            return item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = findIn(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    int consoleCount(const QString& command) const { return int(sim->consoleLog().count(command)); }
};

bool click(QQuickWindow* window, QQuickItem* item,
           std::source_location where = std::source_location::current()) {
    return PersonView::click(window, item, {-1, -1}, where);
}

// The drawer's tools entry, as a user reaches it: the title bar's button opens the drawer.
bool openFromDrawer(View& view) {
    if (!QTest::qWaitFor([&] { return view.shell->model()->connected(); }, 10000)) {
        return false;
    }
    QQuickItem* leading = nullptr;
    if (!QTest::qWaitFor([&] {
            leading = view.find(u"leadingButton"_qs);
            return leading != nullptr && leading->isVisible();
        })) {
        return false;
    }
    click(view.window, leading);
    if (!QTest::qWaitFor([&] { return view.shell->main()->drawer()->isOpen(); })) {
        return false;
    }
    // The tool is in the Tools section, closed at first; the list scrolls to it.
    DrawerControl& drawer = *view.shell->main()->drawer();
    if (view.shell->main()->drawer()->state()->sections().toolsCollapsed) {
        drawer.state()->setSectionCollapsed(u"Tools", false);
    }
    QQuickItem* list = view.find(u"drawerList"_qs);
    const int row = drawer.state()->rows()->rowNamed(u"drawerEntry-debug"_qs);
    if (list == nullptr || row < 0) {
        return false;
    }
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row),
                              Q_ARG(int, 2 /* ListView.Contain */));
    QQuickItem* entry = nullptr;
    if (!QTest::qWaitFor([&] {
            entry = view.find(u"drawerEntry-debug"_qs);
            return entry != nullptr && entry->isVisible() && entry->property("opacity") == 1.0;
        })) {
        return false;
    }
    // The drawer slides in; the entry takes the click once it stands still.
    if (!QTest::qWaitFor([&] { return entry->mapToScene(QPointF()).x() >= 0; })) {
        return false;
    }
    click(view.window, entry);
    // The drawer has gone (it takes clicks while it slides out) and the screen is on top.
    return QTest::qWaitFor([&] {
        return !view.shell->main()->drawer()->isOpen() &&
               view.shell->navigation()->top() == NavigationState::Screen::RoomDiagnostics;
    });
}

const QStringList installationRooms{u"$living"_qs, u"$kitchen"_qs, u"$bedroom"_qs, u"$office"_qs,
                                    u"$terrace"_qs};

struct ControlCase {
    // What the test presses once the screen shows its cards.
    std::function<bool(View&)> press;
    // The effect, on the wire or on the screen.
    std::function<bool(View&)> effect;
};

} // namespace

Q_DECLARE_METATYPE(ControlCase)

class TestRoomDebugView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareChoralinkApplication(); }

    // Opened from the drawer: a card for every room of the console, the playing room
    // streaming; a room that leaves the console's list takes its card with it.
    void cardsFollowTheConsolesRooms() {
        View view;
        QVERIFY(view.window);
        QVERIFY(openFromDrawer(view));
        QVERIFY(view.shell->roomDebug()->isShown());
        QTRY_VERIFY(view.find(u"roomDiagnosticsPage"_qs) != nullptr);
        QQuickItem* list = view.find(u"roomCardList"_qs);
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 5);
        for (const QString& alias : installationRooms) {
            QTRY_VERIFY2(view.find(u"roomCard-"_qs + alias) != nullptr, qPrintable(alias));
        }
        QQuickItem* living = view.find(u"roomCard-$living"_qs);
        QVERIFY(living);
        QQuickItem* state = living->findChild<QQuickItem*>(u"roomState"_qs);
        QVERIFY(state);
        QTRY_COMPARE(state->property("text").toString(), u"Streaming"_qs);

        view.sim->withdrawConsoleRoom(u"$kitchen"_qs);
        QTRY_COMPARE(list->property("count").toInt(), 4);
        QTRY_VERIFY(view.find(u"roomCard-$kitchen"_qs) == nullptr);
        QVERIFY(view.find(u"roomCard-$living"_qs) != nullptr);
    }

    void controls_data() {
        QTest::addColumn<ControlCase>("row");
        const auto closedAndOff = [](View& view) {
            return view.shell->navigation()->depth() == 1 &&
                   !view.shell->main()->navigation()->roomDebugActive() &&
                   view.consoleCount(u"$living:debug:audio:off"_qs) == 1 &&
                   view.consoleCount(u"$terrace:debug:audio:off"_qs) == 1;
        };
        QTest::newRow("back arrow") << ControlCase{
            .press =
                [](View& view) { return click(view.window, view.find(u"roomDebugBackButton"_qs)); },
            .effect = closedAndOff};
        QTest::newRow("Escape") << ControlCase{.press =
                                                   [](View& view) {
                                                       QTest::keyClick(view.window, Qt::Key_Escape);
                                                       return true;
                                                   },
                                               .effect = closedAndOff};
        QTest::newRow("Clear room data") << ControlCase{
            .press =
                [](View& view) {
                    if (!click(view.window, view.find(u"roomDebugMenuButton"_qs))) {
                        return false;
                    }
                    QQuickItem* entry = nullptr;
                    if (!QTest::qWaitFor([&] {
                            entry = view.find(u"clearRoomDataEntry"_qs);
                            return entry != nullptr && entry->isVisible() && entry->isEnabled() &&
                                   entry->property("opacity") == 1.0;
                        })) {
                        return false;
                    }
                    return click(view.window, entry);
                },
            .effect =
                [](View& view) {
                    for (const QString& alias : installationRooms) {
                        if (view.consoleCount(alias + u":debug:audio:clear"_qs) != 1) {
                            return false;
                        }
                    }
                    return view.shell->navigation()->top() ==
                           NavigationState::Screen::RoomDiagnostics;
                }};
    }
    void controls() {
        QFETCH(ControlCase, row);
        View view;
        QVERIFY(view.window);
        QVERIFY(openFromDrawer(view));
        QQuickItem* list = view.find(u"roomCardList"_qs);
        QVERIFY(list);
        QTRY_COMPARE(list->property("count").toInt(), 5);
        QTRY_VERIFY(view.shell->roomDebug()->canClear());
        // The page has finished sliding in: the stack takes input again.
        QQuickItem* page = view.find(u"roomDiagnosticsPage"_qs);
        QVERIFY(page);
        QQuickItem* host = view.find(u"navigationHost"_qs);
        QVERIFY(host);
        QTRY_VERIFY(page->x() == 0.0 && !host->property("busy").toBool());
        QVERIFY(row.press(view));
        QTRY_VERIFY2(row.effect(view),
                     qPrintable(u"depth %1, console: "_qs.arg(view.shell->navigation()->depth()) +
                                view.sim->consoleLog().join(u' ')));
    }
};

QTEST_MAIN(TestRoomDebugView)
#include "tst_roomdebugview.moc"
