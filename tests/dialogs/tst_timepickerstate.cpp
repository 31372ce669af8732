// The time picker's decisions without a window: digits typed into a column, the mouse wheel,
// and an arrow held down.
#include <dialogs/timepickerstate.h>

#include <QSignalSpy>
#include <QTest>

namespace {

using Column = TimePickerState::Column;
constexpr Column H = Column::Hours;
constexpr Column M = Column::Minutes;

using Turns = QList<QPair<Column, int>>;

struct Typed {
    Column column;
    QString text;
};

QString shown(const TimePickerState& picker) {
    return picker.hoursText() + u':' + picker.minutesText();
}

DialogTimings fastTimings() {
    DialogTimings t;
    t.pickerRepeatDelay = DialogTimings::Ms(30);
    t.pickerRepeatInterval = DialogTimings::Ms(5);
    return t;
}

} // namespace

class TestTimePickerState : public QObject {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void typingNeedsAnOpenPickerAndADigit();
    void wheel_data();
    void wheel();
    void heldArrowRepeatsUntilLetGo();
};

void TestTimePickerState::typing_data() {
    // From 06:45: what is typed into which column, the time then, and whether the keyboard
    // was sent on to the minutes.
    QTest::addColumn<QList<Typed>>("typed");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("minutesNext");
    QTest::newRow("two hour digits")
        << QList<Typed>{{H, u"1"_qs}, {H, u"9"_qs}} << u"19:45"_qs << true;
    QTest::newRow("a first hour digit waits for a second")
        << QList<Typed>{{H, u"2"_qs}} << u"02:45"_qs << false;
    QTest::newRow("hours past the day's end are held to 23")
        << QList<Typed>{{H, u"2"_qs}, {H, u"7"_qs}} << u"23:45"_qs << true;
    QTest::newRow("an hour digit no second can follow stands alone")
        << QList<Typed>{{H, u"5"_qs}} << u"05:45"_qs << true;
    QTest::newRow("two minute digits")
        << QList<Typed>{{M, u"3"_qs}, {M, u"7"_qs}} << u"06:37"_qs << false;
    QTest::newRow("a minute digit from 6 stands alone, the next starts anew")
        << QList<Typed>{{M, u"8"_qs}, {M, u"4"_qs}} << u"06:04"_qs << false;
    QTest::newRow("a digit in the other column ends the first one's entry")
        << QList<Typed>{{H, u"1"_qs}, {M, u"3"_qs}, {H, u"2"_qs}} << u"02:03"_qs << false;
    QTest::newRow("the whole time, hours then minutes")
        << QList<Typed>{{H, u"0"_qs}, {H, u"7"_qs}, {M, u"0"_qs}, {M, u"5"_qs}} << u"07:05"_qs
        << true;
}

void TestTimePickerState::typing() {
    QFETCH(QList<Typed>, typed);
    QFETCH(QString, time);
    QFETCH(bool, minutesNext);
    TimePickerState picker;
    QSignalSpy next(&picker, &TimePickerState::minutesNext);
    picker.openAt(6, 45, {});
    for (const Typed& t : typed) {
        QVERIFY(picker.type(t.column, t.text));
    }
    QCOMPARE(shown(picker), time);
    QCOMPARE(next.size(), minutesNext ? 1 : 0);
}

void TestTimePickerState::typingNeedsAnOpenPickerAndADigit() {
    TimePickerState picker;
    QVERIFY(!picker.type(H, u"1"_qs)); // closed
    picker.openAt(6, 45, {});
    for (const QString& text : {u""_qs, u"a"_qs, u"12"_qs, u" "_qs, u"\u0663"_qs}) {
        QVERIFY2(!picker.type(H, text), qPrintable(text));
    }
    QCOMPARE(shown(picker), u"06:45"_qs);

    // A step, or the keyboard leaving the column, ends an entry: the next digit starts anew.
    QVERIFY(picker.type(H, u"1"_qs));
    picker.step(H, 1);
    QVERIFY(picker.type(H, u"2"_qs));
    QCOMPARE(picker.hoursText(), u"02"_qs);
    picker.endTyping();
    QVERIFY(picker.type(H, u"1"_qs));
    QCOMPARE(picker.hoursText(), u"01"_qs);
    // Opened again, nothing half typed is left.
    picker.cancel();
    picker.openAt(6, 45, {});
    QVERIFY(picker.type(H, u"1"_qs));
    QCOMPARE(picker.hoursText(), u"01"_qs);
}

void TestTimePickerState::wheel_data() {
    // From 06:45: the wheel's turns over a column, and the time then.
    QTest::addColumn<Turns>("turns");
    QTest::addColumn<QString>("time");
    QTest::newRow("a notch up on the hours") << Turns{{H, 120}} << u"07:45"_qs;
    QTest::newRow("two notches at once") << Turns{{H, -240}} << u"04:45"_qs;
    QTest::newRow("a touchpad's small turns add up to a step")
        << Turns{{M, -30}, {M, -30}, {M, -30}, {M, -30}} << u"06:44"_qs;
    QTest::newRow("less than a notch: nothing") << Turns{{M, 50}, {M, 60}} << u"06:45"_qs;
    QTest::newRow("turned back, what was added up is dropped")
        << Turns{{M, 90}, {M, -60}, {M, 90}} << u"06:45"_qs;
    QTest::newRow("what was added up stays with its column")
        << Turns{{H, 90}, {M, 60}, {H, 60}} << u"06:45"_qs;
    QTest::newRow("round the hour") << Turns{{M, 120 * 20}} << u"06:05"_qs;
}

void TestTimePickerState::wheel() {
    QFETCH(Turns, turns);
    QFETCH(QString, time);
    TimePickerState picker;
    picker.openAt(6, 45, {});
    for (const auto& [column, delta] : turns) {
        picker.wheel(column, delta);
    }
    QCOMPARE(shown(picker), time);
}

void TestTimePickerState::heldArrowRepeatsUntilLetGo() {
    const DialogTimings timings = fastTimings();
    TimePickerState picker(timings);
    picker.openAt(6, 45, {});
    // The press steps at once; the repeats begin after the delay, then follow at the interval.
    picker.pressArrow(M, 1);
    QCOMPARE(shown(picker), u"06:46"_qs);
    QVERIFY(picker.repeatTimer().isActive());
    QCOMPARE(picker.repeatTimer().intervalAsDuration(), timings.pickerRepeatDelay);
    QTRY_VERIFY(picker.minutes() >= 50 || picker.minutes() < 45);
    QCOMPARE(picker.repeatTimer().intervalAsDuration(), timings.pickerRepeatInterval);
    picker.releaseArrow();
    QVERIFY(!picker.repeatTimer().isActive());
    QCOMPARE(picker.hours(), 6); // the minutes go round on their own

    // Down the same way; closing the picker, with or without an answer, lets go too.
    QSignalSpy confirmed(&picker, &TimePickerState::confirmed);
    picker.pressArrow(H, -1);
    QCOMPARE(picker.hours(), 5);
    QTRY_VERIFY(picker.hours() <= 3 || picker.hours() > 6);
    picker.confirm();
    QVERIFY(!picker.repeatTimer().isActive());
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(confirmed.first().first().toInt(), picker.hours());
    picker.openAt(6, 45, {});
    picker.pressArrow(H, 1);
    picker.cancel();
    QVERIFY(!picker.repeatTimer().isActive());
}

QTEST_MAIN(TestTimePickerState)
#include "tst_timepickerstate.moc"
