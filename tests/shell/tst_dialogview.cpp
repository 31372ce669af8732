// The popup dialog in the real window, offscreen, against the simulated installation: every
// control pressed with the mouse and the keyboard, each checked on the wire (the line that
// reached the simulator) and, after the server's answer, on screen.
#include "../common/viewconsole.h"
#include "clientview.h"
#include "dialogviewfixture.h"
#include "installation.h"
#include <core/choralinkconnection.h>
#include <core/parser.h>
#include <shell/qmlsetup.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

// Follows each press along its whole way: an input event on a named item, the line the simulator
// logs, the server's answer, and the property or state that shows it. DialogView brings the
// window, the client state and the simulator together, and each test makes its own, so the
// expected values start from the same installation. Table rows carry callbacks for the press and
// the check, which lets one test body serve many controls. The number in an item's name is the
// entry's position in the dialog, as in entryFor(). Where a test clears the simulator's log, it
// does so right before the input, so that a line found later comes from that input.
const QString gallery = QStringLiteral("#U1001:gallery:");

using Press = std::function<void(DialogView&)>;
using Check = std::function<bool(DialogView&)>;

// A control of the gallery dialog (one entry of every kind) pressed one way.
struct ControlCase {
    // May hold test macros of its own. A failing one returns from this callback only; the failure
    // is recorded, and the test body goes on to its own checks.
    Press press;
    // The line the simulator receives (a password shows as "***" in its log).
    QString sent;
    // What the screen shows after the server's answer.
    Check shown;
    // Decides which checks apply. When false, the dialog must stay up and shown has to be set,
    // because it is called without a test. When true, the layer must go away and shown may be left
    // empty.
    bool closes = false;
};

// The control with this name; a missing one fails the test (and a stand-in item is pressed, so
// that the rest of the row does not crash). Entries below a long dialog's first screenful are
// made in the frames after it: a control is waited for.
QQuickItem* need(DialogView& v, const QString& name) {
    QQuickItem* item = nullptr;
    // The assignment inside the condition keeps the item found by the last poll, so it need not be
    // looked up again after the wait.
    if (!QTest::qWaitFor([&] { return (item = v.find(name)) != nullptr; }, 5000)) {
        QTest::qFail(qPrintable(u"no item "_qs + name), __FILE__, __LINE__);
        // Static, so that the pointer handed out stays valid after the return. It has no window
        // and no size; the calls made on it do nothing useful, but they do not run into a null
        // pointer.
        static QQuickItem missing;
        return &missing;
    }
    return item;
}

// An item that is not there gives an invalid QVariant, which reads as false, 0 or an empty string,
// so a polling check can call this while the dialog is being rebuilt.
QVariant shownProperty(DialogView& v, const QString& name, const char* property) {
    QQuickItem* item = v.find(name);
    return item ? item->property(property) : QVariant();
}

// Clicks a slider where its value is `value`.
void clickSliderAt(DialogView& v, const QString& name, double value) {
    // The knob's centre travels only between the insets, so the value is placed within that span.
    // With a width of 216, an inset of 8 and a range of -10 to 10, the value 5 lies at 8 + 200 *
    // 15 / 20 = 158, and the click goes one pixel further, to 159. The range must not be empty, as
    // its length is the divisor.
    QQuickItem* slider = need(v, name);
    const double from = slider->property("from").toDouble();
    const double to = slider->property("to").toDouble();
    const double inset = slider->property("inset").toDouble();
    const double span = slider->width() - 2 * inset;
    v.click(slider, QPointF(inset + span * (value - from) / (to - from) + 1, slider->height() / 2));
}

// One of the main screen's other dialog windows: how it is asked for, and a control in it.
struct HostCase {
    // Separate from press because the log is cleared between the two: the lines sent to open the
    // window must not count as the answer to the press. Unlike in ControlCase, shown is needed in
    // each row.
    Press open;
    QString header;
    Press press;
    QString sent;
    Check shown;
};

// How far two pictures of the same size are apart: the sum of their channels' differences.
qint64 distance(const QImage& a, const QImage& b) {
    // Wide on purpose of range: black against white adds 765 a pixel, so an int would overflow at
    // about 2.8 million such pixels. Equal pictures give 0, and alpha is left out. The loops
    // follow the size of the first picture, so the second must not be smaller.
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    }
    return sum;
}

// Opens the time picker of the gallery's timer (06:45) and waits until the hours have the
// keyboard.
void openGalleryPicker(DialogView& v) {
    v.click(need(v, u"eventTime5"_qs));
    QTRY_VERIFY(v.find(u"timePicker"_qs));
    // Typed digits and arrow keys go to the column that has the focus, so a caller may send keys
    // only after this. The comparison that follows pins the start time from which the callers'
    // expected times are worked out.
    QTRY_VERIFY(need(v, u"pickerHours"_qs)->hasActiveFocus());
    QCOMPARE(v.dialog().timePicker()->hoursText() + u':' + v.dialog().timePicker()->minutesText(),
             u"06:45"_qs);
}

// The delta is in eighths of a degree, so 120 is one notch of a usual mouse wheel and a positive
// value turns away from the user. The event goes to the window, which finds the item under the
// position itself, and it has been handled when sendEvent returns.
void turnWheel(DialogView& v, QQuickItem* over, int angleDelta) {
    const QPoint at = v.centreOf(over);
    QWheelEvent wheel(at, v.window->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.window, &wheel);
}

} // namespace

Q_DECLARE_METATYPE(ControlCase)
Q_DECLARE_METATYPE(HostCase)

class TestDialogView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareChoralinkApplication(); }
    void everyControl_data();
    void everyControl();
    void renameStartsWithTheNameSelected();
    void timerWindow();
    void hostWindows_data();
    void hostWindows();
    void loginWithAWrongAndARightPassword();
    void sendAction_data();
    void sendAction();
    void pickerArrowsPointTheirWay();
    void pickerTakesDigitsAndTheWheel_data();
    void pickerTakesDigitsAndTheWheel();
    void pickerArrowHeldDownRepeats();
    void pictureCellSendsItsAction();
    void pictureDialogAfterAnotherDialog_data();
    void pictureDialogAfterAnotherDialog();
    void longDialogShowsItsFirstScreenfulFirst();
    void nothingReachesThePageBelow();
    void aPageFadedOutForADialogFadesBackIn();
    void insideTheCardNothingCloses();
    void escapeClosesAlsoFromATextField();
    void tabGoesRoundTheDialogInOrderAndEveryStopHasAName();
};

