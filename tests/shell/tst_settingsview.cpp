// The settings screen, offscreen, against the simulated installation over loopback: opened from
// the drawer's Settings row, every control pressed in the real QML (mouse or keyboard) with its
// effect on the wire, on screen and in the preferences file; the language switch, the remote
// access login with a wrong and a right password, and the address field.
#include "../common/consolelog.h"
#include "clientview.h"
#include "installation.h"

#include <QAccessible>
#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Each value names what View::press does to a control once it is in the window. Click uses the
// mouse; the others give the control keyboard focus first and then send keys. Down and Up move a
// closed drop-down by one entry. OpenAndAccept opens the list and takes the entry that is
// highlighted at that moment, because no arrow key is sent in between.
enum class Gesture { Click, Space, Down, Up, OpenAndAccept };

// The helpers report failure by their return value (false, nullptr or -2) instead of failing the
// test themselves, so callers have to check it, mostly by wrapping the call in QVERIFY. Each test
// function makes its own View, and so its own client.
struct View : ClientView {
    // The settings screen shown, its page settled after the push.
    bool openSettings() {
        // A client that never got this far cannot show the settings, so the caller is told at once
        // and does not wait for the page as well.
        if (!waitForFavorites()) {
            return false;
        }
        // The row's handler is called directly; the drawer itself is neither opened nor clicked.
        shell->main()->onDrawerItemTap(QStringLiteral("settings"));
        return QTest::qWaitFor(
            [this] {
                // Both items are looked up again on each try, since the page may not exist until
                // the push has made it. A host that is still busy is moving the page, and a click
                // worked out then would miss. The language row's state must be shown too, because
                // several tests start from that row.
                QQuickItem* page = find("settingsPage");
                QQuickItem* host = find("navigationHost");
                return page != nullptr && page->isVisible() && host != nullptr &&
                       !host->property("busy").toBool() && shell->settings()->language()->shown();
            },
            10000);
    }
    AppSettingsState& settings() { return *shell->settings(); }
    // Scrolls the screen's body so that the item is in the window.
    void reveal(QQuickItem* item) {
        // Does nothing when the body or the item is missing; press notices by itself that the item
        // never came into the window.
        QQuickItem* body = find("settingsBody");
        if (body == nullptr || item == nullptr) {
            return;
        }
        // The position is taken relative to the scrolled content, not the window, so it stays the
        // same however far the body is scrolled already.
        const qreal y =
            item->mapToItem(body->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        // The furthest scroll position, held at 0 when the content is shorter than the body,
        // because std::clamp needs its lower bound not above its upper one. The item is placed 120
        // below the top edge where possible: with an item at 900, content of 1400 and a body of
        // 600, most is 800 and contentY becomes 780.
        const qreal most = std::max(0.0, body->property("contentHeight").toReal() - body->height());
        body->setProperty("contentY", std::clamp(y - 120, 0.0, most));
    }
    // True means only that the input was sent; what it caused is for the caller to check. False
    // means that the item is missing or hidden, did not come fully into the window within 5
    // seconds, or that its list did not open.
    bool press(QQuickItem* item, Gesture gesture) {
        if (item == nullptr || !item->isVisible()) {
            return false;
        }
        // The panels may still be growing (their height animates): scroll until the item is in
        // the window.
        const bool inWindow = QTest::qWaitFor(
            [&] {
                // Scrolling is repeated on each try, because a panel growing above the item moves
                // it and also changes how far the body can scroll.
                reveal(item);
                // The whole height of the item has to fit, not just its centre. Only top and
                // bottom are compared with the window, as the body is scrolled vertically.
                const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                if (r.top() < 0 || r.bottom() > window->height()) {
                    return false;
                }
                // Nor cut off by a panel still growing (a clipped part takes no input).
                for (QQuickItem* p = item->parentItem(); p != nullptr; p = p->parentItem()) {
                    // Every clipping ancestor has to contain the whole rectangle; ancestors that
                    // do not clip cannot cut the item off and are passed over.
                    if (p->clip() &&
                        !p->mapRectToScene(QRectF(0, 0, p->width(), p->height())).contains(r)) {
                        return false;
                    }
                }
                return true;
            },
            5000);
        if (!inWindow) {
            return false;
        }
        switch (gesture) {
        case Gesture::Click:
            click(item);
            break;
        case Gesture::Space:
            // Keys go to the item with active focus, so without this the key would reach whatever
            // had focus before. The Tab reason makes the control behave as if the user had got
            // there by keyboard.
            item->forceActiveFocus(Qt::TabFocusReason);
            key(Qt::Key_Space);
            break;
        case Gesture::Down:
            item->forceActiveFocus(Qt::TabFocusReason);
            key(Qt::Key_Down);
            break;
        case Gesture::Up:
            item->forceActiveFocus(Qt::TabFocusReason);
            key(Qt::Key_Up);
            break;
        case Gesture::OpenAndAccept:
            item->forceActiveFocus(Qt::TabFocusReason);
            key(Qt::Key_Space);
            // Return is held back until the popup reports itself opened. Sent earlier, it could
            // arrive before the list takes keys, and nothing would be chosen.
            if (!QTest::qWaitFor(
                    [item] {
                        return item->property("popup")
                            .value<QObject*>()
                            ->property("opened")
                            .toBool();
                    },
                    5000)) {
                return false;
            }
            key(Qt::Key_Return);
            break;
        }
        return true;
    }
    // A row's control: the switch, drop-down or check box inside the row of that name.
    QQuickItem* control(const char* row) {
        // A name that belongs to a row gives the row's inner control; a name that belongs to an
        // item without a "control" property, such as a button or the multicast check box, gives
        // that item itself. That is why the test table can use both kinds of name.
        QQuickItem* r = find(row);
        if (r == nullptr) {
            return nullptr;
        }
        const QVariant c = r->property("control");
        return c.isValid() ? c.value<QQuickItem*>() : r;
    }
    // The client's own preferences are synced first, so that a change it still holds in memory is
    // seen here. A key that was never written gives an invalid QVariant, which reads as an empty
    // string.
    QVariant stored(const QString& key) {
        model().preferences()->sync();
        return QSettings(preferencesPath, QSettings::IniFormat).value(key);
    }
    // The reference follows the simulator: a caller that keeps it, as the remote access test does,
    // sees later changes without asking again.
    const Scenario::Settings& simSettings() { return sim->installation().settings(); }
    // The server's transient message with this text, shown over the settings screen.
    bool toastOverSettings(const QString& text) {
        // Visibility alone is not enough, as an item faded to opacity 0 still counts as visible.
        // The text is read from the toast's parent, which holds it.
        QQuickItem* toast = find("toast");
        QQuickItem* page = find("settingsPage");
        return toast != nullptr && page != nullptr && toast->isVisible() && toast->opacity() > 0 &&
               toast->parentItem()->property("text").toString() == text && drawnOver(toast, page);
    }
    // Whether `a` is painted after (over) `b`: where their branches part, a's comes later by z,
    // or by the order of the children at the same z.
    static bool drawnOver(QQuickItem* a, QQuickItem* b) {
        // Each chain runs from the root item down to the item itself, because parents are put in
        // front. For root > overlay > toast and root > host > page the chains agree on the root
        // only, so i ends at 1 and overlay is compared with host.
        QList<QQuickItem*> chainA;
        QList<QQuickItem*> chainB;
        for (QQuickItem* p = a; p != nullptr; p = p->parentItem()) {
            chainA.prepend(p);
        }
        for (QQuickItem* p = b; p != nullptr; p = p->parentItem()) {
            chainB.prepend(p);
        }
        qsizetype i = 0;
        while (i < chainA.size() && i < chainB.size() && chainA.at(i) == chainB.at(i)) {
            ++i;
        }
        if (i == 0 || i == chainA.size() || i == chainB.size()) {
            return false; // unrelated, or one inside the other
        }
        // z orders only children of the same parent, so the two ancestors directly below the last
        // shared one decide; any z further down has no say.
        QQuickItem* branchA = chainA.at(i);
        QQuickItem* branchB = chainB.at(i);
        if (branchA->z() != branchB->z()) {
            return branchA->z() > branchB->z();
        }
        // At equal z the later child is painted later. Both branches have the same parent here, so
        // both are found in this list.
        const QList<QQuickItem*> siblings = branchA->parentItem()->childItems();
        return siblings.indexOf(branchA) > siblings.indexOf(branchB);
    }
};

// The WCAG contrast ratio of two opaque colours.
double contrast(const QColor& a, const QColor& b) {
    // Relative luminance: each sRGB channel is first made linear, with a straight line for the
    // darkest values and a power curve above, and then weighted by how bright the eye finds it.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour is put on top, so the order of the arguments does not matter. Equal
    // colours give 1, and black with white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A colour with its alpha laid over an opaque one.
QColor over(const QColor& top, const QColor& below) {
    // Plain alpha blending per channel: white with alpha 0.25 over black gives 0.25 in each
    // channel. The alpha of the lower colour is not looked at and the result is opaque, so the
    // lower colour has to be opaque for this to be right.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

// One row of the everyControl table. Empty functions and an empty storedKey skip their step, but
// the commands are compared in every case, so leaving them out demands that the press sends
// nothing. The table uses designated initialisers, which must follow the order of the fields; a
// new field has to be named in its place.
struct ControlCase {
    const char* control = nullptr; // a row (its control is pressed) or a control's objectName
    Gesture gesture = Gesture::Click;
    // Runs with the settings screen open and before the control is looked up, so it may bring up
    // the row that is then pressed.
    std::function<void(View&)> prepare;
    QStringList commands;
    // On screen (or in the client) afterwards; waited for.
    std::function<bool(View&)> shown;
    // In the preferences file afterwards.
    QString storedKey;
    // Compared as text, so a switch is written here as "true" and not as a bool.
    QString storedValue;
};

// Sets the client's state directly, without pressing the switch, so that a case for a latency row
// does not depend on the expert switch working.
void expert(View& v) {
    v.settings().setExpert(true);
}
// Brings up the erase and factory reset buttons, again without pressing their switch.
void resetButtons(View& v) {
    v.settings().setShowResetButtons(true);
}
// An item that does not exist counts as not visible, so a negated call is also satisfied by a
// dialog that has been destroyed.
bool visible(View& v, const char* name) {
    QQuickItem* item = v.find(name);
    return item != nullptr && item->isVisible();
}
// A missing control gives -2, because -1 is what a drop-down itself reports when nothing is
// selected.
int currentIndex(View& v, const char* row) {
    QQuickItem* c = v.control(row);
    return c ? c->property("currentIndex").toInt() : -2;
}
// A missing control reads as unchecked, so a check for "off" says something only where the control
// is known to exist.
bool checkedState(View& v, const char* row) {
    QQuickItem* c = v.control(row);
    return c && c->property("checked").toBool();
}

} // namespace

// Lets the type be a column of a test table and be read by QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ControlCase)
Q_DECLARE_METATYPE(Gesture)

class TestSettingsView : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name without it: the first
    // fills the table, and the second runs once for each row.
    void everyControl_data();
    void everyControl();
    void languageSwitchChangesTheTexts();
    void remoteAccessWrongThenRightPassword();
    void addressInvalidThenValid();
    void everyRowReachableByTab();
    void dropDownOptionsReadable_data();
    void dropDownOptionsReadable();
    void escapeClosesTheOpenListFirst_data();
    void escapeClosesTheOpenListFirst();
};

// The number at the end of a command is not always the list index. Language, latency and device
// options are sent counted from 1, so index 1 is sent as 2; users and zones are sent as the index
// itself. The arrow cases rely on the selection the simulator starts with, as each moves it by one
// entry.
void TestSettingsView::everyControl_data() {
    QTest::addColumn<ControlCase>("c");
    // Both the screen stack and the main screen's own record of the active entry have to leave the
    // settings; either one alone could stay behind.
    QTest::newRow("back arrow closes the screen")
        << ControlCase{.control = "settingsBackButton", .shown = [](View& v) {
                           return v.shell->navigation()->top() == NavigationState::Screen::Main &&
                                  !v.shell->main()->navigation()->settingsActive();
                       }};
    // No command is listed, so the theme must stay a matter of the client: it is stored and
    // nothing goes to the server.
    QTest::newRow("theme chosen from its list") << ControlCase{.control = "settingsThemeRow",
                                                               .gesture = Gesture::OpenAndAccept,
                                                               .storedKey = "APP_THEME_KEY",
                                                               .storedValue = "Dark"};
    // The row is judged by its height and not by visibility, since it collapses; up to 2 is
    // accepted as collapsed. The connection must have no static address left, otherwise it would
    // keep using that one instead of looking up.
    QTest::newRow("lookup switched on: address row collapses, connection looks up")
        << ControlCase{.control = "settingsStaticIpRow",
                       .shown =
                           [](View& v) {
                               QQuickItem* row = v.find("settingsAddressRow");
                               return row && row->height() <= 2 && v.model().autoIpLookup() &&
                                      !v.model().connection()->staticServerIp();
                           },
                       .storedKey = "AUTO_IP_KEY",
                       .storedValue = "true"};
    QTest::newRow("expert switch by Space shows the latency rows") << ControlCase{
        .control = "settingsExpertRow", .gesture = Gesture::Space, .shown = [](View& v) {
            return visible(v, "settingsLanLatencyRow");
        }};
    // The list starts at index 0; Down moves it to 1, which is sent as 2.
    QTest::newRow("LAN latency by arrow")
        << ControlCase{.control = "settingsLanLatencyRow",
                       .gesture = Gesture::Down,
                       .prepare = expert,
                       .commands = {"menu:setting:lan_latency:2"},
                       .shown = [](View& v) {
                           return currentIndex(v, "settingsLanLatencyRow") == 1;
                       }};
    // This list starts at index 1, so the same key ends at 2 and sends 3.
    QTest::newRow("WiFi latency by arrow")
        << ControlCase{.control = "settingsWlanLatencyRow",
                       .gesture = Gesture::Down,
                       .prepare = expert,
                       .commands = {"menu:setting:wlan_latency:3"},
                       .shown = [](View& v) {
                           return currentIndex(v, "settingsWlanLatencyRow") == 2;
                       }};
    // Multicast starts switched on. The simulator's own setting is checked besides the box, so a
    // box that only changed its look would fail.
    QTest::newRow("multicast check box") << ControlCase{
        .control = "settingsMulticastCheck",
        .gesture = Gesture::Space,
        .prepare = expert,
        .commands = {"menu:setting:multicast:off"},
        .shown = [](View& v) {
            return !v.simSettings().multicast && !checkedState(v, "settingsMulticastCheck");
        }};
    QTest::newRow("device by arrow")
        << ControlCase{.control = "settingsDeviceRow",
                       .gesture = Gesture::Down,
                       .commands = {"menu:setting:device:2"},
                       .shown = [](View& v) {
                           return currentIndex(v, "settingsDeviceRow") == 1;
                       }};
    // Up goes from index 2 to 1 and is sent as 1, with nothing added.
    QTest::newRow("users by arrow, counted from 0; the notice") << ControlCase{
        .control = "settingsUsersRow",
        .gesture = Gesture::Up,
        .commands = {"menu:setting:users:1"},
        .shown = [](View& v) {
            return currentIndex(v, "settingsUsersRow") == 1 && visible(v, "settingsNotice");
        }};
    QTest::newRow("zones by arrow; the notice") << ControlCase{
        .control = "settingsZonesRow",
        .gesture = Gesture::Up,
        .commands = {"menu:setting:zones:0"},
        .shown = [](View& v) {
            return currentIndex(v, "settingsZonesRow") == 0 && visible(v, "settingsNotice");
        }};
    // The press only opens the login: no command may be sent yet, and the switch must still be
    // off, as the server has accepted nothing.
    QTest::newRow("remote access asks for the login") << ControlCase{
        .control = "settingsRemoteAccessRow", .gesture = Gesture::Space, .shown = [](View& v) {
            return visible(v, "loginUser0Input") && !checkedState(v, "settingsRemoteAccessRow");
        }};
    QTest::newRow("bluetooth switch")
        << ControlCase{.control = "settingsBluetoothRow",
                       .commands = {"menu:setting:ble:off"},
                       .shown = [](View& v) {
                           return !checkedState(v, "settingsBluetoothRow");
                       }};
    QTest::newRow("update switch; the notice") << ControlCase{
        .control = "settingsUpdateRow",
        .gesture = Gesture::Space,
        .commands = {"menu:setting:client_update:on"},
        .shown = [](View& v) {
            return checkedState(v, "settingsUpdateRow") && visible(v, "settingsNotice");
        }};
    QTest::newRow("reset switch shows the buttons")
        << ControlCase{.control = "settingsResetRow", .shown = [](View& v) {
                           return visible(v, "settingsFactoryResetButton");
                       }};
    // Nothing changes on screen that is checked here, so the exact command is the whole test; the
    // same holds for the next two rows.
    QTest::newRow("clear manifest button") << ControlCase{.control = "settingsClearManifestButton",
                                                          .prepare = resetButtons,
                                                          .commands = {"menu:debug:erase:eeprom"}};
    QTest::newRow("clear WLAN button by Space")
        << ControlCase{.control = "settingsClearWlanButton",
                       .gesture = Gesture::Space,
                       .prepare = resetButtons,
                       .commands = {"menu:debug:erase:wlan"}};
    QTest::newRow("factory reset button") << ControlCase{.control = "settingsFactoryResetButton",
                                                         .prepare = resetButtons,
                                                         .commands = {"menu:debug:factory:reset"}};
    // The button belongs to the notice, which appears once a setting such as the client update has
    // changed. The toggle sends a command of its own, which everyControl lets pass before it sets
    // its mark, so only the restart is counted.
    QTest::newRow("apply now restarts the device") << ControlCase{
        .control = "settingsApplyNowButton",
        .prepare = [](View& v) { v.settings().clientUpdate()->toggle(true); },
        .commands = {"menu:device:restart"},
        .shown =
            [](View& v) {
                return !visible(v, "settingsNotice") && v.sim->installation().restarts() == 1;
            }};
}

void TestSettingsView::everyControl() {
    QFETCH(ControlCase, c);
    View v;
    QVERIFY(v.openSettings());
    if (c.prepare) {
        c.prepare(v);
        // What the preparation sent is through before the press.
        v.commandsSince(v.commandMark());
    }
    // Looked up after the preparation, and then waited for, because the row may be made or
    // unfolded only by that preparation.
    QQuickItem* control = v.control(c.control);
    QVERIFY2(control != nullptr, c.control);
    QTRY_VERIFY2_WITH_TIMEOUT(control->isVisible(), c.control, 5000);
    // Taken as late as possible, so that what the client sent while connecting and opening the
    // screen is left out.
    const qsizetype mark = v.commandMark();
    QVERIFY(v.press(control, c.gesture));
    // The whole list has to match, so a command sent twice or an extra one fails just as a missing
    // one does.
    QCOMPARE(v.commandsSince(mark), c.commands);
    if (c.shown) {
        QTRY_VERIFY_WITH_TIMEOUT(c.shown(v), 5000);
    }
    // Retried, because the value may reach the preferences a little after the press.
    if (!c.storedKey.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(v.stored(c.storedKey).toString(), c.storedValue, 5000);
    }
}

void TestSettingsView::languageSwitchChangesTheTexts() {
    View v;
    QVERIFY(v.openSettings());
    // The same item is kept through the switch, so its text has to change in place while the
    // screen stays open.
    QQuickItem* title = v.find("settingsTitle");
    QVERIFY(title != nullptr);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Settings"));
    const qsizetype mark = v.commandMark();
    // The simulator shows en_US (option 2); the one above is de_DE.
    QVERIFY(v.press(v.control("settingsLanguageRow"), Gesture::Up));
    // The choice is on its way to the server as option 1, which is index 0 in the list. The title
    // is waited for afterwards, as it changes later than the command is sent.
    QCOMPARE(v.commandsSince(mark), QStringList({"menu:setting:locale:1"}));
    QTRY_COMPARE_WITH_TIMEOUT(title->property("text").toString(), QStringLiteral("Einstellungen"),
                              5000);
    QCOMPARE(currentIndex(v, "settingsLanguageRow"), 0);
    // The option shown again sends nothing.
    const qsizetype again = v.commandMark();
    // Index 0 is the first entry, so Up has nowhere to go and the selection stays as it is.
    QVERIFY(v.press(v.control("settingsLanguageRow"), Gesture::Up));
    QCOMPARE(v.commandsSince(again), QStringList());
}

void TestSettingsView::remoteAccessWrongThenRightPassword() {
    // Made before the client, so that the client's console lines are collected from its start.
    ConsoleLog log;
    View v;
    QVERIFY(v.openSettings());
    const Scenario::Settings& s = v.simSettings();
    QVERIFY(!s.remoteUser.isEmpty());
    // Built from the right password, so it differs from it whatever the simulator is set up with.
    const QString wrong = QStringLiteral("wrong-") + s.remotePassword + QStringLiteral("-x9");
    // The wrong one goes first, while access is still off. The right one then leaves access on,
    // which the switching-off part at the end needs.
    const QStringList passwords{wrong, s.remotePassword};
    for (const QString& password : passwords) {
        const bool right = password == s.remotePassword;
        QVERIFY(v.press(v.control("settingsRemoteAccessRow"), Gesture::Click));
        // The dialog's entries are made anew for each opening: the shown ones.
        QQuickItem* user = nullptr;
        QQuickItem* pass = nullptr;
        QQuickItem* ok = nullptr;
        // The lambda is called again on each retry, so all three items are searched afresh until
        // they are visible at the same time. Entries of an earlier opening may still exist,
        // hidden, and must not be picked.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const auto shown = [&](const char* name) {
                    const QList<QQuickItem*> found = v.findVisible(name);
                    return found.isEmpty() ? nullptr : found.first();
                };
                user = shown("loginUser0Input");
                pass = shown("loginPassword0Input");
                ok = shown("loginOk0");
                return user && pass && ok;
            }(),
            5000);
        user->forceActiveFocus();
        v.type(s.remoteUser);
        // All typed characters have to have arrived before the focus moves on, or the rest of them
        // would land in the next field.
        QTRY_COMPARE_WITH_TIMEOUT(user->property("text").toString(), s.remoteUser, 5000);
        pass->forceActiveFocus();
        v.type(password);
        QTRY_COMPARE_WITH_TIMEOUT(pass->property("text").toString(), password, 5000);
        // The dialog's rows below its first screenful are placed after its first frame: a
        // frame passes first, so that the button stands where it is drawn.
        QSignalSpy framed(v.window, &QQuickWindow::frameSwapped);
        // Asks for a frame explicitly, since a window with nothing to redraw may not draw one and
        // the wait would run out. The spy is made beforehand so that the frame cannot slip past
        // it.
        v.window->update();
        QVERIFY(framed.wait(2000));
        const qsizetype mark = v.commandMark();
        v.click(ok);
        // The simulator's record masks the password itself; the switch shows what it took.
        QTRY_COMPARE_WITH_TIMEOUT(v.commandsSince(mark),
                                  QStringList({QStringLiteral("menu:setting:rport:auth:") +
                                               s.remoteUser + QStringLiteral(":***")}),
                                  5000);
        // The dialog closes for the wrong password as well; the refusal comes as a message of its
        // own.
        QTRY_VERIFY_WITH_TIMEOUT(!visible(v, "loginUser0Input"), 5000);
        // After a wrong password the switch looks the same as before, off, so the message is also
        // the proof that the server's answer has arrived before the switch is checked.
        if (!right) {
            // The server's refusal is seen over the settings screen, not under it.
            QTRY_VERIFY_WITH_TIMEOUT(
                v.toastOverSettings(QStringLiteral("Wrong password! Please try again..")), 5000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(checkedState(v, "settingsRemoteAccessRow"), right, 5000);
        QCOMPARE(s.remoteAccess, right);
    }
    // Neither password reached a console line or the preferences file.
    for (const QString& password : passwords) {
        // This runs for the wrong password too, since a mistyped one is often close to the real
        // one.
        QVERIFY2(!log.anyContains(password), qPrintable(password));
        v.model().preferences()->sync();
        QFile file(v.preferencesPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(password.toUtf8()));
    }
    // Shows that the log did collect the lines about sent actions; without it, an empty log would
    // pass the check above.
    QVERIFY(log.all().contains(QStringLiteral("RawSocketConnection: sendAction=")));

    // Switching off asks first; Cancel sends nothing, OK switches it off.
    for (const int button : {2, 1}) {
        // Button 2 is Cancel and button 1 is OK. Cancel has to come first: it leaves access on, so
        // that OK still has something to switch off.
        QVERIFY(v.press(v.control("settingsRemoteAccessRow"), Gesture::Space));
        // Each opening makes its buttons anew: the shown one, placed by a frame.
        QQuickItem* answer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QList<QQuickItem*> found =
                    v.findVisible(button == 1 ? "dialogButton1" : "dialogButton2");
                answer = found.isEmpty() ? nullptr : found.first();
                return answer != nullptr;
            }(),
            5000);
        QSignalSpy framed(v.window, &QQuickWindow::frameSwapped);
        v.window->update();
        QVERIFY(framed.wait(2000));
        const qsizetype mark = v.commandMark();
        // The closed dialog's buttons go with it.
        const QPointer<QQuickItem> shown(answer);
        v.click(answer);
        if (button == 1) {
            QTRY_COMPARE_WITH_TIMEOUT(v.commandsSince(mark),
                                      QStringList({"menu:setting:rport:off:"}), 5000);
        } else {
            // The pointer turns null when the dialog destroys its button, and this is tested
            // first, so isVisible is not called on a deleted item. Only once the dialog has closed
            // is the list of commands checked to be empty.
            QTRY_VERIFY_WITH_TIMEOUT(shown.isNull() || !shown->isVisible(), 5000);
            QCOMPARE(v.commandsSince(mark), QStringList());
        }
        QTRY_COMPARE_WITH_TIMEOUT(checkedState(v, "settingsRemoteAccessRow"), button == 2, 5000);
    }
}

