// Every text a person sees can be read: for each state of the screens, the shown texts against
// what is drawn behind them (4.5:1, large text and symbols 3:1).
#include "../ble/blesetupfixture.h"
#include "clientview.h"
#include "contrastcheck.h"
#include "dialogspage.h"

#include <mainscreen/drawercontrol.h>
#include <mainscreen/mainwidgetstate.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <functional>

namespace {

// Runs one data-driven test over many screens. Each row pairs a start condition with a callback
// that drives a new client window to its screen, and the test body builds the window, runs the
// callback, waits for the picture to come to rest and collects the texts ContrastCheck finds
// unreadable. The callbacks are put together from the helpers below, which return false when a
// step does not happen, so a row stops at the step that failed and the wrong screen is not
// measured. The start condition is kept apart from the callback because it decides how the window
// is set up, before there is a view to drive.
enum class Start {
    Favourites,
    // Pointed at a port where nothing answers: the start screen.
    Unreachable,
    // Unreachable, with speaker setup offered by a simulated speaker.
    SpeakerSetup,
};

struct ScreenState {
    Start start = Start::Favourites;
    // Brings the client from where it starts to the state.
    std::function<bool(ClientView&)> reach;
};

// Looks the item up again on each poll, so one that is created late is still found. Visible here
// is isVisible() alone: an item halfway through a fade already counts, which is why the test waits
// for a still picture afterwards.
bool shown(ClientView& view, const char* name) {
    return QTest::qWaitFor([&] {
        QQuickItem* item = view.find(name);
        return item != nullptr && item->isVisible();
    });
}

// Returns once the tap has been made; true does not say that the tapped page has arrived. A
// caption that is not in the list gives a negative row and ends the attempt before at() is called
// with it.
bool openFromHome(ClientView& view, const QString& caption) {
    if (!view.goHome()) {
        return false;
    }
    const int row = view.rowOf(caption);
    if (row < 0) {
        return false;
    }
    view.shell->main()->onActionTap(view.browseWindow().at(row)->action());
    return true;
}

// A dialog of the installation's "Dialogs" page, opened as its "more" button does.
bool openDialog(ClientView& view, const QString& caption) {
    return DialogsPage::open(*view.shell->main(), view.model(), caption,
                             [&] { return view.find("popUpDialog") != nullptr; });
}

// Whether the window's picture stayed the same for a quarter of a second.
bool settled(QQuickWindow* window) {
    QImage last;
    // The clock runs from the last change seen. The first grab differs from the empty image and
    // restarts it, so the earliest true comes 250 ms after that grab; a change seen 200 ms later
    // moves it to about 450 ms. A picture that keeps changing gives false after 3 seconds.
    QElapsedTimer unchanged;
    unchanged.start();
    return QTest::qWaitFor(
        [&] {
            const QImage now = window->grabWindow();
            if (now != last) {
                last = now;
                unchanged.restart();
            }
            return unchanged.elapsed() >= 250;
        },
        3000);
}

// True means that the key was delivered, not that it had an effect, so callers add a check of what
// the key should open. The wait comes first because find() is dereferenced without a check of its
// own.
bool focusAndKey(ClientView& view, const char* name, Qt::Key key,
                 Qt::KeyboardModifiers modifiers = {}) {
    if (!shown(view, name)) {
        return false;
    }
    view.find(name)->forceActiveFocus(Qt::TabFocusReason);
    view.key(key, modifiers);
    return true;
}

// The control takes the keyboard as Tab gives it, and shows that it has it.
bool keyboardFocused(ClientView& view, const char* name) {
    if (!shown(view, name)) {
        return false;
    }
    QQuickItem* control = view.find(name);
    // The focus reason matters: Qt Quick Controls set visualFocus only for focus that came from
    // the keyboard. With a mouse or other reason the control would have the focus without its
    // focus look, and this would return false.
    control->forceActiveFocus(Qt::TabFocusReason);
    return control->property("visualFocus").toBool();
}

// Waits in two stages, first for the splash state to offer speaker setup, for up to 10 seconds,
// then for the button's item in the window, as the click needs the item itself. After the click
// both the page and its status must be visible.
bool speakerSetupShown(ClientView& view) {
    if (!QTest::qWaitFor([&] { return view.shell->splash()->setupButtonVisible(); }, 10000) ||
        !shown(view, "setupRoundButton")) {
        return false;
    }
    view.click(view.find("setupRoundButton"));
    return shown(view, "speakerSetupPage") && shown(view, "bleStatus");
}

} // namespace

Q_DECLARE_METATYPE(ScreenState)