// The expected values count from the gallery's start state: the timer at 06:45, the balance at 0,
// Monday set and Saturday not. Each row gets that state afresh, so the order of the rows does not
// matter, but a change to the simulated gallery's values or to the order of its entries changes
// these rows too.
void TestDialogView::everyControl_data() {
    QTest::addColumn<ControlCase>("row");
    const auto add = [](const char* name, ControlCase row) {
        QTest::newRow(name) << row;
    };
    add("action by mouse: the server's notice shows",
        {.press = [](DialogView& v) { v.click(need(v, u"dialogAction1"_qs)); },
         .sent = gallery + u"hello"_qs,
         .shown =
             [](DialogView& v) {
                 // Accessible.name is an attached property, which QObject::property() does not
                 // resolve, so that read has to come back null. The text a screen reader would get
                 // is read through accessibleName() instead.
                 QQuickItem* toast = v.find(u"toast"_qs);
                 return toast && toast->isVisible() &&
                        toast->property("Accessible.name").isNull() &&
                        DialogView::accessibleName(toast) == u"Hello number 1"_qs;
             },
         .closes = true});
    // No check of the screen is given: for a row that closes the dialog, the sent line and the
    // vanished layer are enough.
    add("action by Enter", {.press =
                                [](DialogView& v) {
                                    need(v, u"dialogAction1"_qs)->forceActiveFocus();
                                    v.key(Qt::Key_Return);
                                },
                            .sent = gallery + u"hello"_qs,
                            .closes = true});
    add("slider by mouse",
        {.press = [](DialogView& v) { clickSliderAt(v, u"dialogSlider4"_qs, 5); },
         .sent = gallery + u"treble:set:5"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"dialogSlider4"_qs, "value").toInt() == 5;
             }});
    add("slider by arrow key",
        {.press =
             [](DialogView& v) {
                 need(v, u"dialogSlider4"_qs)->forceActiveFocus();
                 // One step down from 0, hence -1 in the sent line. The mouse row before it sets 5
                 // directly, but in a window of its own, so nothing carries over.
                 v.key(Qt::Key_Left);
             },
         .sent = gallery + u"treble:set:-1"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"dialogSlider4"_qs, "value").toInt() == -1;
             }});
    add("timer: time picked with the mouse",
        {.press =
             [](DialogView& v) {
                 v.click(need(v, u"eventTime5"_qs));
                 QTRY_VERIFY(v.find(u"timePicker"_qs));
                 // From 06:45, one hour up and one minute down give 07:44. The changes reach the
                 // server as a single time when OK is pressed.
                 v.click(need(v, u"pickerHoursUp"_qs));
                 v.click(need(v, u"pickerMinutesDown"_qs));
                 v.click(need(v, u"pickerOk"_qs));
             },
         .sent = gallery + u"timer:time:07:44"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"eventTime5"_qs, "text") == u"Time: 07:44"_qs;
             }});
    add("timer: time picked with the keyboard",
        {.press =
             [](DialogView& v) {
                 need(v, u"eventTime5"_qs)->forceActiveFocus();
                 v.key(Qt::Key_Return);
                 QTRY_VERIFY(v.find(u"timePicker"_qs));
                 v.key(Qt::Key_Down); // hours 05
                 v.key(Qt::Key_Tab);  // to the minutes
                 // Page Up moves the column by ten: 45 becomes 55. With the hour lowered to 05
                 // before Tab, the time sent is 05:55.
                 v.key(Qt::Key_PageUp);
                 v.key(Qt::Key_Return);
             },
         .sent = gallery + u"timer:time:05:55"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"eventTime5"_qs, "text") == u"Time: 05:55"_qs;
             }});
    add("timer: Escape closes only the picker",
        {.press =
             [](DialogView& v) {
                 v.click(need(v, u"eventTime5"_qs));
                 QTRY_VERIFY(v.find(u"timePicker"_qs));
                 // Escape has to be taken by the picker and go no further. The day clicked
                 // afterwards shows that the dialog underneath is still up and answers the mouse
                 // again. Day 0 is Sunday.
                 v.key(Qt::Key_Escape);
                 QTRY_VERIFY(!v.find(u"timePicker"_qs));
                 QVERIFY(v.layer().shown());
                 v.click(need(v, u"eventDay5_0"_qs));
             },
         .sent = gallery + u"timer:day:0"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"eventDay5_0"_qs, "set").toBool();
             }});
    add("timer: Saturday", {.press = [](DialogView& v) { v.click(need(v, u"eventDay5_6"_qs)); },
                            .sent = gallery + u"timer:day:6"_qs,
                            .shown =
                                [](DialogView& v) {
                                    return shownProperty(v, u"eventDay5_6"_qs, "set").toBool();
                                }});
    add("timer: Monday by Space",
        {.press =
             [](DialogView& v) {
                 need(v, u"eventDay5_1"_qs)->forceActiveFocus();
                 v.key(Qt::Key_Space);
             },
         .sent = gallery + u"timer:day:1"_qs,
         .shown =
             [](DialogView& v) {
                 // The check is turned round here: Monday is set at the start, so pressing Space
                 // clears it, while the Saturday row sets its day.
                 return !shownProperty(v, u"eventDay5_1"_qs, "set").toBool();
             }});
    add("timer: switch on", {.press = [](DialogView& v) { v.click(need(v, u"eventMode5"_qs)); },
                             .sent = gallery + u"timer:mode:on"_qs,
                             .shown =
                                 [](DialogView& v) {
                                     return shownProperty(v, u"eventMode5"_qs, "checked").toBool();
                                 }});
    add("timer: volume", {.press =
                              [](DialogView& v) {
                                  need(v, u"eventVolume5"_qs)->forceActiveFocus();
                                  // One step to the right, from 12 to 13. The slider must have the
                                  // focus first, since the key goes to whichever item holds it.
                                  v.key(Qt::Key_Right);
                              },
                          .sent = gallery + u"timer:volume:13"_qs,
                          .shown =
                              [](DialogView& v) {
                                  return shownProperty(v, u"eventVolume5"_qs, "value").toInt() ==
                                         13;
                              }});
    add("choice by mouse", {.press =
                                [](DialogView& v) {
                                    v.click(need(v, u"dialogChoice6"_qs));
                                    // The options exist only once the list is open, so the click
                                    // on one has to wait for it. Options count from 0, and the
                                    // same number is sent: option2 gives source:2.
                                    QTRY_VERIFY(v.find(u"option2"_qs));
                                    v.click(need(v, u"option2"_qs));
                                },
                            .sent = gallery + u"source:2"_qs,
                            .shown =
                                [](DialogView& v) {
                                    return shownProperty(v, u"dialogChoice6"_qs, "text") ==
                                           u"Favourites"_qs;
                                }});
    add("choice by keyboard", {.press =
                                   [](DialogView& v) {
                                       need(v, u"dialogChoice6"_qs)->forceActiveFocus();
                                       v.key(Qt::Key_Space);
                                       // Up and Return are meant for the open list. Sent too
                                       // early, they would reach the closed control instead and
                                       // choose nothing from the list.
                                       QTRY_VERIFY(v.find(u"optionList"_qs));
                                       v.key(Qt::Key_Up);
                                       v.key(Qt::Key_Return);
                                   },
                               .sent = gallery + u"source:0"_qs,
                               .shown =
                                   [](DialogView& v) {
                                       return shownProperty(v, u"dialogChoice6"_qs, "text") ==
                                              u"Radio"_qs;
                                   }});
    add("button", {.press = [](DialogView& v) { v.click(need(v, u"dialogButton7"_qs)); },
                   .sent = gallery + u"button:popup"_qs,
                   .closes = true});
    add("edit: Enter sends the text typed over the selected one",
        {.press =
             [](DialogView& v) {
                 // The field has the focus and its text all selected.
                 QTRY_VERIFY(need(v, u"dialogEdit8Input"_qs)->hasActiveFocus());
                 // If the old name were not selected, the typed letters would be added to it and
                 // the line sent would not be name:Den.
                 v.type(u"Den"_qs);
                 v.key(Qt::Key_Return);
             },
         .sent = gallery + u"name:Den"_qs,
         .closes = true});
    // Nothing is typed in this row, so the line carries the name that the field was filled with.
    add("edit: OK", {.press = [](DialogView& v) { v.click(need(v, u"dialogEditOk8"_qs)); },
                     .sent = gallery + u"name:Living room speaker"_qs,
                     .closes = true});
    add("rocker dragged right",
        {.press =
             [](DialogView& v) {
                 QQuickItem* rocker = need(v, u"dialogRocker10"_qs);
                 rocker->forceActiveFocus();
                 // Lets whatever the change of focus has queued run first, so that the knob's
                 // centre is taken from where it stands when the button goes down.
                 QCoreApplication::processEvents();
                 QQuickItem* knob = DialogView::findIn(rocker, u"rockerKnob"_qs);
                 QVERIFY(knob);
                 const QPoint start = v.centreOf(knob);
                 QTest::mousePress(v.window, Qt::LeftButton, {}, start);
                 // The pointer moves in four steps of 10 pixels, as a drag does, rather than in
                 // one jump. The button is let go only after the first line has arrived, because
                 // the rocker sends while it is held out.
                 for (int dx = 10; dx <= 40; dx += 10) {
                     QTest::mouseMove(v.window, start + QPoint(dx, 0));
                 }
                 QTRY_VERIFY(v.sent(gallery + u"balance:plus"_qs));
                 QTest::mouseRelease(v.window, Qt::LeftButton, {}, start + QPoint(40, 0));
             },
         .sent = gallery + u"balance:plus"_qs,
         .shown =
             [](DialogView& v) {
                 // A held rocker repeats, so how far the balance gets depends on the time it was
                 // held: the check asks only that it left 0. It also asks that the repeat timer
                 // has stopped, without which the rocker would go on sending after the release.
                 return v.dialog().entryFor(10)->caption() != u"Balance 0"_qs &&
                        !v.dialog().entryFor(10)->rocker()->repeatTimer().isActive();
             }});
    add("rocker by arrow key", {.press =
                                    [](DialogView& v) {
                                        need(v, u"dialogRocker10"_qs)->forceActiveFocus();
                                        v.key(Qt::Key_Left);
                                    },
                                .sent = gallery + u"balance:minus"_qs,
                                .shown =
                                    [](DialogView& v) {
                                        // A single key press gives a single step, so here the
                                        // exact caption can be expected, unlike after the drag.
                                        return v.dialog().entryFor(10)->caption() ==
                                               u"Balance -1"_qs;
                                    }});
    add("check by mouse", {.press = [](DialogView& v) { v.click(need(v, u"dialogCheck11"_qs)); },
                           .sent = gallery + u"loudness:on"_qs,
                           .shown =
                               [](DialogView& v) {
                                   return shownProperty(v, u"dialogCheck11"_qs, "checked").toBool();
                               }});
    add("check by Space", {.press =
                               [](DialogView& v) {
                                   need(v, u"dialogCheck11"_qs)->forceActiveFocus();
                                   v.key(Qt::Key_Space);
                               },
                           .sent = gallery + u"loudness:on"_qs,
                           .shown =
                               [](DialogView& v) {
                                   return shownProperty(v, u"dialogCheck11"_qs, "checked").toBool();
                               }});
    add("url: the page opens, the server is told",
        {.press = [](DialogView& v) { v.click(need(v, u"dialogUrl12"_qs)); },
         .sent = gallery + u"manual"_qs,
         .shown =
             [](DialogView& v) {
                 // Compares the whole list, so the page must have been opened exactly once and no
                 // other address with it.
                 return v.urls.opened == QList<QUrl>{QUrl(v.sim->baseUrl() + u"manual.html"_qs)};
             },
         .closes = true});
    add("login: OK", {.press =
                          [](DialogView& v) {
                              // The user name has a field of its own: the edit entry's
                              // name above it is not offered as the user name.
                              QCOMPARE(need(v, u"loginUser13Input"_qs)->property("text"),
                                       QVariant(QString()));
                              v.click(need(v, u"loginUser13Input"_qs));
                              // Selects whatever the field holds, so that the typed name replaces
                              // it. The password that follows shows only as stars in the
                              // simulator's log, which is why the expected line has them too.
                              v.key(Qt::Key_A, Qt::ControlModifier);
                              v.type(u"listener"_qs);
                              v.click(need(v, u"loginPassword13Input"_qs));
                              v.type(u"tidal-sim-2024"_qs);
                              v.click(need(v, u"loginOk13"_qs));
                          },
                      .sent = gallery + u"login:listener:***"_qs,
                      .closes = true});
    add("login: Enter in the user name goes on, Enter in the password answers",
        {.press =
             [](DialogView& v) {
                 v.click(need(v, u"loginUser13Input"_qs));
                 v.key(Qt::Key_A, Qt::ControlModifier);
                 v.type(u"listener"_qs);
                 v.key(Qt::Key_Return);
                 // The password must not be typed before the focus has moved on, or its letters
                 // would land in the user name.
                 QTRY_VERIFY(need(v, u"loginPassword13Input"_qs)->hasActiveFocus());
                 v.type(u"tidal-sim-2024"_qs);
                 // Key_Enter is the key of the number pad, Key_Return the one used for the user
                 // name, so this row covers both.
                 v.key(Qt::Key_Enter);
             },
         .sent = gallery + u"login:listener:***"_qs,
         .closes = true});
    add("choice's switch: the last timer on",
        {.press = [](DialogView& v) { v.click(need(v, u"choiceSwitch14"_qs)); },
         .sent = gallery + u"repeatTimer:mode:on"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"choiceSwitch14"_qs, "checked").toBool();
             }});
}