void TestSettingsView::addressInvalidThenValid() {
    View v;
    QVERIFY(v.openSettings());
    QQuickItem* field = v.find("settingsAddressField");
    QVERIFY(field != nullptr);
    QVERIFY(field->isVisible());
    QCOMPARE(field->property("text").toString(), QStringLiteral("127.0.0.1"));
    // The field takes focus directly and not through press, so it is scrolled into the window
    // here.
    v.reveal(field);
    field->forceActiveFocus();
    // Not one of the texts on the way to this is an address: nothing is stored.
    QTest::keyClick(v.window, Qt::Key_A, Qt::ControlModifier);
    v.type(QStringLiteral("300.1.1.1"));
    QTRY_VERIFY_WITH_TIMEOUT(visible(v, "settingsAddressError"), 5000);
    // The last valid address stays in the file and in the model, while the field keeps what the
    // user typed so that it can be corrected.
    QCOMPARE(v.stored(QStringLiteral("SERVER_IP_KEY")).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("300.1.1.1"));
    QCOMPARE(v.model().serverIp(), std::optional<QString>(QStringLiteral("127.0.0.1")));

    // Selects the refused text, so that the new address replaces it and is not added to its end.
    QTest::keyClick(v.window, Qt::Key_A, Qt::ControlModifier);
    v.type(QStringLiteral("10.0.0.5"));
    // There is no button to confirm with: the address counts as soon as the text is a valid one.
    QTRY_VERIFY_WITH_TIMEOUT(!visible(v, "settingsAddressError"), 5000);
    QCOMPARE(v.stored(QStringLiteral("SERVER_IP_KEY")).toString(), QStringLiteral("10.0.0.5"));
    QCOMPARE(v.model().serverIp(), std::optional<QString>(QStringLiteral("10.0.0.5")));
    // The link in use stays; the next connect goes to the new address.
    QVERIFY(v.model().connected());
    QCOMPARE(v.model().connection()->staticServerIp(),
             std::optional<QString>(QStringLiteral("10.0.0.5")));
}

