#pragma once

#include "dialogtimings.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The time picker of a timer entry: opened at the entry's time, changed hour by hour and minute
// by minute (wrapping round the clock), confirmed or cancelled. Its answer comes later than the
// tap that opened it; the dialog handles it against the entry it was opened for.
//
// Besides single steps, a column takes the digits typed into it (held to its range), the mouse
// wheel (a step per notch, a touchpad's small turns added up), and an arrow held down, which
// repeats its step until it is let go.
class TimePickerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dialog opens its time picker.")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(int hours READ hours NOTIFY changed)
    Q_PROPERTY(int minutes READ minutes NOTIFY changed)
    Q_PROPERTY(QString hoursText READ hoursText NOTIFY changed)
    Q_PROPERTY(QString minutesText READ minutesText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)

public:
    enum class Column { Hours, Minutes };
    Q_ENUM(Column)

    // One notch of a mouse wheel, in the eighths of a degree that wheel events count.
    static constexpr int wheelNotch = 120;
    static constexpr int pageSteps = 10;

    explicit TimePickerState(const DialogTimings& timings = {}, QObject* parent = nullptr);

    bool isOpen() const { return m_open; }
    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    QString hoursText() const;
    QString minutesText() const;
    const QString& title() const { return m_title; }
    const QTimer& repeatTimer() const { return m_repeat; }

    void openAt(int hours, int minutes, const QString& title);
    Q_INVOKABLE void stepHours(int delta);
    Q_INVOKABLE void stepMinutes(int delta);
    Q_INVOKABLE void step(TimePickerState::Column column, int delta);
    // Page Up and Page Down: ten steps up (1) or down (-1).
    Q_INVOKABLE void stepPage(TimePickerState::Column column, int direction);
    void setTime(int hours, int minutes);

    // Text typed into a column. A digit starts the column's value anew, and a second one
    // completes it (a value past the column's end is held to its end); a first digit that no
    // second can follow completes it at once. A completed hour goes on to the minutes
    // (minutesNext). Returns whether the text was taken: anything but a digit is not.
    Q_INVOKABLE bool type(TimePickerState::Column column, const QString& text);
    // The column lost the keyboard: a digit typed there stands as it is.
    Q_INVOKABLE void endTyping();

    // The mouse wheel turned over a column by `angleDelta` (wheel units, up is positive).
    Q_INVOKABLE void wheel(TimePickerState::Column column, int angleDelta);

    // An arrow pressed: one step now, then repeated while it is held.
    Q_INVOKABLE void pressArrow(TimePickerState::Column column, int delta);
    Q_INVOKABLE void releaseArrow();

    // Closes with the time shown as the answer.
    Q_INVOKABLE void confirm();
    // Closes without an answer.
    Q_INVOKABLE void cancel();

signals:
    void changed();
    void confirmed(int hours, int minutes);
    // The hours were typed in full: the keyboard goes on to the minutes.
    void minutesNext();

private:
    void close();
    void repeatStep();

    DialogTimings m_timings;
    bool m_open = false;
    int m_hours = 0;
    int m_minutes = 0;
    QString m_title;
    // The first digit typed into a column, while a second may follow.
    Column m_typingColumn = Column::Hours;
    int m_firstDigit = -1;
    // Wheel turns smaller than a notch, added up per column.
    Column m_wheelColumn = Column::Hours;
    int m_wheelRest = 0;
    // The arrow held down.
    QTimer m_repeat;
    Column m_repeatColumn = Column::Hours;
    int m_repeatDelta = 0;
};