void TestDialogView::everyControl() {
    QFETCH(ControlCase, row);
    DialogView v;
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Every entry kind"_qs));
    QCOMPARE(v.dialog().headerText(), u"Every entry kind"_qs);
    // Opening the dialog has sent lines of its own. Cleared here, the log holds only what came
    // after, and the failure message below lists just those lines.
    v.sim->clearLogs();
    row.press(v);
    QTRY_VERIFY2(v.sent(row.sent), qPrintable(v.sim->commands().join(u" | "_qs)));
    if (row.closes) {
        QTRY_VERIFY(!v.layer().shown());
    } else {
        // Checked at once, without waiting: the line has already reached the simulator, so a press
        // that wrongly closed the dialog would show by now.
        QVERIFY(v.layer().shown());
        // The control shows the new value once the server has published it.
        QTRY_VERIFY(row.shown(v));
    }
    // An empty std::function tests as false, and calling it would throw, so rows without a check
    // of the screen are left out here.
    if (row.closes && row.shown) {
        QTRY_VERIFY(row.shown(v));
    }
}

void TestDialogView::renameStartsWithTheNameSelected() {
    // The rename dialog comes into the room's open dialog: its field starts with the name, all
    // of it selected, so that typing replaces it.
    DialogView v;
    QVERIFY(v.ready());
    v.main().onPopUpTap(u"menu:room:#Rb827eb0a0001f:popup"_qs);
    // The layer and the button are waited for together, because the entries of a dialog can be
    // made after the layer is shown.
    QTRY_VERIFY(v.layer().shown() && v.find(u"dialogButton3"_qs));
    QCOMPARE(shownProperty(v, u"dialogButton3"_qs, "text").toString(), u"Rename"_qs);
    v.click(need(v, u"dialogButton3"_qs));
    QTRY_VERIFY(v.find(u"dialogEdit1Input"_qs));
    QQuickItem* input = need(v, u"dialogEdit1Input"_qs);
    // Text first, then selection, then focus: only when the name has arrived does comparing the
    // selection mean anything, and only with the focus does typing reach the field.
    QTRY_COMPARE(input->property("text").toString(), u"Living Room"_qs);
    QCOMPARE(input->property("selectedText").toString(), u"Living Room"_qs);
    QTRY_VERIFY(input->hasActiveFocus());
    v.type(u"Den"_qs);
    v.key(Qt::Key_Return);
    QTRY_VERIFY(v.sent(u"#Rb827eb0a0001f:entry:alias:set:Den"_qs));
}

