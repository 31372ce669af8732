/*
 * Steps the blue ball around the triangle and derives all geometry from the area the view sets.
 * The position moves on only when something reports: animate() or the start timer makes the first
 * step, and each moveEnded() from the view makes the next, so the travel stands still if the view
 * stops calling it. While animating the positions run 0, 1, 2, 0; after switching off they run on
 * to 2 and then to rest.
 */
#include "choralinklogostate.h"

#include <core/logging.h>

#include <QLoggingCategory>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcLogo, "choralink.logo", QtInfoMsg)

constexpr int columnHeights[] = {4, 3, 2, 1};
} // namespace

ChoralinkLogoState::ChoralinkLogoState(QObject* parent)
    : ChoralinkLogoState(ViewTimings{}, parent) {}

ChoralinkLogoState::ChoralinkLogoState(const ViewTimings& timings, QObject* parent)
    : QObject(parent), m_timings(timings) {
    // Whoever creates the logo sets animateOnStart right after construction, before this fires.
    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(m_timings.logoStartDelay);
    connect(&m_startTimer, &QTimer::timeout, this, &ChoralinkLogoState::_startTimerFired);
    m_startTimer.start();
}

void ChoralinkLogoState::setAnimateOnStart(bool on) {
    if (m_animateOnStart == on) {
        return;
    }
    m_animateOnStart = on;
    emit changed();
}

void ChoralinkLogoState::setArea(const QSizeF& area) {
    if (m_area == area) {
        return;
    }
    m_area = area;
    emit changed();
}

double ChoralinkLogoState::side() const {
    // An area not yet set is QSizeF's default of -1 by -1, which gives 0 here instead of negative
    // sizes.
    return std::max(0.0, std::min(m_area.width(), m_area.height()));
}

// With a side of 134 the corners are (0, 0), (0, 100) and (100, 50). Rest and position 2 share the
// tip, so coming to rest moves nothing.
QPointF ChoralinkLogoState::blueBallOffset() const {
    const double a = side();
    switch (m_position) {
    case 0:
        return {0, 0};
    case 1:
        return {0, a / 1.34};
    default: // the right tip, heading there or resting
        return {a / 1.34, a / 2.68};
    }
}

QList<QRectF> ChoralinkLogoState::greyBalls() const {
    QList<QRectF> balls;
    for (const QPointF& offset : greyBallOffsets()) {
        balls.append(
            QRectF(offset + QPointF(ballMargin(), ballMargin()), QSizeF(ballSize(), ballSize())));
    }
    return balls;
}

QList<QPointF> ChoralinkLogoState::greyBallOffsets() const {
    const double box = ballSize() + 2 * ballMargin();
    const int tallest = columnHeights[0];
    QList<QPointF> offsets;
    offsets.reserve(10);
    for (int column = 0; column < int(std::size(columnHeights)); ++column) {
        const int count = columnHeights[column];
        // Half the missing balls' height goes above the column: the second, with 3 of 4 balls,
        // starts half a box down, the last one and a half.
        const double top = (tallest - count) * box / 2;
        for (int row = 0; row < count; ++row) {
            offsets.append({column * box, top + row * box});
        }
    }
    return offsets;
}

void ChoralinkLogoState::animate(bool on) {
    if (on == m_animating) {
        return;
    }
    m_animating = on;
    // Switching off leaves the position alone; moveEnded() finishes the circuit from there.
    if (on) {
        m_position = next(m_position);
    }
    emit changed();
    qCInfo(lcLogo).noquote() << QStringLiteral("ChoralinkLogoState: animate: %1").arg(boolText(on));
}

void ChoralinkLogoState::moveEnded() {
    // A report that arrives while the ball rests must not set it moving again.
    if (!m_animating && m_position == rest) {
        return;
    }
    if (m_position == 2) {
        m_position = m_animating ? 0 : rest;
    } else {
        m_position = next(m_position);
    }
    emit changed();
}

void ChoralinkLogoState::_startTimerFired() {
    // The timer fires once, so setting the flag after this has no effect on the motion.
    if (!m_animateOnStart) {
        return;
    }
    m_animating = true;
    m_position = next(m_position);
    emit changed();
    qCInfo(lcLogo).noquote() << QStringLiteral("ChoralinkLogoState: initial animate");
}
