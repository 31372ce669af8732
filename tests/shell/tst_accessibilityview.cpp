// Every screen of the real window, offscreen, as a screen reader meets it: each control a user
// can press, type into or drag has a role and a name. A finding is printed with its path of
// object names.
#include "../ble/blesetupfixture.h"
#include "accessibilitywalk.h"
#include "clientview.h"
#include <ble/simulatedblebackend.h>
#include <settings/appsettingsstate.h>
#include <settings/settingsrow.h>
#include <shell/qmlsetup.h>
#include <ui/shortcuttable.h>

#include <QAccessible>

namespace {

// One row of the test's table. The test builds a new window for the row, runs `open` on it and
// then walks whatever is on show. `startScreen` also decides whether the server can be reached and
// whether the test waits for the favourites before it calls `open`.
struct ScreenRow {
    // The start screen: the client cannot reach the server; the others start from the
    // favourites.
    bool startScreen = false;
    // Brings the window to the screen; false when it did not get there.
    std::function<bool(ClientView&)> open;
};

// The lookup is repeated inside the wait, so a control that is created late is still found, and
// `item` is left holding the very one that was seen visible.
bool clickWhenShown(ClientView& view, const char* name) {
    QQuickItem* item = nullptr;
    if (!QTest::qWaitFor([&] { return (item = view.find(name)) && item->isVisible(); })) {
        return false;
    }
    view.click(item);
    return true;
}

// Goes to the browse page by its action, then runs the popup action that the page's entry carries.
// `caption` has to match the entry's caption exactly; false if no such entry with an action turns
// up in time.
bool dialogOpen(ClientView& view, const QString& caption) {
    MainWidgetState& main = *view.shell->main();
    main.onActionTap(QStringLiteral("#U1001:browse:dialogs"));
    QString action;
    (void)QTest::qWaitFor(
        [&] {
            // The window is read afresh at each poll, as its entries may arrive after the tap. The
            // loop does not stop at a match, so of two entries with the same caption the last one
            // counts.
            for (const ChoralinkItemPtr& item : view.browseWindow()) {
                if (item->caption() == caption && !item->popupAction().isEmpty()) {
                    action = item->popupAction();
                }
            }
            return !action.isEmpty();
        },
        5000);
    if (action.isEmpty()) {
        return false;
    }
    main.onPopUpTap(action);
    // An opacity of exactly 1 means the layer has finished fading in; at 0.9 the wait goes on, and
    // the walk does not start on a half-shown dialog.
    return QTest::qWaitFor([&] {
        QQuickItem* layer = view.find("dialogLayer");
        return main.dialogLayer()->shown() && layer && layer->opacity() == 1.0 &&
               view.find("popUpDialog");
    });
}

// The navigation state can name the new screen while the host is still moving to it, so both must
// agree: the screen is on top and the host is no longer busy.
bool onTop(ClientView& view, NavigationState::Screen screen) {
    return QTest::qWaitFor([&] {
        QQuickItem* host = view.find("navigationHost");
        return view.shell->navigation()->top() == screen && host &&
               !host->property("busy").toBool();
    });
}

} // namespace

// Lets QTest carry a row, its `std::function` included, through `addColumn` and `QFETCH`. The
// macro has to stand outside any namespace, though the type is in an unnamed one.
Q_DECLARE_METATYPE(ScreenRow)

class TestAccessibilityView : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedBleBackend> m_backend;