void TestDialogView::timerWindow() {
    DialogView v;
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Timer"_qs));
    // Points into the simulator's own installation, so the checks below read what the server
    // holds, next to what the screen shows. The alarms are fetched through it each time; a
    // reference to one alarm could dangle when the list grows.
    Installation::Target* living = v.sim->installation().target(u"living"_qs);
    QVERIFY(living);
    QCOMPARE(living->alarms.size(), 1);
    QTRY_VERIFY(v.find(u"eventTime2"_qs));
    // "New timer": the server answers with the timer window, which opens again with a second
    // timer (the first at position 2, the second at 4, its source choice second to last).
    v.click(need(v, u"dialogButton1"_qs));
    QTRY_COMPARE(living->alarms.size(), 2);
    QTRY_VERIFY(v.find(u"eventTime4"_qs));
    QTRY_VERIFY(v.layer().shown());
    // The server counts a room's timers from 1, so the new one is 2, while its entry in the dialog
    // stands at position 4.
    const QString alarm = u"#Rb827eb0a0001f:alarm:2:"_qs;

    v.click(need(v, u"eventTime4"_qs));
    QTRY_VERIFY(v.find(u"timePicker"_qs));
    // A new timer starts at 07:00, so one hour up gives 08:00.
    v.click(need(v, u"pickerHoursUp"_qs));
    v.click(need(v, u"pickerOk"_qs));
    QTRY_VERIFY(v.sent(alarm + u"time:08:00"_qs));
    QTRY_COMPARE(shownProperty(v, u"eventTime4"_qs, "text").toString(), u"Time: 08:00"_qs);
    QCOMPARE(living->alarms.last().time, u"08:00"_qs);

    v.click(need(v, u"eventDay4_6"_qs));
    QTRY_VERIFY(v.sent(alarm + u"day:6"_qs));
    QTRY_VERIFY(shownProperty(v, u"eventDay4_6"_qs, "set").toBool());
    // One character a day, from Sunday at index 0 to Saturday at index 6. A new timer has Monday
    // to Friday set, 0111110, and switching day 6 on gives 0111111.
    QCOMPARE(living->alarms.last().days, u"0111111"_qs);

    v.click(need(v, u"eventMode4"_qs));
    QTRY_VERIFY(v.sent(alarm + u"mode:on"_qs));
    QTRY_VERIFY(shownProperty(v, u"eventMode4"_qs, "checked").toBool());
    QVERIFY(living->alarms.last().on);
    // Makes sure that the switch reached the second timer alone and did not turn on the one that
    // was there before.
    QVERIFY(!living->alarms.first().on);
    // The last source choice is second to last: its switch is the (same) last timer's.
    QTRY_VERIFY(shownProperty(v, u"choiceSwitch5"_qs, "checked").toBool());
    QVERIFY(!shownProperty(v, u"choiceSwitch3"_qs, "visible").toBool());
}

void TestDialogView::hostWindows_data() {
    QTest::addColumn<HostCase>("row");
    const QString living = u"#Rb827eb0a0001f"_qs;
    const QString office = u"#Rb827eb0a0004f"_qs;
    // Opens the group volume window; shared by several rows, each of which gets its own copy. The
    // two callbacks after it capture the room's id by value, because they run after this function
    // has returned and its local strings are gone.
    const Press group = [](DialogView& v) {
        v.main().onActionTap(u"user-volume"_qs);
    };
    const Press timer = [living](DialogView& v) {
        v.main().onPopUpTap(living + u":popup:alarm"_qs);
    };
    const Press bluetooth = [living](DialogView& v) {
        v.main().onPopUpTap(living + u":bluetooth"_qs);
    };
    const auto add = [](const char* name, HostCase row) {
        QTest::newRow(name) << row;
    };
    add("group (7): a room's volume slider by arrow key",
        {.open = group,
         .header = u"Group volume"_qs,
         .press =
             [](DialogView& v) {
                 need(v, u"dialogSlider1"_qs)->forceActiveFocus();
                 // One step up from the room's volume of 35, hence 36 in the line and on the
                 // slider.
                 v.key(Qt::Key_Right);
             },
         .sent = living + u":volume:set:36"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"dialogSlider1"_qs, "value").toInt() == 36;
             }});
    add("group (7): a room's volume slider by mouse, lowered far",
        {.open = group,
         .header = u"Group volume"_qs,
         .press = [](DialogView& v) { clickSliderAt(v, u"dialogSlider1"_qs, 10); },
         .sent = living + u":volume:set:10"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"dialogSlider1"_qs, "value").toInt() == 10;
             }});
    add("group (7): the rocker of a room without a slider",
        {.open = group,
         .header = u"Group volume"_qs,
         .press =
             [](DialogView& v) {
                 need(v, u"dialogRocker3"_qs)->forceActiveFocus();
                 v.key(Qt::Key_Right);
             },
         .sent = office + u":volume:plus"_qs, // the server raises by 2
         .shown =
             [](DialogView& v) {
                 // The client sends only "plus" and has no slider to show a number for this room,
                 // so the result is read from the simulator: 25 raised by 2 is 27.
                 return v.sim->installation().target(u"office"_qs)->volume == 27;
             }});
    add("timer (5): Sunday", {.open = timer,
                              .header = u"Timer - Living Room"_qs,
                              .press = [](DialogView& v) { v.click(need(v, u"eventDay2_0"_qs)); },
                              .sent = living + u":alarm:1:day:0"_qs,
                              .shown =
                                  [](DialogView& v) {
                                      return shownProperty(v, u"eventDay2_0"_qs, "set").toBool();
                                  }});
    add("timer (5): the volume slider",
        {.open = timer,
         .header = u"Timer - Living Room"_qs,
         .press =
             [](DialogView& v) {
                 need(v, u"eventVolume2"_qs)->forceActiveFocus();
                 v.key(Qt::Key_Left);
             },
         .sent = living + u":alarm:1:volume:14"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"eventVolume2"_qs, "value").toInt() == 14;
             }});
    add("bluetooth (10): the receiver switch",
        {.open = bluetooth,
         .header = u"Bluetooth - Living Room"_qs,
         .press = [](DialogView& v) { v.click(need(v, u"dialogCheck1"_qs)); },
         .sent = living + u":bt:enable:on"_qs,
         .shown =
             [](DialogView& v) {
                 return shownProperty(v, u"dialogCheck1"_qs, "checked").toBool() &&
                        v.sim->installation().target(u"living"_qs)->bluetooth;
             }});
    add("bluetooth (10): the pairing button closes, the server's answer opens it again",
        {.open = bluetooth,
         .header = u"Bluetooth - Living Room"_qs,
         .press = [](DialogView& v) { v.click(need(v, u"dialogButton3"_qs)); },
         .sent = living + u":bluetooth:pair"_qs,
         .shown =
             [](DialogView& v) {
                 // The layer alone would not tell the window before the press from the one that
                 // comes back. The changed caption does, and the entry is tested for null because
                 // the dialog may be between the two when it is polled.
                 return v.layer().shown() && v.dialog().entryFor(3) &&
                        v.dialog().entryFor(3)->caption() == u"Stop pairing"_qs;
             }});
}