void TestSettingsView::everyRowReachableByTab() {
    View v;
    QVERIFY(v.openSettings());
    // Without these two, the latency rows and the reset buttons are hidden and Tab would skip
    // them.
    v.settings().setExpert(true);
    v.settings().setShowResetButtons(true);
    QQuickItem* back = v.find("settingsBackButton");
    QVERIFY(back != nullptr);
    back->forceActiveFocus(Qt::TabFocusReason);
    QStringList names;
    // Normally the walk ends when the focus comes round to the back arrow; 40 steps is only a
    // bound, so that a chain that never returns there cannot hang the test.
    for (int i = 0; i < 40; ++i) {
        v.key(Qt::Key_Tab);
        QQuickItem* focus = v.window->activeFocusItem();
        if (focus == nullptr || focus == back) {
            break;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focus);
        QVERIFY(accessible != nullptr);
        // Names are taken from the focused item itself, so a control whose name is set only on its
        // surrounding row would be missed and reported. The order is not checked, and further
        // names do no harm.
        names << accessible->text(QAccessible::Name);
    }
    for (const char* expected :
         {"Static menu-server IP", "Language", "Expert mode", "Room latency LAN",
          "Room latency WiFi", "WiFi multicast", "Device", "Users", "Zones", "Remote access",
          "Bluetooth setup", "Automatic client update", "Reset", "Erase manifest", "Erase WLAN",
          "Factory reset"}) {
        QVERIFY2(names.contains(QString::fromLatin1(expected)),
                 qPrintable(QString::fromLatin1(expected) + QStringLiteral(" not in ") +
                            names.join(QStringLiteral(", "))));
    }
}

