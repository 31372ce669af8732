/*
 * Limits how often values reach a callback, with a single-shot timer that marks the running period
 * and one slot that newer values overwrite.
 */
#include "sendthrottle.h"

SendThrottle::SendThrottle(std::chrono::milliseconds period, std::function<void(double)> send,
                           QObject* parent)
    : QObject(parent), m_send(std::move(send)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(period);
    connect(&m_timer, &QTimer::timeout, this, &SendThrottle::onPeriodEnd);
}

void SendThrottle::offer(double value) {
    if (m_timer.isActive()) {
        m_held = value;
        return;
    }
    m_send(value);
    m_timer.start();
}

void SendThrottle::onPeriodEnd() {
    if (!m_held) {
        return;
    }
    const double value = *m_held;
    m_held.reset();
    m_send(value);
    // A held value opens a period of its own. With 100 ms, offers at 0, 30 and 60 send the first
    // at 0 and the third at 100.
    m_timer.start();
}

void SendThrottle::flush() {
    m_timer.stop();
    if (m_held) {
        const double value = *m_held;
        m_held.reset();
        m_send(value);
    }
}

void SendThrottle::cancel() {
    m_timer.stop();
    m_held.reset();
}