void TestDialogView::hostWindows() {
    QFETCH(HostCase, row);
    DialogView v;
    QVERIFY(v.ready());
    // The server answers in order: once its "Dialogs" page is here, the start state it sent for
    // the default user is through, and no late window rebuilds the dialog under the mouse.
    QVERIFY(!v.dialogsPageAction(u"Timer"_qs).isEmpty());
    row.open(v);
    QTRY_VERIFY(v.layer().shown());
    QTRY_COMPARE(v.dialog().headerText(), row.header);
    QTRY_VERIFY(v.find(u"popUpDialog"_qs));
    // Pressed once the layer has faded in.
    QTRY_COMPARE(need(v, u"dialogLayer"_qs)->opacity(), 1.0);
    // Cleared only after the window is up and faded in, so neither the request for it nor the page
    // fetched before can satisfy the wait for the row's line.
    v.sim->clearLogs();
    row.press(v);
    QTRY_VERIFY2(v.sent(row.sent), qPrintable(v.sim->commands().join(u" | "_qs)));
    QTRY_VERIFY(row.shown(v));
}

void TestDialogView::loginWithAWrongAndARightPassword() {
    DialogView v;
    // Made before the client starts, so that the sign-in message is caught whenever it is logged.
    ViewConsole console("choralink.mainwidget");
    QVERIFY(v.ready());
    const QString login = u"#U1001:airable.tidal:login:"_qs;
    v.main().onActionTap(u"#U1001:browse:airable.tidal"_qs);
    QTRY_VERIFY(v.layer().shown());
    QTRY_VERIFY(v.find(u"loginUser0Input"_qs));
    QTRY_VERIFY(need(v, u"loginUser0Input"_qs)->hasActiveFocus());

    v.type(u"listener"_qs);
    v.key(Qt::Key_Return);
    v.type(u"not-the-password"_qs);
    v.key(Qt::Key_Return);
    QTRY_VERIFY(v.sent(login + u"listener:***"_qs));
    // Refused: the sign-in dialog again, saying so.
    QTRY_COMPARE(v.dialog().entryCount(), 3);
    QCOMPARE(v.dialog().entryFor(1)->caption(), u"Wrong password! Please try again.."_qs);
    QVERIFY(v.layer().shown());
    QVERIFY(!v.sim->installation().user(u"1001"_qs)->streamingSignedIn);

    QTRY_VERIFY(need(v, u"loginUser0Input"_qs)->hasActiveFocus());
    // The password is masked in the log, so the wrong and the right attempt produce the same line.
    // Without clearing, the second wait would be met by the first attempt's line.
    v.sim->clearLogs();
    // The user name stays for the retry; only the password is typed anew.
    QCOMPARE(need(v, u"loginUser0Input"_qs)->property("text").toString(), u"listener"_qs);
    QCOMPARE(need(v, u"loginPassword0Input"_qs)->property("text").toString(), QString());
    v.click(need(v, u"loginPassword0Input"_qs));
    v.type(u"tidal-sim-2024"_qs);
    v.click(need(v, u"loginOk0"_qs));
    QTRY_VERIFY(v.sent(login + u"listener:***"_qs));
    QTRY_VERIFY(v.sim->installation().user(u"1001"_qs)->streamingSignedIn);
    // Signed in: the service's page arrives, and the dialog is gone.
    QTRY_VERIFY(console.contains(u"finished login successfully"_qs));
    QTRY_VERIFY(!v.layer().open());
    // The service's page takes the place of the browse list in window 4; its first entry shows
    // that the answer was this page and not another dialog.
    QCOMPARE(v.model().window(u"4"_qs).first()->caption(), u"My Mix"_qs);
}

// The third row types nothing and presses Enter. It takes a branch of its own in the test, since
// there is no line to wait for.
void TestDialogView::sendAction_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Enter") << u"#Rb827eb0a0001f:mute:on"_qs << false;
    QTest::newRow("OK") << u"#Rb827eb0a0001f:mute:on"_qs << true;
    QTest::newRow("empty: nothing, the dialog stays") << QString() << false;
}

void TestDialogView::sendAction() {
    QFETCH(QString, text);
    QFETCH(bool, byButton);
    DialogView v;
    QVERIFY(v.ready());
    v.main().onDrawerItemTap(u"action-server"_qs);
    QTRY_VERIFY(v.find(u"dialogEdit1Input"_qs));
    QCOMPARE(v.dialog().headerText(), u"Send Action"_qs);
    QTRY_VERIFY(need(v, u"dialogEdit1Input"_qs)->hasActiveFocus());
    v.sim->clearLogs();
    v.type(text);
    if (byButton) {
        v.click(need(v, u"dialogEditOk1"_qs));
    } else {
        v.key(Qt::Key_Return);
    }
    if (text.isEmpty()) {
        // That nothing was sent cannot be waited for, so a marker is sent afterwards. Lines arrive
        // in the order in which they were sent: if the marker is the only one in the log, the
        // empty field sent nothing before it.
        v.model().sendAction(u"marker"_qs);
        QTRY_VERIFY(v.sent(u"marker"_qs));
        QVERIFY2(v.sim->commands() == QStringList{u"marker"_qs},
                 qPrintable(v.sim->commands().join(u" | "_qs)));
        QVERIFY(v.layer().shown());
        return;
    }
    QTRY_VERIFY(v.sent(text));
    QTRY_VERIFY(!v.layer().shown());
    // The typed text is a complete command, and the muted room shows that the server carried it
    // out as it stands.
    QTRY_VERIFY(v.sim->installation().target(u"living"_qs)->muted);
}

void TestDialogView::pickerArrowsPointTheirWay() {
    // Each column's step up shows an arrow up, its step down the same arrow turned over.
    DialogView v;
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Every entry kind"_qs));
    openGalleryPicker(v);
    for (const QString& column : {u"pickerHours"_qs, u"pickerMinutes"_qs}) {
        QQuickItem* upArrow = need(v, column + u"UpArrow"_qs);
        QQuickItem* downArrow = need(v, column + u"DownArrow"_qs);
        // distance() walks two pictures pixel by pixel, so both arrows must have the same size for
        // the comparison below to mean anything.
        QCOMPARE(upArrow->size(), downArrow->size());
        QVERIFY(upArrow->width() > 0 && upArrow->height() > 0);
        // The window's pixels under each arrow, once both are drawn.
        const auto picture = [](const QImage& shot, QQuickItem* item) {
            // The item is measured in logical pixels, the grabbed picture in device pixels. At a
            // ratio of 2, an arrow at (10, 20) of 12 by 8 is cut out at (20, 40) with 24 by 16.
            // The rectangle is rounded outwards, so no edge of the arrow is lost.
            const QRectF scene = item->mapRectToScene(item->boundingRect());
            const qreal ratio = shot.devicePixelRatio();
            return shot.copy(QRectF(scene.topLeft() * ratio, scene.size() * ratio).toAlignedRect())
                .convertToFormat(QImage::Format_RGB32);
        };
        const auto drawn = [](const QImage& image) {
            // Takes the top left pixel as the background and fills a picture with it. If all
            // pixels match, the distance is 0 and nothing has been drawn there yet.
            QImage background(image.size(), QImage::Format_RGB32);
            background.fill(image.pixel(0, 0));
            return !image.isNull() && distance(image, background) > 0;
        };
        // The window is still (no fade runs) when two shots in a row are the same.
        QImage shot;
        QImage before;
        const auto still = [&] {
            // Moves the last shot to before and takes a new one. On the first call before is
            // empty, so at least two shots are needed. The arrows must be drawn as well, or two
            // equal pictures of an empty picker would pass.
            before = std::exchange(shot, v.window->grabWindow());
            return shot == before && drawn(picture(shot, upArrow)) &&
                   drawn(picture(shot, downArrow));
        };
        QTRY_VERIFY2(still(), qPrintable(column));
        const QImage up = picture(shot, upArrow);
        const QImage down = picture(shot, downArrow);
        // Up is not its own upside-down (a diamond would be); the step down shows it turned
        // over.
        const qint64 turned = distance(up, up.mirrored(false, true));
        // Flipped back, the arrow down should match the arrow up. Its distance must be under a
        // quarter of what flipping alone causes: with 4000 for turned, mirrored has to stay below
        // 1000. That leaves room for small differences in the smoothed edges, but not for an arrow
        // pointing the wrong way.
        const qint64 mirrored = distance(up, down.mirrored(false, true));
        QVERIFY2(
            turned > 0 && mirrored * 4 < turned,
            qPrintable(u"%1: %2 turned, %3 against the step down"_qs.arg(column).arg(turned).arg(
                mirrored)));
    }
}

