// Every text a person sees can be read: for each state of the screens, the shown texts against
// what is drawn behind them (4.5:1, large text and symbols 3:1).
#include "clientview.h"
#include "contrastcheck.h"

#include <mainscreen/drawercontrol.h>
#include <mainscreen/mainwidgetstate.h>

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

struct ScreenState {
    bool serverReachable = true;
    // Brings the client from its favourites (or, unreachable, its start) to the state.
    std::function<bool(ClientView&)> reach;
};

// Waits until the window has drawn its last frame: what moves has settled.
bool settled(ClientView& view) {
    QSignalSpy frames(view.window, &QQuickWindow::frameSwapped);
    view.window->update();
    for (int i = 0; i < 100; ++i) {
        if (!frames.wait(150)) {
            return true;
        }
    }
    return false;
}

bool openFromHome(ClientView& view, const QString& caption) {
    const int row = view.rowOf(caption);
    if (row < 0) {
        return false;
    }
    view.shell->main()->onActionTap(view.browseWindow().at(row)->action);
    return true;
}

} // namespace

Q_DECLARE_METATYPE(ScreenState)

class TestContrastView : public QObject {
    Q_OBJECT

private slots:
    void everyShownTextIsReadable_data() {
        QTest::addColumn<ScreenState>("state");
        QTest::newRow("start screen, connection error")
            << ScreenState{false, [](ClientView& v) {
                               return QTest::qWaitFor([&] {
                                   QQuickItem* panel = v.find("errorPanel");
                                   return panel && panel->isVisible();
                               });
                           }};
        QTest::newRow("main: favourites") << ScreenState{true, [](ClientView&) { return true; }};
        QTest::newRow("main: home") << ScreenState{true, [](ClientView& v) { return v.goHome(); }};
        QTest::newRow("drawer") << ScreenState{true, [](ClientView& v) {
            v.shell->main()->drawer()->open(DrawerControl::Sections::RoomsAndZonesOpen);
            return QTest::qWaitFor([&] { return v.shell->main()->drawer()->isOpen(); });
        }};
        QTest::newRow("room menu") << ScreenState{true, [](ClientView& v) {
            v.shell->titleBar()->roomTap();
            return QTest::qWaitFor([&] { return v.shell->main()->menus()->shown(); });
        }};
        QTest::newRow("player expanded") << ScreenState{true, [](ClientView& v) {
            v.shell->main()->player()->onPlayerTap();
            return true;
        }};
        QTest::newRow("settings") << ScreenState{true, [](ClientView& v) {
            v.shell->main()->onDrawerItemTap(DrawerControl::settingsId());
            return QTest::qWaitFor([&] { return v.shell->settings()->language()->shown(); });
        }};
        QTest::newRow("room debug") << ScreenState{true, [](ClientView& v) {
            v.shell->main()->onDrawerItemTap(DrawerControl::roomDebugId());
            return QTest::qWaitFor([&] { return v.shell->roomDebug()->rooms()->rowCount() > 0; });
        }};
        QTest::newRow("local music") << ScreenState{true, [](ClientView& v) {
            return v.goHome() && openFromHome(v, QStringLiteral("Local music"));
        }};
    }
    void everyShownTextIsReadable() {
        QFETCH(ScreenState, state);
        ClientViewSetup setup;
        setup.serverReachable = state.serverReachable;
        ClientView view(setup);
        QVERIFY(view.window);
        if (state.serverReachable) {
            QVERIFY(view.waitForFavorites());
        }
        QVERIFY(state.reach(view));
        QVERIFY(settled(view));
        const QStringList problems = ContrastCheck::unreadable(view.window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestContrastView)
#include "tst_contrastview.moc"
