#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// Lets at most one value through per period: the first at once, the newest of those offered
// meanwhile when the period ends, and the one still held back at once on flush().
class SendThrottle : public QObject {
    Q_OBJECT

public:
    SendThrottle(std::chrono::milliseconds period, std::function<void(double)> send,
                 QObject* parent = nullptr);

    void offer(double value);
    // The end of the input (a released slider): what is held back goes now, and the next
    // value is let through at once.
    void flush();
    // The input no longer applies (what it was for has gone): what is held back is dropped.
    void cancel();
    bool holding() const { return m_held.has_value(); }

private:
    void onPeriodEnd();

    QTimer m_timer;
    std::function<void(double)> m_send;
    std::optional<double> m_held;
};
