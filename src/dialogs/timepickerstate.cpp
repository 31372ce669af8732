/*
 * Keeps a time that arrows, wheel and typed digits all change through setTime, which wraps it and
 * announces the change. Steps also drop a half-typed digit, while typing calls setTime directly to
 * keep it. One timer serves the held arrow, and closing stops it and clears the typing and wheel
 * remainders but leaves the time in place.
 */
#include "timepickerstate.h"

#include <algorithm>

namespace {

constexpr int hoursPerDay = 24;
constexpr int minutesPerHour = 60;

// The remainder of a negative number is negative in C++, so the period is added and the remainder
// taken again: -1 with period 24 gives -1, then 23.
int wrapped(int value, int period) {
    return ((value % period) + period) % period;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int periodOf(TimePickerState::Column column) {
    return column == TimePickerState::Column::Hours ? hoursPerDay : minutesPerHour;
}

} // namespace

TimePickerState::TimePickerState(const DialogTimings& timings, QObject* parent)
    : QObject(parent), m_timings(timings) {
    m_repeat.setTimerType(Qt::PreciseTimer);
    connect(&m_repeat, &QTimer::timeout, this, &TimePickerState::repeatStep);
}

QString TimePickerState::hoursText() const {
    return twoDigits(m_hours);
}

QString TimePickerState::minutesText() const {
    return twoDigits(m_minutes);
}

void TimePickerState::openAt(int hours, int minutes, const QString& title) {
    m_open = true;
    m_hours = wrapped(hours, hoursPerDay);
    m_minutes = wrapped(minutes, minutesPerHour);
    m_title = title;
    m_firstDigit = -1;
    m_wheelRest = 0;
    m_repeat.stop();
    emit changed();
}

void TimePickerState::stepHours(int delta) {
    step(Column::Hours, delta);
}

void TimePickerState::stepMinutes(int delta) {
    step(Column::Minutes, delta);
}

void TimePickerState::step(Column column, int delta) {
    // A step ends what was being typed: the next digit starts the column anew.
    m_firstDigit = -1;
    if (column == Column::Hours) {
        // Each column wraps alone: one minute past 10:59 is 10:00, not 11:00.
        setTime(m_hours + delta, m_minutes);
    } else {
        setTime(m_hours, m_minutes + delta);
    }
}

void TimePickerState::stepPage(Column column, int direction) {
    step(column, direction < 0 ? -pageSteps : pageSteps);
}

void TimePickerState::setTime(int hours, int minutes) {
    m_hours = wrapped(hours, hoursPerDay);
    m_minutes = wrapped(minutes, minutesPerHour);
    emit changed();
}

bool TimePickerState::type(Column column, const QString& text) {
    if (!m_open || text.size() != 1 || text.front() < u'0' || text.front() > u'9') {
        return false;
    }
    const int digit = text.front().unicode() - u'0';
    const int last = periodOf(column) - 1;
    int value = digit;
    bool complete = false;
    if (m_firstDigit >= 0 && m_typingColumn == column) {
        // For the hours, 1 then 7 gives 17, while 2 then 9 gives 29 and is held to 23. Without
        // this limit setTime would wrap 29 to 5.
        value = std::min(m_firstDigit * 10 + digit, last);
        complete = true;
    } else {
        // A first digit that no second one can follow (a 3 for the hours) stands alone.
        complete = digit * 10 > last;
    }
    // A lone first digit is already shown as the value, so a 1 reads 01 until a second digit
    // arrives.
    m_firstDigit = complete ? -1 : digit;
    m_typingColumn = column;
    if (column == Column::Hours) {
        setTime(value, m_minutes);
    } else {
        setTime(m_hours, value);
    }
    if (complete && column == Column::Hours) {
        emit minutesNext();
    }
    return true;
}

void TimePickerState::endTyping() {
    m_firstDigit = -1;
}

void TimePickerState::wheel(Column column, int angleDelta) {
    if (angleDelta == 0) {
        return;
    }
    if (column != m_wheelColumn || (m_wheelRest > 0) != (angleDelta > 0)) {
        // Another column, or the wheel turned back: what was added up is dropped.
        m_wheelRest = 0;
    }
    m_wheelColumn = column;
    m_wheelRest += angleDelta;
    // Division and remainder both round toward zero, so the two directions behave alike: three
    // turns of 50 add up to 150, which makes one step and keeps 30.
    const int steps = m_wheelRest / wheelNotch;
    m_wheelRest %= wheelNotch;
    if (steps != 0) {
        step(column, steps);
    }
}

void TimePickerState::pressArrow(Column column, int delta) {
    m_repeatColumn = column;
    m_repeatDelta = delta;
    step(column, delta);
    // Starting with the delay also resets the shorter interval that an earlier hold left on the
    // timer.
    m_repeat.start(m_timings.pickerRepeatDelay);
}

void TimePickerState::releaseArrow() {
    m_repeat.stop();
}

void TimePickerState::repeatStep() {
    if (!m_open) {
        m_repeat.stop();
        return;
    }
    // Only the first wait is the long one; from this timeout on, the timer runs at the repeat
    // interval.
    m_repeat.setInterval(m_timings.pickerRepeatInterval);
    step(m_repeatColumn, m_repeatDelta);
}

void TimePickerState::confirm() {
    if (!m_open) {
        return;
    }
    // Closing first lets handlers of the answer see a closed picker, and makes a second confirm do
    // nothing.
    close();
    emit confirmed(m_hours, m_minutes);
}

void TimePickerState::cancel() {
    if (m_open) {
        close();
    }
}

void TimePickerState::close() {
    m_open = false;
    m_firstDigit = -1;
    m_wheelRest = 0;
    m_repeat.stop();
    emit changed();
}
