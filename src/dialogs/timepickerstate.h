#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The time picker of a timer entry: opened at the entry's time, changed hour by hour and minute
// by minute (wrapping round the clock), confirmed or cancelled. Its answer comes later than the
// tap that opened it; the dialog handles it against the entry it was opened for.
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
    using QObject::QObject;

    bool isOpen() const { return m_open; }
    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    QString hoursText() const;
    QString minutesText() const;
    const QString& title() const { return m_title; }

    void openAt(int hours, int minutes, const QString& title);
    Q_INVOKABLE void stepHours(int delta);
    Q_INVOKABLE void stepMinutes(int delta);
    void setTime(int hours, int minutes);
    // Closes with the time shown as the answer.
    Q_INVOKABLE void confirm();
    // Closes without an answer.
    Q_INVOKABLE void cancel();

signals:
    void changed();
    void confirmed(int hours, int minutes);

private:
    bool m_open = false;
    int m_hours = 0;
    int m_minutes = 0;
    QString m_title;
};
