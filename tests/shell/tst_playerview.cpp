// The player bar and the volume row in the real QML, offscreen, against the simulated
// installation: every button, key, the wheel, the slider and the power-off menu, checked on the
// wire (the simulator's commands) or on screen.
#include "clientview.h"
#include <shell/qmlsetup.h>

#include <QAccessible>
#include <QRegularExpression>

#include <QWheelEvent>
#include <algorithm>

namespace {

// The state prepare() brings the view to before the gesture. The two later values add steps to
// what Playing already waits for.
enum class Start { Playing, PlayerExpanded, RockerRoom };
// Each value has its own case in controls(), which decides which fields of a PlayerRow are read. A
// new gesture needs a case there as well as a row.
enum class Gesture {
    Click,
    LongPressChoose,
    Key,
    Wheel,
    SliderJump,
    SliderDrag,
    DropEntry,
    SeekDrag
};

// One row of controls(): where to start, what to do and what must come of it. If sentOk is set it
// judges the commands and sends is not compared; otherwise the commands must equal sends exactly.
// A row with neither therefore demands silence on the wire. The check in shows comes on top of
// either.
struct PlayerRow {
    Start start = Start::Playing;
    Gesture gesture = Gesture::Click;
    // Required for each gesture except Key, which goes to the window and not to a control.
    const char* item = nullptr; // the control's objectName
    // Long press: the menu entry chosen; none: a tap beside the menu.
    const char* choose = nullptr;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // Read by the Key gesture only, as are the key and its modifiers.
    int presses = 1;
    // The commands the gesture sends, in order (read before the gesture); none when not set.
    std::function<QStringList(ClientView&)> sends;
    // For gestures whose exact values depend on the pointer: a check of what was sent.
    std::function<bool(ClientView&, const QStringList&)> sentOk;
    // Polled until it holds, and before the commands are read, so it also gives the gesture time
    // to take effect.
    std::function<bool(ClientView&)> shows;
};

// The common start of the volume commands: set: with a number is appended for a slider room, plus
// or minus for a rocker room.
QString volumeAction(ClientView& v) {
    return v.model().getVolumeItem()->action();
}

// The volume commands from the active room's value on: `steps` one by one.
QStringList volumeSteps(ClientView& v, int from, std::initializer_list<int> steps) {
    // Each step is an offset from the same starting value, not from the step before. From 35, {1,
    // 2, 3} gives 36, 37, 38 and {-1, -2} gives 34, 33.
    QStringList list;
    for (int s : steps) {
        list << volumeAction(v) + QStringLiteral("set:") + QString::number(from + s);
    }
    return list;
}

// Takes the number from the end of a command: one ending in volume:set:36 gives 36. Anything else,
// a rocker's plus included, gives -1, which callers use to drop commands that set no volume.
int volumeOf(const QString& command) {
    static const QRegularExpression set(QStringLiteral("volume:set:(\\d+)$"));
    const QRegularExpressionMatch m = set.match(command);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QPoint sliderPoint(const QQuickItem* slider, double fraction) {
    const double left = slider->property("leftPadding").toDouble();
    const double available = slider->property("availableWidth").toDouble();
    return slider->mapToScene(QPointF(left + fraction * available, slider->height() / 2)).toPoint();
}

// How the power-off menu is opened, and how it is left.
enum class MenuOpener { LongPress, MenuKey, ShiftF10, ScreenReader };
// In the rows below only ChooseByKeys leads to a command; the other ways must leave the wire
// silent.
enum class MenuLeave { Escape, TapBeside, PowerButtonAgain, ChooseByKeys };

// Opener and leave are handled in two separate switches, so they can be combined freely. The
// commands listed must match what was sent exactly, and an empty list means none.
struct PowerMenuRow {
    MenuOpener opener = MenuOpener::LongPress;
    MenuLeave leave = MenuLeave::Escape;
    QStringList sends;
};

// The power-off menu's entries as a person sees them: both shown, and neither under the spot
// the press that opened the menu was on.
bool menuShownAwayFrom(ClientView& view, QPoint pressed) {
    // A missing, hidden, half-faded or still empty entry counts as not shown. The caller polls
    // this, so it turns true only once the opening animation is over.
    for (const char* name : {"userOffEntry", "systemOffEntry"}) {
        QQuickItem* entry = view.find(name);
        if (entry == nullptr || !entry->isVisible() || entry->opacity() < 1.0 ||
            entry->width() <= 0 || entry->height() <= 0) {
            return false;
        }
        const QRectF shown = entry->mapRectToScene(QRectF(0, 0, entry->width(), entry->height()));
        // Both tests use scene coordinates: the entry must not cover the pressed point, and it
        // must lie wholly inside the window, not cut off at an edge.
        if (shown.contains(pressed) || !QRectF(QPointF(), view.window->size()).contains(shown)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Needed so that QFETCH and addColumn can carry the rows in a QVariant. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(PlayerRow)
Q_DECLARE_METATYPE(PowerMenuRow)

class TestPlayerView : public QObject {
    Q_OBJECT

    static bool prepare(ClientView& view, Start start) {
        // Reports failure as a bool, because a QVERIFY in a helper would only leave the helper and
        // let the test run on. Callers wrap the call in QVERIFY.
        if (!view.waitForFavorites()) {
            return false;
        }
        ChoralinkMixerState* mixer = view.shell->main()->mixer();
        // The tests reckon their expected commands from the current volume, so it must have
        // arrived and be above zero first.
        if (!QTest::qWaitFor([&] { return mixer->enabled() && mixer->value() > 0; }, 5000)) {
            return false;
        }
        if (start == Start::PlayerExpanded) {
            // The tap is made through the shell, as getting to the expanded player is only
            // preparation here. The click on the bar itself has its own row in controls().
            view.shell->main()->player()->onPlayerTap();
            QQuickItem* panel = view.find("bottomPanel");
            return panel &&
                   QTest::qWaitFor(
                       [&] {
                           // Waits for the full height, because slider points worked out while the
                           // panel still grows would be off by the time they are pressed.
                           return panel->height() == panel->property("expandedHeight").toDouble();
                       },
                       5000);
        }
        if (start == Start::RockerRoom) {
            // The office: a rocker volume, and off until its power is switched.
            const ChoralinkItemList& rooms = view.model().window(QStringLiteral("1"));
            const auto office = std::find_if(rooms.begin(), rooms.end(), [](const auto& r) {
                return r->caption() == QLatin1String("Office");
            });
            if (office == rooms.end()) {
                return false;
            }
            // Copied before the room is tapped: the waits below run the event loop, and an update
            // of the room list could leave the iterator pointing at nothing.
            const QString power = (*office)->iconAction();
            view.shell->main()->onDrawerItemTap((*office)->action());
            if (!QTest::qWaitFor([&] { return mixer->isRocker(); }, 5000)) {
                return false;
            }
            // Sent only after the mixer has turned into a rocker, so the power command follows the
            // change of room and the wait for enabled() is about the new room.
            view.shell->main()->onActionTap(power);
            return QTest::qWaitFor([&] { return mixer->enabled(); }, 5000);
        }
        return true;
    }

private slots:
    // Accessibility is switched on by hand because no screen reader runs during the tests, and the
    // row that opens the menu through the accessible interface depends on it. It comes before any
    // view is built.
    void initTestCase() {
        prepareChoralinkApplication();
        QAccessible::setActive(true);
    }

    // The expanded player's second line stands centred while it fits and scrolls when it
    // does not.
    void secondLineScrollsOnlyWhenTooLong() {
        ClientView view;
        QVERIFY(prepare(view, Start::PlayerExpanded));
        QQuickItem* line = view.find("nowPlayingLine");
        QVERIFY(line);
        // Searched below this line only, so a strip of the same name elsewhere in the window
        // cannot be picked up.
        QQuickItem* strip = ClientView::find(line, "marqueeStrip");
        QVERIFY(strip);
        QTRY_VERIFY(line->isVisible() && line->width() > 0);
        QVERIFY(!line->property("scrolling").toBool());
        QVERIFY(strip->x() > 0);
        // Centred means equal space on both sides: a strip 200 wide in a line of 300 stands at 50,
        // and 50 * 2 + 200 is 300. Rounding takes out fractions of a pixel.
        QCOMPARE(qRound(strip->x() * 2 + strip->width()), qRound(line->width()));

        // A copy is changed and handed over as a new item. Editing the one the model holds would
        // alter it without the model taking part.
        ChoralinkItemPtr longer = std::make_shared<ChoralinkItem>(*view.model().player());
        PlayerItem longerPlayer = longer->playerItem();
        longerPlayer.line2 =
            QStringLiteral("A second line far too long to fit in the player bar at all");
        longer->setPlayerItem(longerPlayer);
        view.model().setPlayer(longer);
        QTRY_VERIFY(line->property("scrolling").toBool());
        // The flag alone would not prove movement; a negative position shows the strip has really
        // run past the left edge.
        QTRY_VERIFY(strip->x() < 0);
    }

    // A server that answers late: its answers to earlier values arrive while the finger is
    // still on the way up; the knob under the finger never goes back, and after the release it
    // stands where the server confirms, which is where the finger let go.
    void dragAgainstSlowServer() {
        ClientViewSetup setup;
        // The delay goes into the setup before the view is built from it.
        setup.sim.timings.mixerAnswerMs = 120;
        ClientView view(setup);
        QVERIFY(prepare(view, Start::Playing));
        ChoralinkMixerState* mixer = view.shell->main()->mixer();
        const int start = mixer->value();
        QQuickItem* slider = view.find("volumeSlider");
        QVERIFY(slider);
        const auto knob = [slider] {
            return slider->property("value").toDouble();
        };
        // On the knob, half a step right of it, so the press itself changes nothing; ten
        // steps up stay within the guard.
        const QPoint from = sliderPoint(slider, (start + 0.5) / 100.0);
        // From a start of 35 the three points lie at 0.355, 0.40 and 0.45 of the travel.
        const QPoint middle = sliderPoint(slider, (start + 5) / 100.0);
        const QPoint to = sliderPoint(slider, (start + 10) / 100.0);
        view.press(from);
        QList<double> shown;
        // The knob is noted along the way and not only at the end, so even a brief jump back is
        // caught by the sort check below.
        view.moveMouse(from, middle, 10, [&] { shown << knob(); });
        // An answer arrives mid-drag; the knob stays under the finger.
        const double atMiddle = knob();
        // The button is still held here. Waiting for the server's first answer makes sure there
        // was something that could have pulled the knob back.
        QTRY_VERIFY(mixer->value() != start);
        QCOMPARE(knob(), atMiddle);
        view.moveMouse(middle, to, 10, [&] { shown << knob(); });
        // Read before the release, because afterwards the server's answers may move the knob and
        // the comparison would prove nothing.
        const int released = int(knob());
        view.release(to);
        QStringList rising;
        for (double v : std::as_const(shown)) {
            rising << QString::number(v);
        }
        // Equal neighbours are allowed, since several small moves can fall within one step; only a
        // lower value after a higher one fails.
        QVERIFY2(std::is_sorted(shown.begin(), shown.end()),
                 qPrintable(QStringLiteral("the knob went back: ") + rising.join(u' ')));
        QTRY_COMPARE(mixer->value(), released);
        QTRY_COMPARE(qRound(knob()), released);
        QStringList sent = view.sim->commands();
        // Commands that set no volume are dropped, so the last one left is the volume the server
        // was finally asked for.
        sent.removeIf([](const QString& c) { return volumeOf(c) < 0; });
        QVERIFY(!sent.isEmpty());
        QCOMPARE(volumeOf(sent.last()), released);
    }

    // The power-off menu is no trap: it opens by a long press, by the keyboard on the power
    // button and by a screen reader's action; it stands clear of the power button, so a second
    // press there only closes it; Escape and a tap beside it close it without a command.
    void powerOffMenuIsNoTrap_data() {
        QTest::addColumn<PowerMenuRow>("row");
        const QStringList none;
        QTest::newRow("held, Escape")
            << PowerMenuRow{MenuOpener::LongPress, MenuLeave::Escape, none};
        QTest::newRow("held, a tap beside it")
            << PowerMenuRow{MenuOpener::LongPress, MenuLeave::TapBeside, none};
        // The press closes the menu whether the menu's layer or the button takes it first.
        QTest::newRow("context-menu key, the power button tapped")
            << PowerMenuRow{MenuOpener::MenuKey, MenuLeave::PowerButtonAgain, none};
        QTest::newRow("context-menu key, Escape")
            << PowerMenuRow{MenuOpener::MenuKey, MenuLeave::Escape, none};
        QTest::newRow("context-menu key, User off by keys")
            << PowerMenuRow{MenuOpener::MenuKey, MenuLeave::ChooseByKeys, {"menu:off:user"}};
        QTest::newRow("Shift+F10, User off by keys")
            << PowerMenuRow{MenuOpener::ShiftF10, MenuLeave::ChooseByKeys, {"menu:off:user"}};
        QTest::newRow("screen reader's action, Escape")
            << PowerMenuRow{MenuOpener::ScreenReader, MenuLeave::Escape, none};
    }
    // Opens the menu in the row's way, checks that it is fully shown and clear of the button,
    // leaves it in the row's way, then compares all commands since the mark. Because that includes
    // the opening, a long press that also switched the power would fail even though the menu
    // worked.
    void powerOffMenuIsNoTrap() {
        QFETCH(PowerMenuRow, row);
        ClientView view;
        QVERIFY(prepare(view, Start::Playing));
        ChoralinkPlayerState* bar = view.shell->main()->playerBar();
        QQuickItem* power = view.find("powerButton");
        QVERIFY(power);
        QTRY_VERIFY(power->isVisible() && power->isEnabled());
        const QPoint at = ClientView::centre(power);
        // Set after prepare(), so the commands of the start-up do not count.
        const qsizetype mark = view.commandMark();

        switch (row.opener) {
        case MenuOpener::LongPress:
            view.press(at);
            // The menu must open while the finger is still down. The release follows on purpose,
            // and the check after the switch shows that it did not close the menu again.
            QTRY_VERIFY(bar->powerOffMenuOpen());
            view.release(at);
            break;
        case MenuOpener::MenuKey:
        case MenuOpener::ShiftF10:
            // Where Tab would have put the keyboard.
            power->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(power->hasActiveFocus());
            if (row.opener == MenuOpener::MenuKey) {
                view.key(Qt::Key_Menu);
            } else {
                view.key(Qt::Key_F10, Qt::ShiftModifier);
            }
            break;
        case MenuOpener::ScreenReader: {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(power);
            QVERIFY(accessible && accessible->actionInterface());
            const QStringList actions = accessible->actionInterface()->actionNames();
            // The press is the power tap; the menu is the button's other action.
            QVERIFY2(actions.contains(QAccessibleActionInterface::toggleAction()),
                     qPrintable(actions.join(u',')));
            // Only asks for the action; whether it opened the menu is seen in the shared wait
            // below.
            accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            break;
        }
        }
        QTRY_VERIFY(bar->powerOffMenuOpen());
        QTRY_VERIFY(menuShownAwayFrom(view, at));
        QObject* menu = nullptr;
        // The menu is looked up as a plain QObject, because a popup is not an item and view.find()
        // returns items. If there are several, the last is used.
        for (QObject* o : view.window->findChildren<QObject*>(QStringLiteral("powerOffMenu"))) {
            menu = o;
        }
        QVERIFY(menu);
        // A popup reports opened only when its opening transition has finished, so the key or tap
        // that follows meets a menu ready for it.
        QTRY_VERIFY(menu->property("opened").toBool());

        switch (row.leave) {
        case MenuLeave::Escape:
            view.key(Qt::Key_Escape);
            break;
        case MenuLeave::TapBeside:
            view.clickAt(QPoint(8, 8));
            break;
        case MenuLeave::PowerButtonAgain:
            // The very point of the opening press. The earlier check has shown that no entry lies
            // under it, so this can only close the menu and not choose something.
            view.clickAt(at);
            break;
        case MenuLeave::ChooseByKeys:
            // One step down has to land on the user entry, the one the rows expect, so this also
            // fixes which entry comes first for the keyboard.
            view.key(Qt::Key_Down);
            view.key(Qt::Key_Return);
            break;
        }
        QTRY_VERIFY(!bar->powerOffMenuOpen());
        QQuickItem* entry = view.find("systemOffEntry");
        // Closing may either hide the entry or remove it altogether; both count as gone.
        QTRY_VERIFY(entry == nullptr || !entry->isVisible());
        const QStringList sent = view.commandsSince(mark);
        QVERIFY2(sent == row.sends, qPrintable(sent.join(u'|')));
    }

    // Against a server that answers late, the guard measures from the volume the server last
    // published, not from what the client sent: quick presses and a quick swipe raise the
    // volume by no more than an eighth (one step always) until the server has confirmed, and
    // the knob then stands where the server says.
    void guardMeasuresFromThePublishedValue_data() {
        QTest::addColumn<bool>("swipe");
        QTest::newRow("+ twice before the answer: one step") << false;
        QTest::newRow("a quick swipe far right: at most an eighth") << true;
    }
    // Both variants act faster than the delayed answer, then check each volume sent against the
    // starting value and finally let the server's confirmation settle the mixer and the knob.
    void guardMeasuresFromThePublishedValue() {
        QFETCH(bool, swipe);
        ClientViewSetup setup;
        // Long enough for both presses, or the whole swipe, to be over before the first
        // confirmation.
        setup.sim.timings.mixerAnswerMs = 400;
        ClientView view(setup);
        QVERIFY(prepare(view, Start::Playing));
        ChoralinkMixerState* mixer = view.shell->main()->mixer();
        const int start = mixer->value();
        // Leaves room for the swipe of 40. Nearer to the top, the end of the scale would hold the
        // volume down and the guard would go untested.
        QVERIFY(start + 40 <= mixer->max());
        QQuickItem* slider = view.find("volumeSlider");
        QVERIFY(slider);
        QTRY_VERIFY(slider->isVisible() && slider->width() > 0);
        const qsizetype mark = view.commandMark();
        if (swipe) {
            const QPoint from = sliderPoint(slider, (start + 0.5) / 100.0);
            const QPoint to = sliderPoint(slider, (start + 40) / 100.0);
            view.press(from);
            view.moveMouse(from, to, 10);
            view.release(to);
        } else {
            // No wait between the two presses, unlike in controls(): the second has to come while
            // the first is still unconfirmed.
            view.key(Qt::Key_Plus);
            view.key(Qt::Key_Plus);
        }
        QStringList sent = view.commandsSince(mark);
        sent.removeIf([](const QString& c) { return volumeOf(c) < 0; });
        QVERIFY(!sent.isEmpty());
        for (const QString& c : std::as_const(sent)) {
            // Divided as a floating-point number: with a maximum of 100 the limit is 12.5, so from
            // 35 a volume of 47 passes and 48 fails.
            QVERIFY2(
                volumeOf(c) - start <= mixer->max() / 8.0,
                qPrintable(sent.join(u'|') + QStringLiteral(" from ") + QString::number(start)));
        }
        if (!swipe) {
            // Exactly one command one step up. Neither a second step nor a repeat of the first may
            // follow the second press.
            QCOMPARE(sent, volumeSteps(view, start, {1}));
        }
        // The server confirms; the knob follows it.
        const int last = volumeOf(sent.last());
        // The last command sent is what the server must end at, so an earlier answer seen on the
        // way does not end the wait.
        QTRY_COMPARE(mixer->value(), last);
        QTRY_COMPARE(qRound(slider->property("value").toDouble()), last);
    }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    // The rows name only the fields they need and the rest keep their defaults, which is why the
    // warning about missing initialisers is off here. No view exists yet when this runs, so the
    // expectations are functions that controls() calls later with the row's own view.
    void controls_data() {
        QTest::addColumn<PlayerRow>("row");
        const auto none = [](ClientView&) {
            return QStringList{};
        };
        // Checks both the state and the screen, as the state may say closed while the entries are
        // still fading out.
        const auto menuClosed = [](ClientView& v) {
            QQuickItem* entry = v.find("userOffEntry");
            return !v.shell->main()->playerBar()->powerOffMenuOpen() &&
                   (entry == nullptr || !entry->isVisible());
        };
        // Returns a function that reads the player's action only when the test runs. The suffix is
        // kept as a pointer, so it has to be a string literal, which outlives the row.
        const auto player = [](const char* suffix) {
            return [suffix](ClientView& v) {
                return QStringList{v.model().player()->action() + QLatin1StringView(suffix)};
            };
        };
        const auto mute = [](ClientView& v) {
            return QStringList{v.model().getMuteItem()->action()};
        };

        // The bar.
        QTest::newRow("power button: the room's power") << PlayerRow{
            .item = "powerButton", .sends = [](ClientView& v) {
                // The power command belongs to whichever room is active, and is read from the room
                // list instead of being written out here.
                return QStringList{v.model().getActiveItem(QStringLiteral("1"))->iconAction()};
            }};
        QTest::newRow("power held, User off")
            << PlayerRow{.gesture = Gesture::LongPressChoose,
                         .item = "powerButton",
                         .choose = "userOffEntry",
                         .sends = [](ClientView&) { return QStringList{"menu:off:user"}; },
                         .shows = menuClosed};
        QTest::newRow("power held, System off")
            << PlayerRow{.gesture = Gesture::LongPressChoose,
                         .item = "powerButton",
                         .choose = "systemOffEntry",
                         .sends = [](ClientView&) { return QStringList{"menu:off:system"}; },
                         .shows = menuClosed};
        QTest::newRow("power held, a tap beside the menu: nothing")
            << PlayerRow{.gesture = Gesture::LongPressChoose,
                         .item = "powerButton",
                         .sends = none,
                         .shows = menuClosed};
        QTest::newRow("now playing: the player expands")
            << PlayerRow{.item = "playerPanelArea", .sends = none, .shows = [](ClientView& v) {
                             return v.shell->main()->playerBar()->expanded();
                         }};
        QTest::newRow("favourites button at their top: home")
            << PlayerRow{.item = "favoritesButton", .sends = [](ClientView&) {
                             return QStringList{"menu:home"};
                         }};
        QTest::newRow("a favourite dropped on the bar: played") << PlayerRow{
            .gesture = Gesture::DropEntry, .item = "playerBar", .sends = [](ClientView& v) {
                // The first entry, because the drop gesture carries the first card.
                return QStringList{v.shell->browser()->items()->itemAt(0)->action()};
            }};

        // The volume row.
        QTest::newRow("mute button") << PlayerRow{.item = "muteButton", .sends = mute};
        QTest::newRow("user-volume button: the group's volumes")
            << PlayerRow{.item = "userVolumeButton", .sends = none, .shows = [](ClientView& v) {
                             return v.shell->main()->dialogLayer()->groupActive() &&
                                    v.shell->main()->dialogLayer()->dialogVisible();
                         }};
        // Each press after the server's answer to the one before: a step each.
        QTest::newRow("volume key three times: three steps")
            << PlayerRow{.gesture = Gesture::Key,
                         .key = Qt::Key_VolumeUp,
                         .presses = 3,
                         .sends = [](ClientView& v) {
                             // The volume is read once, before the first press. From 35 the row
                             // expects 36, 37 and 38, one command for each press.
                             return volumeSteps(v, v.model().getVolumeItem()->pos, {1, 2, 3});
                         }};
        QTest::newRow("+") << PlayerRow{
            .gesture = Gesture::Key, .key = Qt::Key_Plus, .sends = [](ClientView& v) {
                return volumeSteps(v, v.model().getVolumeItem()->pos, {1});
            }};
        QTest::newRow("- twice") << PlayerRow{
            .gesture = Gesture::Key,
            .key = Qt::Key_Minus,
            .presses = 2,
            .sends = [](ClientView& v) {
                return volumeSteps(v, v.model().getVolumeItem()->pos, {-1, -2});
            }};
        QTest::newRow("volume down key") << PlayerRow{
            .gesture = Gesture::Key, .key = Qt::Key_VolumeDown, .sends = [](ClientView& v) {
                return volumeSteps(v, v.model().getVolumeItem()->pos, {-1});
            }};
        QTest::newRow("M: mute") << PlayerRow{
            .gesture = Gesture::Key, .key = Qt::Key_M, .sends = mute};
        QTest::newRow("mute key") << PlayerRow{
            .gesture = Gesture::Key, .key = Qt::Key_VolumeMute, .sends = mute};
        QTest::newRow("wheel over the slider, one notch up") << PlayerRow{
            .gesture = Gesture::Wheel, .item = "volumeSlider", .sends = [](ClientView& v) {
                return volumeSteps(v, v.model().getVolumeItem()->pos, {1});
            }};
        QTest::newRow("slider dragged a little: the volume follows")
            << PlayerRow{.gesture = Gesture::SliderDrag,
                         .item = "volumeSlider",
                         .sentOk = [](ClientView& v, const QStringList& sent) {
                             // Rising values, each a whole step or more apart, the last the knob's.
                             if (sent.isEmpty()) {
                                 return false;
                             }
                             // Starts far below the current volume, so the first command passes
                             // the rising check and the ones after it are measured against each
                             // other.
                             int last = v.shell->main()->mixer()->value() - 100;
                             for (const QString& c : sent) {
                                 const int n = volumeOf(c);
                                 // A repeated volume fails just like a falling one, so the drag
                                 // may not send the same step twice.
                                 if (!c.startsWith(volumeAction(v)) || n <= last) {
                                     return false;
                                 }
                                 last = n;
                             }
                             // The drag runs from 35 to 45. One step more is allowed because the
                             // points are rounded to whole pixels, and anything above 35 shows the
                             // volume has moved.
                             return last > 35 && last <= 46;
                         }};
        QTest::newRow("slider tapped far right: the jump is dropped")
            << PlayerRow{.gesture = Gesture::SliderJump,
                         .item = "volumeSlider",
                         .sends = none,
                         .shows = [](ClientView& v) {
                             // Dropping the jump is not enough: the knob must also return to the
                             // mixer's value and not stay at the right end.
                             QQuickItem* slider = v.find("volumeSlider");
                             return slider && qRound(slider->property("value").toDouble()) ==
                                                  v.shell->main()->mixer()->value();
                         }};

        // The keyboard's transport keys.
        QTest::newRow("Space: play or pause")
            << PlayerRow{.gesture = Gesture::Key, .key = Qt::Key_Space, .sends = player("pause")};
        QTest::newRow("Ctrl+Left: previous") << PlayerRow{.gesture = Gesture::Key,
                                                          .key = Qt::Key_Left,
                                                          .modifiers = Qt::ControlModifier,
                                                          .sends = player("previous")};
        QTest::newRow("Ctrl+Right: next") << PlayerRow{.gesture = Gesture::Key,
                                                       .key = Qt::Key_Right,
                                                       .modifiers = Qt::ControlModifier,
                                                       .sends = player("next")};
        QTest::newRow("position dragged: one seek at the release") << PlayerRow{
            .start = Start::PlayerExpanded,
            .gesture = Gesture::SeekDrag,
            .item = "positionSlider",
            .sentOk = [](ClientView& v, const QStringList& sent) {
                // One command for the whole drag, however many moves it had. The target is left
                // open because it depends on the pixel the finger stopped at.
                return sent.size() == 1 &&
                       sent[0].startsWith(v.model().player()->action() + QStringLiteral("seek:"));
            }};

        // A room whose volume the server changes only in steps.
        QTest::newRow("rocker room: volume up key")
            << PlayerRow{.start = Start::RockerRoom,
                         .gesture = Gesture::Key,
                         .key = Qt::Key_VolumeUp,
                         .presses = 2,
                         .sends = [](ClientView& v) {
                             // A rocker room takes no numbers, so two presses give the same
                             // command twice and the list has to hold both.
                             return QStringList{volumeAction(v) + "plus", volumeAction(v) + "plus"};
                         }};
        QTest::newRow("rocker room: -")
            << PlayerRow{.start = Start::RockerRoom,
                         .gesture = Gesture::Key,
                         .key = Qt::Key_Minus,
                         .sends = [](ClientView& v) {
                             return QStringList{volumeAction(v) + "minus"};
                         }};
    }
#pragma GCC diagnostic pop
    // Runs one row: prepare, work out the expected commands, make the gesture, wait for what
    // should show, then judge what was sent since the mark.
    void controls() {
        QFETCH(PlayerRow, row);
        ClientView view;
        QVERIFY(prepare(view, row.start));
        // Worked out before the gesture, since it changes the values used: after a step from 35 to
        // 36, reading the volume again would expect 37.
        const QStringList expected = row.sends ? row.sends(view) : QStringList{};
        const qsizetype mark = view.commandMark();

        QQuickItem* item = nullptr;
        if (row.gesture != Gesture::Key) {
            QVERIFY(row.item);
            item = view.find(row.item);
            QVERIFY2(item, row.item);
            QTRY_VERIFY(item->isVisible());
            QVERIFY(item->isEnabled());
        }
        switch (row.gesture) {
        case Gesture::Click:
            view.click(item);
            break;
        case Gesture::LongPressChoose: {
            const QPoint at = ClientView::centre(item);
            view.press(at);
            // Held until the menu is open. An earlier release would make this an ordinary tap,
            // which switches the room's power.
            QTRY_VERIFY(view.shell->main()->playerBar()->powerOffMenuOpen());
            view.release(at);
            QQuickItem* entry = nullptr;
            // Waits until the menu is fully faded in. The entry serves as a sign for the whole
            // menu, whichever entry the row goes on to choose.
            QTRY_VERIFY((entry = view.find("systemOffEntry")) && entry->isVisible() &&
                        entry->opacity() == 1.0);
            if (row.choose) {
                QQuickItem* chosen = view.find(row.choose);
                QVERIFY(chosen);
                view.click(chosen);
            } else {
                view.clickAt(QPoint(8, 8));
            }
            break;
        }
        case Gesture::Key: {
            // Each press after the server's answer to the one before (quicker presses repeat
            // the step from the server's value: guardMeasuresFromThePublishedValue).
            ChoralinkMixerState* mixer = view.shell->main()->mixer();
            for (int i = 0; i < row.presses; ++i) {
                const int before = mixer->value();
                view.key(row.key, row.modifiers);
                // The last press needs no wait because nothing follows it. A rocker room is left
                // out because its commands carry no value, so the next press does not build on an
                // answer.
                if (i + 1 < row.presses && !mixer->isRocker()) {
                    QTRY_VERIFY(mixer->value() != before);
                }
            }
        } break;
        case Gesture::Wheel: {
            // One notch of a mouse wheel.
            const QPointF at = ClientView::centre(item);
            // 120 is Qt's angle for one notch of a common wheel. The pixel delta stays empty, as
            // with a real mouse, so the slider has to work from the angle.
            QWheelEvent notch(at, view.window->mapToGlobal(at), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QGuiApplication::sendEvent(view.window, &notch);
        } break;
        case Gesture::SliderJump:
            // The right end of the travel, pressed without a drag.
            view.clickAt(sliderPoint(item, 1.0));
            break;
        case Gesture::SliderDrag: {
            // From the knob (the living room stands at 35) ten steps to the right.
            const QPoint from = sliderPoint(item, 0.35);
            // A tenth of the travel is ten steps on a scale of 100, which is where the upper bound
            // in the row's check comes from.
            const QPoint to = sliderPoint(item, 0.45);
            view.press(from);
            view.moveMouse(from, to, 10);
            view.release(to);
            break;
        }
        case Gesture::SeekDrag: {
            const QPoint from = sliderPoint(item, 0.1);
            const QPoint to = sliderPoint(item, 0.6);
            view.press(from);
            view.moveMouse(from, to, 20);
            QQuickItem* time = view.find("positionText");
            QVERIFY(time);
            // While the finger holds it the time row shows the dragged position.
            const double dragged = item->property("value").toDouble();
            // The expected text is made from the slider's own value by the footer's formatter, so
            // the check does not depend on the exact pixel or the length of the title.
            QCOMPARE(time->property("text").toString(),
                     view.shell->playerFooter()->durationTextOf(dragged));
            // Released only after the text was checked. The row allows a single command, so the
            // moves before this must not have sent a seek.
            view.release(to);
            break;
        }
        case Gesture::DropEntry: {
            QQuickItem* carried = view.card(0);
            QVERIFY(carried);
            const QPoint pressAt = ClientView::captionPoint(carried);
            view.press(pressAt);
            // The drag has to be under way before the card is moved; otherwise the release could
            // count as a tap on the card, which sends the same action and would hide a failed
            // drop.
            QTRY_VERIFY(view.shell->browser()->dragging());
            // The card is carried first and the release happens at the point carry() returns, not
            // at one worked out separately.
            view.release(view.carry(carried, pressAt, ClientView::centre(item)));
            break;
        }
        }
        // Comes before the commands are read, so a row that expects none has also given the
        // gesture time to show its effect.
        if (row.shows) {
            QTRY_VERIFY(row.shows(view));
        }
        const QStringList sent = view.commandsSince(mark);
        if (row.sentOk) {
            QVERIFY2(row.sentOk(view, sent), qPrintable(sent.join(QLatin1Char('|'))));
        } else {
            // Order and number count as well, so an extra or repeated command fails. The message
            // gives both lists.
            QVERIFY2(sent == expected,
                     qPrintable(sent.join(QLatin1Char('|')) + QStringLiteral(" instead of ") +
                                expected.join(QLatin1Char('|'))));
        }
    }
};

QTEST_MAIN(TestPlayerView)
#include "tst_playerview.moc"