void TestDialogView::pickerTakesDigitsAndTheWheel_data() {
    // From the gallery timer's 06:45: the input given with the picker open, and the time
    // the server is sent when it is confirmed.
    QTest::addColumn<Press>("input");
    QTest::addColumn<QString>("time");
    QTest::newRow("two digits each: the hours go on to the minutes") << Press([](DialogView& v) {
        v.type(u"19"_qs);
        // Checked without waiting, since the typed keys have been handled when type() returns. The
        // second digit completes the hours and moves the focus.
        QVERIFY(need(v, u"pickerMinutes"_qs)->hasActiveFocus());
        v.type(u"05"_qs);
    }) << u"19:05"_qs;
    QTest::newRow("past the end held to it; a digit no other can follow stands alone")
        << Press([](DialogView& v) {
               // 2 can begin an hour, so the column waits for another digit; 29 is past the end
               // and becomes 23. In the minutes, 7 cannot begin a two-digit value up to 59, so it
               // stands for 07.
               v.type(u"29"_qs); // 23
               QVERIFY(need(v, u"pickerMinutes"_qs)->hasActiveFocus());
               v.type(u"7"_qs); // 07
           })
        << u"23:07"_qs;
    QTest::newRow("a digit after a step starts the column anew") << Press([](DialogView& v) {
        // 1 gives 01 and leaves the column waiting for a second digit. The step up makes it 02 and
        // ends that wait, so the 3 begins anew; as no hour starts with 3, it becomes 03 and the
        // focus goes on. The minutes keep their 45.
        v.type(u"1"_qs);
        v.key(Qt::Key_Up); // 02
        v.type(u"3"_qs);   // 03, on to the minutes
        v.type(u"x"_qs);   // no digit: nothing
    }) << u"03:45"_qs;
    QTest::newRow("the wheel on the arrows and between them, a touchpad's small turns added")
        << Press([](DialogView& v) {
               // The direction comes from the wheel, not from the arrow beneath it: a notch up
               // over either arrow raises the hour, from 06 to 08. Four turns of -30 add up to one
               // notch down, which takes the minutes from 45 to 44.
               turnWheel(v, need(v, u"pickerHoursUp"_qs), 120);
               turnWheel(v, need(v, u"pickerHoursDown"_qs), 120);
               QQuickItem* minutes = need(v, u"pickerMinutes"_qs);
               for (int i = 0; i < 4; ++i) {
                   turnWheel(v, minutes, -30);
               }
           })
        << u"08:44"_qs;
}

void TestDialogView::pickerTakesDigitsAndTheWheel() {
    QFETCH(Press, input);
    QFETCH(QString, time);
    DialogView v;
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Every entry kind"_qs));
    openGalleryPicker(v);
    v.sim->clearLogs();
    input(v);
    // Return confirms the picker from whichever column has the focus, so the inputs may end in the
    // hours or in the minutes.
    v.key(Qt::Key_Return);
    QTRY_VERIFY2(v.sent(gallery + u"timer:time:"_qs + time),
                 qPrintable(v.sim->commands().join(u" | "_qs)));
    QTRY_COMPARE(shownProperty(v, u"eventTime5"_qs, "text").toString(), u"Time: "_qs + time);
}

void TestDialogView::pickerArrowHeldDownRepeats() {
    DialogView v;
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Every entry kind"_qs));
    openGalleryPicker(v);
    TimePickerState& picker = *v.dialog().timePicker();
    // Held down, the step up repeats: from 45 past the hour round to 05.
    const QPoint up = v.centreOf(need(v, u"pickerMinutesUp"_qs));
    QTest::mousePress(v.window, Qt::LeftButton, {}, up);
    // Counting up from 45, the values 46 to 59 lie outside this range, so it is met only after the
    // wrap past 00, once 05 is reached. A range is used because the repeats go on between two
    // polls, and an exact minute could be stepped over.
    QTRY_VERIFY2(picker.minutes() >= 5 && picker.minutes() < 45, qPrintable(picker.minutesText()));
    QTest::mouseRelease(v.window, Qt::LeftButton, {}, up);
    // Let go, it stops where it stands; the hours stay.
    QVERIFY(!picker.repeatTimer().isActive());
    // Read after the release, because the repeats may have gone past 05 by then. The hour is still
    // 06: the minutes wrap round without carrying over.
    const QString shown = picker.minutesText();
    QCOMPARE(picker.hoursText(), u"06"_qs);
    v.sim->clearLogs();
    v.click(need(v, u"pickerOk"_qs));
    QTRY_VERIFY2(v.sent(gallery + u"timer:time:06:"_qs + shown),
                 qPrintable(v.sim->commands().join(u" | "_qs)));
}

void TestDialogView::pictureCellSendsItsAction() {
    DialogView v;
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Stations"_qs));
    QVERIFY(v.dialog().hasImageGrid());
    QCOMPARE(v.dialog().images().size(), 3);
    QTRY_VERIFY(v.find(u"imageCell1"_qs));
    v.sim->clearLogs();
    // Cells count from 0, so this is the second of the three pictures.
    v.click(need(v, u"imageCell1"_qs));
    QTRY_VERIFY(v.sent(u"#U1001:stream:airable.radio/jazz"_qs));
    QTRY_VERIFY(!v.layer().shown());
    // Comparing the whole log shows that the click sent its line once and that closing the dialog
    // sent nothing more.
    QCOMPARE(v.sim->commands(), QStringList{u"#U1001:stream:airable.radio/jazz"_qs});
}

void TestDialogView::pictureDialogAfterAnotherDialog_data() {
    QTest::addColumn<QString>("earlier");
    // Favourites whose "more" buttons open dialogs with other entries and counts than the
    // stations' pictures.
    QTest::newRow("a station's favourite") << u"Wave FM"_qs;
    QTest::newRow("a folder's favourite") << u"Evening"_qs;
}