class TestContrastView : public QObject {
    Q_OBJECT

private slots:
    void everyShownTextIsReadable_data() {
        QTest::addColumn<ScreenState>("state");
        const auto add = [](const char* name, ScreenState state) {
            QTest::newRow(name) << state;
        };
        add("start screen, connection error", {Start::Unreachable, [](ClientView& v) {
                                                   return shown(v, "errorPanel") &&
                                                          shown(v, "retryButton");
                                               }});
        // Nothing is left to do here, because the test body has waited for the favourites before
        // it calls the callback of any row with this start.
        add("main: favourites", {Start::Favourites, [](ClientView&) {
                                     return true;
                                 }});
        // A focused symbol button keeps its symbol readable on the title bar's blue.
        add("title bar: the drawer button focused", {Start::Favourites, [](ClientView& v) {
                                                         return keyboardFocused(v, "leadingButton");
                                                     }});
        add("title bar: the search button focused", {Start::Favourites, [](ClientView& v) {
                                                         return v.goHome() &&
                                                                keyboardFocused(v, "searchButton");
                                                     }});
        add("main: home", {Start::Favourites, [](ClientView& v) {
                               return v.goHome();
                           }});
        add("main: local music", {Start::Favourites, [](ClientView& v) {
                                      return openFromHome(v, QStringLiteral("Local music"));
                                  }});
        add("drawer",
            {Start::Favourites, [](ClientView& v) {
                 v.shell->main()->drawer()->open(DrawerControl::Sections::RoomsAndZonesOpen);
                 return QTest::qWaitFor([&] { return v.shell->main()->drawer()->isOpen(); });
             }});
        add("room menu",
            {Start::Favourites, [](ClientView& v) {
                 // click() gives no value to test, so the comma expression runs it and yields
                 // true. It thereby takes its place in the chain: it runs only once the area is
                 // visible, and before the wait for the menu.
                 return shown(v, "roomCaptionArea") && (v.click(v.find("roomCaptionArea")), true) &&
                        QTest::qWaitFor([&] { return v.shell->main()->menus()->shown(); });
             }});
        add("player expanded", {Start::Favourites, [](ClientView& v) {
                                    v.shell->main()->player()->onPlayerTap();
                                    return true;
                                }});
        add("power-off menu", {Start::Favourites, [](ClientView& v) {
                                   return focusAndKey(v, "powerButton", Qt::Key_Menu) &&
                                          shown(v, "systemOffEntry");
                               }});
        for (const char* caption : {"Every entry kind", "Timer", "Bluetooth", "Room settings",
                                    "Stations", "Rename", "Sign in"}) {
            const QString name = QStringLiteral("dialog: ") + QLatin1StringView(caption);
            // The callback runs long after this loop is over. Capturing the pointer by value is
            // enough, since it points at a string literal, which lives as long as the program.
            QTest::newRow(qPrintable(name))
                << ScreenState{Start::Favourites, [caption](ClientView& v) {
                                   return openDialog(v, QLatin1StringView(caption));
                               }};
        }
        add("dialog: time picker", {Start::Favourites, [](ClientView& v) {
                                        return openDialog(v, QStringLiteral("Every entry kind")) &&
                                               focusAndKey(v, "eventTime5", Qt::Key_Return) &&
                                               shown(v, "timePicker");
                                    }});
        add("settings",
            {Start::Favourites, [](ClientView& v) {
                 v.shell->main()->onDrawerItemTap(DrawerControl::settingsId());
                 return QTest::qWaitFor([&] { return v.shell->settings()->language()->shown(); });
             }});
        add("settings, drop-down open",
            {Start::Favourites, [](ClientView& v) {
                 v.shell->main()->onDrawerItemTap(DrawerControl::settingsId());
                 if (!shown(v, "settingsLanguageRow")) {
                     return false;
                 }
                 // The row hands out its drop-down through its "control" property, and the
                 // drop-down its list through "popup". A popup's "opened" turns true only when its
                 // enter transition is over, so this row does not end in the middle of the
                 // opening.
                 QQuickItem* box =
                     v.find("settingsLanguageRow")->property("control").value<QQuickItem*>();
                 if (box == nullptr) {
                     return false;
                 }
                 box->forceActiveFocus(Qt::TabFocusReason);
                 v.key(Qt::Key_Space);
                 QObject* popup = box->property("popup").value<QObject*>();
                 return popup &&
                        QTest::qWaitFor([&] { return popup->property("opened").toBool(); });
             }});
        add("room debug", {Start::Favourites, [](ClientView& v) {
                               v.shell->main()->onDrawerItemTap(DrawerControl::roomDebugId());
                               return shown(v, "roomCard-$living");
                           }});
        add("speaker setup: devices", {Start::SpeakerSetup, [](ClientView& v) {
                                           return speakerSetupShown(v) && shown(v, "bleEntry0");
                                       }});
        add("speaker setup: passphrase",
            {Start::SpeakerSetup, [](ClientView& v) {
                 if (!speakerSetupShown(v)) {
                     return false;
                 }
                 // Each step looks for its card again, among the visible items only, because the
                 // click before it may have changed what is on the page. An item kept from an
                 // earlier step could be hidden or gone by then.
                 for (const char* card : {"bleEntry0", "bleEntry0", "bleEntry1"}) {
                     if (!QTest::qWaitFor([&] { return !v.findVisible(card).isEmpty(); })) {
                         return false;
                     }
                     v.click(v.findVisible(card).first());
                 }
                 return shown(v, "blePopupField");
             }});
    }

    void everyShownTextIsReadable() {
        QFETCH(ScreenState, state);
        // Declared before the view and so destroyed after it: the setup passes on a plain pointer
        // to this backend, which has to stay valid for as long as the window exists.
        SimulatedBleBackend speaker;
        ClientViewSetup setup;
        // Both other starts leave the server unreachable. Speaker setup differs from the plain
        // error screen only in the simulated backend and its short timings, set just below.
        setup.serverReachable = state.start == Start::Favourites;
        if (state.start == Start::SpeakerSetup) {
            setup.bleSupported = true;
            setup.speakerSetup.backend = &speaker;
            setup.speakerSetup.timings = BleSetupFixture::fastTimings();
        }
        ClientView view(setup);
        QVERIFY(view.window);
        // With an unreachable server no favourites would come, so only this start waits for them;
        // the other callbacks wait for their own items.
        if (state.start == Start::Favourites) {
            QVERIFY(view.waitForFavorites());
        }
        QVERIFY(state.reach(view));
        // What moves (a fade, a list sliding in) comes to rest first; where something keeps
        // moving (a progress bar), every fade is over by the end of the wait.
        (void)settled(view.window);
        // Each unreadable text is a line of its own in the list, so one failing row reports all
        // the problems of its screen at once.
        const QStringList problems = ContrastCheck::unreadable(view.window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestContrastView)
#include "tst_contrastview.moc"