// Every option of an open drop-down, the one shown and the others, is readable: its text against
// what is drawn behind it (its own fill where it has one, else the list's) has a contrast ratio
// of at least 4.5.
void TestSettingsView::dropDownOptionsReadable_data() {
    QTest::addColumn<QString>("row");
    QTest::newRow("language") << QStringLiteral("settingsLanguageRow");
    QTest::newRow("device") << QStringLiteral("settingsDeviceRow");
    QTest::newRow("users") << QStringLiteral("settingsUsersRow");
}

void TestSettingsView::dropDownOptionsReadable() {
    QFETCH(QString, row);
    View v;
    QVERIFY(v.openSettings());
    QQuickItem* box = v.control(qPrintable(row));
    QVERIFY(box != nullptr);
    QObject* popup = box->property("popup").value<QObject*>();
    QVERIFY(popup != nullptr);
    QVERIFY(v.press(box, Gesture::Space));
    QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 5000);
    auto* list = popup->property("contentItem").value<QQuickItem*>();
    auto* listBackground = popup->property("background").value<QQuickItem*>();
    QVERIFY(list != nullptr && listBackground != nullptr);
    const QColor listColour = listBackground->property("color").value<QColor>();
    // The colours are blended over this one, and that gives a true result only if it is opaque.
    QCOMPARE(listColour.alpha(), 255);
    // The list keeps its options as children of an inner content item, next to helper items such
    // as a highlight. The loop tells options apart by their "highlighted" property, which the
    // helpers lack.
    auto* rows = list->property("contentItem").value<QQuickItem*>();
    QVERIFY(rows != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(rows->childItems().size() >= 2, 5000);
    int others = 0;
    for (QQuickItem* option : rows->childItems()) {
        if (!option->isVisible() || !option->property("highlighted").isValid()) {
            continue;
        }
        auto* label = option->property("contentItem").value<QQuickItem*>();
        auto* fill = option->property("background").value<QQuickItem*>();
        QVERIFY(label != nullptr);
        // Starts as the list's colour and stays so when the option has no visible fill; a
        // see-through fill is blended over it first.
        QColor behind = listColour;
        if (fill != nullptr && fill->isVisible()) {
            behind = over(fill->property("color").value<QColor>(), listColour);
        }
        // The text is blended as well, so that faded text is measured as the eye sees it and not
        // by its full colour.
        const QColor text = over(label->property("color").value<QColor>(), behind);
        const double ratio = contrast(text, behind);
        const QString what = option->property("text").toString() + QStringLiteral(": ") +
                             text.name() + QStringLiteral(" on ") + behind.name() +
                             QStringLiteral(" = ") + QString::number(ratio, 'f', 2);
        QVERIFY2(ratio >= 4.5, qPrintable(what));
        if (!option->property("highlighted").toBool()) {
            ++others;
        }
    }
    // The options other than the highlighted one were looked at too.
    QVERIFY(others >= 1);
}