private slots:
    void initTestCase() {
        // QTEST_MAIN has already made the application object when this runs, once, before the
        // first row.
        prepareChoralinkApplication();
        // The controls give their names to the accessibility tree only while it is in use.
        QAccessible::setActive(true);
    }

    // The `open` functions are only stored here and run later, each with its own row's view, so
    // they capture nothing and no row depends on the one before it.
    void everyControlIsNamed_data() {
        QTest::addColumn<ScreenRow>("row");
        QTest::newRow("start screen")
            << ScreenRow{.startScreen = true, .open = [](ClientView& v) {
                             return QTest::qWaitFor(
                                 [&] { return v.shell->splash()->setupButtonVisible(); }, 10000);
                         }};
        // Nothing to do: the test has waited for the favourites before it calls `open`.
        QTest::newRow("main: favourites") << ScreenRow{.open = [](ClientView&) {
            return true;
        }};
        QTest::newRow("main: home") << ScreenRow{.open = [](ClientView& v) {
            return clickWhenShown(v, "favoritesButton") && v.waitForHome();
        }};
        QTest::newRow("main: player expanded") << ScreenRow{.open = [](ClientView& v) {
            v.shell->main()->player()->onPlayerTap();
            QQuickItem* panel = v.find("bottomPanel");
            return panel && QTest::qWaitFor([&] {
                       // The panel counts as expanded only at its full height, so the walk does
                       // not meet it halfway through growing.
                       return panel->height() == panel->property("expandedHeight").toDouble();
                   });
        }};
        QTest::newRow("main: search") << ScreenRow{.open = [](ClientView& v) {
            if (!clickWhenShown(v, "favoritesButton") || !v.waitForHome()) {
                return false;
            }
            v.key(Qt::Key_F, Qt::ControlModifier);
            return QTest::qWaitFor([&] { return v.shell->titleBar()->searchShown(); });
        }};
        QTest::newRow("drawer") << ScreenRow{.open = [](ClientView& v) {
            if (!clickWhenShown(v, "leadingButton")) {
                return false;
            }
            return QTest::qWaitFor([&] {
                QQuickItem* list = v.find("drawerList");
                // The list's left edge in window coordinates: at -120 the drawer is still sliding
                // in, at 0 it is fully there, which `isOpen()` alone does not tell.
                return v.shell->main()->drawer()->isOpen() && list && list->mapToScene({}).x() >= 0;
            });
        }};
        QTest::newRow("room menu") << ScreenRow{.open = [](ClientView& v) {
            return clickWhenShown(v, "roomCaptionArea") &&
                   QTest::qWaitFor([&] { return v.shell->main()->menus()->popupMenuVisible(); });
        }};
        QTest::newRow("dialog: every entry kind") << ScreenRow{.open = [](ClientView& v) {
            return dialogOpen(v, QStringLiteral("Every entry kind"));
        }};
        QTest::newRow("dialog: timer") << ScreenRow{.open = [](ClientView& v) {
            return dialogOpen(v, QStringLiteral("Timer"));
        }};
        QTest::newRow("dialog: room settings") << ScreenRow{.open = [](ClientView& v) {
            return dialogOpen(v, QStringLiteral("Room settings"));
        }};
        QTest::newRow("dialog: sign in") << ScreenRow{.open = [](ClientView& v) {
            return dialogOpen(v, QStringLiteral("Sign in"));
        }};
        QTest::newRow("speaker setup") << ScreenRow{
            .startScreen = true, .open = [](ClientView& v) {
                // The steps are chained with `&&`, so each starts only when the one before has
                // succeeded. The last waits for a first card, as the page can be on top before it
                // has any.
                return QTest::qWaitFor([&] { return v.shell->splash()->setupButtonVisible(); },
                                       10000) &&
                       clickWhenShown(v, "setupRoundButton") &&
                       onTop(v, NavigationState::Screen::SpeakerSetup) &&
                       QTest::qWaitFor([&] { return !v.findVisible("bleEntry0").isEmpty(); });
            }};
        QTest::newRow("room diagnostics") << ScreenRow{.open = [](ClientView& v) {
            v.shell->main()->onDrawerItemTap(DrawerControl::roomDebugId());
            return onTop(v, NavigationState::Screen::RoomDiagnostics);
        }};
        QTest::newRow("settings, expert rows and reset buttons shown")
            << ScreenRow{.open = [](ClientView& v) {
                   v.shell->main()->onDrawerItemTap(DrawerControl::settingsId());
                   if (!onTop(v, NavigationState::Screen::Settings) ||
                       !QTest::qWaitFor([&] { return v.shell->settings()->language()->shown(); })) {
                       return false;
                   }
                   v.shell->settings()->setExpert(true);
                   v.shell->settings()->setShowResetButtons(true);
                   // Both switches act on rows of the page, so the wait is for one visible result
                   // of each.
                   return QTest::qWaitFor([&] {
                       return !v.findVisible("settingsLanLatencyRow").isEmpty() &&
                              !v.findVisible("settingsFactoryResetButton").isEmpty();
                   });
               }};
        QTest::newRow("settings: remote access sign in") << ScreenRow{.open = [](ClientView& v) {
            v.shell->main()->onDrawerItemTap(DrawerControl::settingsId());
            if (!onTop(v, NavigationState::Screen::Settings) ||
                !QTest::qWaitFor([&] { return v.shell->settings()->language()->shown(); })) {
                return false;
            }
            // The switch asks for the sign-in before anything is sent.
            v.shell->settings()->remoteAccess()->toggle(true);
            return QTest::qWaitFor([&] { return !v.findVisible("loginPassword0Input").isEmpty(); });
        }};
        QTest::newRow("shortcuts overlay") << ScreenRow{.open = [](ClientView& v) {
            v.key(Qt::Key_F1);
            // Looked up once, right after the key: the overlay has to exist by then, and only its
            // becoming visible is waited for.
            QQuickItem* overlay = v.find("shortcutsOverlay");
            return overlay && QTest::qWaitFor([&] { return overlay->isVisible(); });
        }};
    }
    void everyControlIsNamed() {
        QFETCH(ScreenRow, row);
        // The view gets a raw pointer to this backend. It is a member while the view is a local,
        // so the view is gone before the next row replaces the backend.
        m_backend = std::make_unique<SimulatedBleBackend>();
        ClientViewSetup setup{.serverReachable = !row.startScreen, .bleSupported = true};
        setup.speakerSetup.backend = m_backend.get();
        setup.speakerSetup.timings = BleSetupFixture::fastTimings();
        ClientView view(setup);
        // With no server the favourites would never come, so a start screen row skips this wait.
        if (!row.startScreen) {
            QVERIFY(view.waitForFavorites());
        }
        // Without this check a row that never got to its screen could pass on the controls of
        // another one.
        QVERIFY(row.open(view));

        const QStringList unnamed = accessibilitywalk::unnamedControls(view.window->contentItem());
        // All findings are printed before the test fails, so that one run shows the whole list.
        for (const QString& path : unnamed) {
            qWarning("without a role and a name: %s", qPrintable(path));
        }
        QVERIFY2(unnamed.isEmpty(), "controls without a role and a name (listed above)");
    }
};

QTEST_MAIN(TestAccessibilityView)
#include "tst_accessibilityview.moc"