void TestDialogView::pictureDialogAfterAnotherDialog() {
    // The view of the dialog stays from one dialog to the next: the picture grid must take the
    // size of the pictures shown now, not of the dialog before.
    QFETCH(QString, earlier);
    ClientView view;
    QVERIFY(view.waitForFavorites());
    // Both references are kept for the whole test: it is about one dialog state that serves one
    // dialog after another.
    DialogLayerState& layer = *view.shell->main()->dialogLayer();
    ChoralinkPopUpDialogState& dialog = *layer.dialog();

    const int favorite = view.rowOf(earlier);
    QVERIFY(favorite >= 0);
    QQuickItem* more = view.inCard(favorite, "moreButton");
    QVERIFY(more);
    view.click(more);
    QTRY_VERIFY(layer.shown() && dialog.headerText() == earlier);
    // Without a grid in the first dialog, the sizes left over from it cannot happen to suit the
    // pictures shown next.
    QVERIFY(!dialog.hasImageGrid());
    // The layer is made when it is first shown, and stays.
    QQuickItem* dialogLayer = view.find("dialogLayer");
    QVERIFY(dialogLayer);
    QTRY_COMPARE(dialogLayer->opacity(), 1.0);
    view.key(Qt::Key_Escape);
    // shown() falls as soon as closing begins, open() only when the layer has faded out. Going on
    // earlier would put the next clicks under a layer that is still there.
    QTRY_VERIFY(!layer.open());

    // The radio's stations, and the pictures dialog of the first one's "more" button.
    QVERIFY(view.goHome());
    const int radio = view.rowOf(u"Radio"_qs);
    QVERIFY(radio >= 0);
    view.clickAt(ClientView::captionPoint(view.card(radio)));
    // The list's entries can be in the model while the page is still fading in, so both are
    // awaited before a card is used.
    QTRY_VERIFY(view.rowOf(u"Wave FM"_qs) >= 0 && view.find("browserList") &&
                view.find("browserList")->opacity() == 1.0);
    const int station = view.rowOf(u"Wave FM"_qs);
    QTRY_VERIFY(view.inCard(station, "moreButton"));
    view.click(view.inCard(station, "moreButton"));
    QTRY_VERIFY(layer.shown() && dialog.headerText() == u"Stations"_qs);
    QTRY_COMPARE(dialogLayer->opacity(), 1.0);
    const qsizetype pictures = dialog.images().size();
    QCOMPARE(pictures, 3);

    // The grid shows whole rows: three pictures stand in one row a cell high.
    QQuickItem* grid = view.find("imageGrid");
    QVERIFY(grid);
    const qreal cell = dialog.imageCellSize();
    QVERIFY(cell > 0);
    // Polled, because the grid gets its new height through the layout after the dialog has
    // changed. A height kept from the dialog before would not settle at one cell.
    QTRY_COMPARE(grid->height(), cell);
    QVERIFY(grid->isVisible());
    // Every picture's cell is on screen, with a size, its centre inside the grid.
    for (qsizetype i = 0; i < pictures; ++i) {
        const QByteArray name = "imageCell" + QByteArray::number(i);
        QQuickItem* picture = nullptr;
        QTRY_VERIFY((picture = ClientView::find(grid, name.constData())) != nullptr);
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->width(), cell);
        QCOMPARE(picture->height(), cell);
        // The whole cell is inside the grid, not cut at its edge.
        const QRectF shown = grid->mapRectFromItem(picture, QRectF(0, 0, cell, cell));
        QVERIFY2(QRectF(0, 0, grid->width(), grid->height()).contains(shown), name.constData());
    }

    // A tap on a picture sends its station and closes the dialog.
    QQuickItem* jazz = ClientView::find(grid, "imageCell1");
    // Only commands sent after this mark are compared, which leaves out the traffic of the way
    // here: two dialogs and a page.
    const qsizetype mark = view.commandMark();
    view.click(jazz);
    QTRY_VERIFY(!layer.shown());
    QCOMPARE(view.commandsSince(mark), QStringList{u"#U1001:stream:airable.radio/jazz"_qs});
}

// The views of a dialog's entries that are made, under `item`.
static QList<QQuickItem*> madeEntryViews(QQuickItem* item) {
    QList<QQuickItem*> made;
    // A row view stands for each entry from the start, but its "item" is null until the entry's
    // content has been made. Only filled ones count, and the walk goes on below them through the
    // whole tree.
    if (item->objectName() == QLatin1String("dialogRowView") &&
        item->property("item").value<QQuickItem*>() != nullptr) {
        made << item;
    }
    for (QQuickItem* child : item->childItems()) {
        made << madeEntryViews(child);
    }
    return made;
}

void TestDialogView::longDialogShowsItsFirstScreenfulFirst() {
    DialogView v;
    QVERIFY(v.ready());
    constexpr int count = 60;
    Parser& parser = v.model().connection()->parser();
    // The lines go straight into the client's parser, without the simulator, so the test alone
    // decides when the dialog is complete: the first announces 60 entries, the loop delivers them
    // and the publish line further down finishes the window.
    parser.parseLine(QByteArrayView(R"({"window":"6","opcode":"prepare","item_count":"60",)"
                                    R"("url":"http://127.0.0.1:1/"})"));
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        // For i = 3 this is a slider with item_id 3, the action #R1:level3: and the caption Level
        // 3.
        parser.parseLine(
            R"({"window":"6","item_id":")" + n + R"(","opcode":"slider","action":"#R1:level)" + n +
            R"(:","min":"0","max":"10","pos":"3","unit":"","caption":"Level )" + n + R"("})");
    }
    v.layer().requestPopup(u"long"_qs);
    // -1 stands for not measured yet. The handler measures only while it is negative, so the first
    // frame that has all the entries and a body sets the values, and later frames leave them
    // alone.
    int madeAtFirstFrame = -1;
    qreal reachedAtFirstFrame = 0;
    qreal bodyHeight = 0;
    // Connected before the publish line is parsed, so that the first frame with the dialog cannot
    // slip by unseen.
    const auto c = connect(v.window, &QQuickWindow::frameSwapped, this, [&] {
        QQuickItem* body = v.find(u"dialogBody"_qs);
        if (madeAtFirstFrame >= 0 || v.dialog().entryCount() != count || !body) {
            return;
        }
        const QList<QQuickItem*> made = madeEntryViews(v.window->contentItem());
        madeAtFirstFrame = int(made.size());
        bodyHeight = body->height();
        for (QQuickItem* view : made) {
            // Maps the lower edge of each made entry into the body and keeps the lowest, which
            // tells how far down the first frame is filled.
            reachedAtFirstFrame = std::max(reachedAtFirstFrame,
                                           view->mapToItem(body, QPointF(0, view->height())).y());
        }
    });
    parser.parseLine(QByteArrayView(R"({"window":"6","opcode":"publish","popup":"0",)"
                                    R"("scroll_id":""})"));
    QTRY_VERIFY(madeAtFirstFrame >= 0);
    // The handler holds references to local variables that are destroyed before the window, so it
    // must not stay connected past their use.
    disconnect(c);
    int firstScreenful = 0;
    for (const DialogEntry* entry : v.dialog().entryList()) {
        // Counts the entries that the dialog state did not put off, to compare its own split with
        // what the window really made.
        firstScreenful += entry->madeLater() ? 0 : 1;
    }
    // The first frame has the entries that fill the body, and only those.
    QVERIFY(firstScreenful > 0 && firstScreenful < count);
    QCOMPARE(madeAtFirstFrame, firstScreenful);
    QVERIFY2(reachedAtFirstFrame >= bodyHeight,
             qPrintable(u"%1 of %2"_qs.arg(reachedAtFirstFrame).arg(bodyHeight)));
    // The rest follow in the next frames, and work like the others.
    QTRY_COMPARE(madeEntryViews(v.window->contentItem()).size(), count);
    QVERIFY(need(v, u"dialogSlider59"_qs));
}