// Escape with a drop-down open closes only its list; the next Escape closes the screen.
void TestSettingsView::escapeClosesTheOpenListFirst_data() {
    QTest::addColumn<Gesture>("opening");
    QTest::newRow("opened by a click") << Gesture::Click;
    QTest::newRow("opened by Space") << Gesture::Space;
}

void TestSettingsView::escapeClosesTheOpenListFirst() {
    QFETCH(Gesture, opening);
    View v;
    QVERIFY(v.openSettings());
    QQuickItem* box = v.control("settingsLanguageRow");
    QVERIFY(box != nullptr);
    QObject* popup = box->property("popup").value<QObject*>();
    QVERIFY(popup != nullptr);
    // Set before the list opens, so the check further down covers the opening, the first Escape
    // and the closing.
    const qsizetype mark = v.commandMark();
    QVERIFY(v.press(box, opening));
    QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 5000);
    v.key(Qt::Key_Escape);
    // Waits for "visible" to go and not just "opened", since a list that is still fading out could
    // take the next Escape for itself.
    QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 5000);
    // The first Escape must not have reached the page: the settings are still the top screen and
    // still the active entry.
    QCOMPARE(v.shell->navigation()->top(), NavigationState::Screen::Settings);
    QVERIFY(v.shell->main()->navigation()->settingsActive());
    // Nothing was chosen on the way.
    QCOMPARE(v.commandsSince(mark), QStringList());
    v.key(Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(v.shell->navigation()->top(), NavigationState::Screen::Main, 5000);
    QVERIFY(!v.shell->main()->navigation()->settingsActive());
}

// Sets up a full GUI application, which the window, the QML scene and the simulated mouse and
// keyboard input need.
QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"
