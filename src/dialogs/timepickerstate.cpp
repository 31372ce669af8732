#include "timepickerstate.h"

namespace {

int wrapped(int value, int period) {
    return ((value % period) + period) % period;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString TimePickerState::hoursText() const {
    return twoDigits(m_hours);
}

QString TimePickerState::minutesText() const {
    return twoDigits(m_minutes);
}

void TimePickerState::openAt(int hours, int minutes, const QString& title) {
    m_open = true;
    m_hours = wrapped(hours, 24);
    m_minutes = wrapped(minutes, 60);
    m_title = title;
    emit changed();
}

void TimePickerState::stepHours(int delta) {
    setTime(m_hours + delta, m_minutes);
}

void TimePickerState::stepMinutes(int delta) {
    setTime(m_hours, m_minutes + delta);
}

void TimePickerState::setTime(int hours, int minutes) {
    m_hours = wrapped(hours, 24);
    m_minutes = wrapped(minutes, 60);
    emit changed();
}

void TimePickerState::confirm() {
    if (!m_open) {
        return;
    }
    m_open = false;
    emit changed();
    emit confirmed(m_hours, m_minutes);
}

void TimePickerState::cancel() {
    if (!m_open) {
        return;
    }
    m_open = false;
    emit changed();
}