void TestDialogView::nothingReachesThePageBelow() {
    DialogView v;
    ViewConsole console("choralink.dialogs");
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Stations"_qs));
    QQuickItem* card = need(v, u"dialogCard"_qs);
    QQuickItem* list = need(v, u"browserList"_qs);
    QVERIFY(card && list);
    // A point over the page's list, outside the card.
    const QPoint below = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QVERIFY(!card->contains(card->mapFromScene(below)));
    // Noted before the wheel is turned, and compared at the end, after the dialog has closed and
    // any scrolling of the page would have taken place.
    const qreal contentY = list->property("contentY").toReal();

    // Four notches down, enough to move the page's list if the event got through the dialog layer
    // to it.
    QWheelEvent wheel(below, v.window->mapToGlobal(below), QPoint(), QPoint(0, -480), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(v.window, &wheel);
    v.sim->clearLogs();
    QTest::mouseClick(v.window, Qt::LeftButton, {}, below);
    QTRY_VERIFY(!v.layer().shown());
    QVERIFY(console.contains(u"ChoralinkPopupMenu: close popup"_qs));
    // Nothing was sent for the card under the click: the next line on the wire is a marker.
    v.model().sendAction(u"marker"_qs);
    QTRY_VERIFY(v.sent(u"marker"_qs));
    QCOMPARE(v.sim->commands(), QStringList{u"marker"_qs});
    QCOMPARE(list->property("contentY").toReal(), contentY);
    // Closed for good once faded: the flags are cleared and the page's fade is taken back.
    QTRY_VERIFY(!v.layer().open());
    QVERIFY(!v.shell->main()->dialogLayer()->popUpActive());
}

void TestDialogView::aPageFadedOutForADialogFadesBackIn() {
    DialogView v;
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Room settings"_qs));
    QQuickItem* list = need(v, u"browserList"_qs);
    QTRY_COMPARE(list->opacity(), 1.0);
    // The page fades out as for a browse command whose answer is this dialog, not a new list.
    v.shell->browser()->updateFadeOut();
    QTRY_COMPARE(list->opacity(), 0.0);
    v.click(need(v, u"dialogClose"_qs));
    QTRY_VERIFY(!v.layer().open());
    // The flag is already back when the layer has closed, while the list's opacity follows over
    // the next frames and has to be waited for.
    QVERIFY(!v.shell->browser()->fadedOut());
    QTRY_COMPARE(list->opacity(), 1.0);
}

void TestDialogView::insideTheCardNothingCloses() {
    DialogView v;
    ViewConsole console("choralink.dialogs");
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Room settings"_qs));
    // The spacer line: inside the card, no control.
    QQuickItem* inside = need(v, u"dialogInside"_qs);
    QVERIFY(inside);
    QQuickItem* card = need(v, u"dialogCard"_qs);
    // Four pixels in from the card's left and lower edges: still on the card, but away from its
    // entries, where only the card itself can take the click.
    const QPoint corner = card->mapToScene(QPointF(4, card->height() - 4)).toPoint();
    QTest::mouseClick(v.window, Qt::LeftButton, {}, corner);
    // The message tells that the click has been handled. Only then does it mean something that the
    // dialog is still shown and that no closing was logged.
    QTRY_VERIFY(console.contains(u"ChoralinkPopupMenu: do not close popup"_qs));
    QVERIFY(v.layer().shown());
    QVERIFY(!console.contains(u"ChoralinkPopupMenu: close popup"_qs));
    // The header's close button closes it.
    v.click(need(v, u"dialogClose"_qs));
    QTRY_VERIFY(!v.layer().shown());
}

void TestDialogView::escapeClosesAlsoFromATextField() {
    DialogView v;
    QVERIFY(v.ready());
    v.main().onDrawerItemTap(u"action-server"_qs);
    QTRY_VERIFY(v.find(u"dialogEdit1Input"_qs));
    QTRY_VERIFY(need(v, u"dialogEdit1Input"_qs)->hasActiveFocus());
    // Leaves text in the field that Escape has to drop. The marker sent after closing shows that
    // none of it went to the server.
    v.type(u"abc"_qs);
    v.sim->clearLogs();
    v.key(Qt::Key_Escape);
    QTRY_VERIFY(!v.layer().shown());
    QTRY_VERIFY(!v.layer().open());
    v.model().sendAction(u"marker"_qs);
    QTRY_VERIFY(v.sent(u"marker"_qs));
    QCOMPARE(v.sim->commands(), QStringList{u"marker"_qs});
}

void TestDialogView::tabGoesRoundTheDialogInOrderAndEveryStopHasAName() {
    DialogView v;
    QVERIFY(v.ready());
    QVERIFY(v.open(u"Every entry kind"_qs));
    QQuickItem* dialogItem = need(v, u"popUpDialog"_qs);
    QQuickItem* body = need(v, u"dialogBody"_qs);
    QVERIFY(dialogItem && body);
    // The entries sit in this item, which moves when the body scrolls. Positions taken in it stay
    // the same among the entries, however far the focus has scrolled the dialog.
    QQuickItem* content = body->property("contentItem").value<QQuickItem*>();
    QVERIFY(content);
    // The first text entry has the focus; go round from there.
    QTRY_VERIFY(need(v, u"dialogEdit8Input"_qs)->hasActiveFocus());
    QList<QQuickItem*> stops;
    // The round ends when the first stop comes up again; 80 is only a limit for a chain that does
    // not return to it. As the first stop is the one after the edit field, the field itself is
    // collected last.
    for (int i = 0; i < 80; ++i) {
        v.key(Qt::Key_Tab);
        QQuickItem* focused = v.window->activeFocusItem();
        QVERIFY(focused);
        QVERIFY2(dialogItem->isAncestorOf(focused), "Tab left the dialog");
        if (!stops.isEmpty() && focused == stops.first()) {
            break;
        }
        stops.append(focused);
    }
    QVERIFY(stops.size() > 20);
    // Top to bottom, from the first text entry, round through the header to where it started.
    int wraps = 0;
    for (int i = 1; i < stops.size(); ++i) {
        const qreal before = stops.at(i - 1)->mapToItem(content, QPointF()).y();
        const qreal now = stops.at(i)->mapToItem(content, QPointF()).y();
        // Counts the jumps back up. Controls side by side, such as a timer's days, may differ by
        // up to a pixel without counting. Positions of 300, 300, 340 and 20 give one jump; a
        // second one would mean that the order skips about.
        wraps += now < before - 1 ? 1 : 0;
    }
    QCOMPARE(wraps, 1);
    QVERIFY(stops.contains(need(v, u"dialogEdit8Input"_qs)));
    QVERIFY(stops.contains(need(v, u"dialogClose"_qs)));
    // Each place where the keyboard can stop needs a name for a screen reader, and one made of
    // spaces does not count. The message gives the object and class name, as an unnamed control is
    // hard to find otherwise.
    for (QQuickItem* stop : std::as_const(stops)) {
        QVERIFY2(!DialogView::accessibleName(stop).trimmed().isEmpty(),
                 qPrintable(stop->objectName() + u" "_qs + stop->metaObject()->className()));
    }
    // Shift+Tab goes back.
    QQuickItem* here = v.window->activeFocusItem();
    // One step forward and one back must end on the same item, which shows that the chain is the
    // same in both directions at this place.
    v.key(Qt::Key_Tab);
    v.key(Qt::Key_Backtab);
    QCOMPARE(v.window->activeFocusItem(), here);
}

QTEST_MAIN(TestDialogView)
#include "tst_dialogview.moc"
