#include "choralinkrockerstate.h"

#include <algorithm>

ChoralinkRockerState::ChoralinkRockerState(RockerTimings timings, QObject* parent)
    : QObject(parent), m_timings(timings), m_interval(qreal(timings.interval.count())) {
    m_repeat.setObjectName(QStringLiteral("rockerRepeatTimer"));
    connect(&m_repeat, &QTimer::timeout, this, [this] { emit rockerChanged(m_up); });
}

void ChoralinkRockerState::setWidth(qreal width) {
    if (width == m_width) {
        return;
    }
    m_width = width;
    emit changed();
}

qreal ChoralinkRockerState::trackWidth() const {
    return m_width > 0 ? std::min(trackWidthPx, m_width) : trackWidthPx;
}

qreal ChoralinkRockerState::knobX() const {
    // The knob stands in an area as wide as the knob and both margins, placed by the alignment;
    // the left margin is the space left of the knob within it. Centred, a left margin of m moves
    // the knob m / 2 to the right, so margins of twice the travel keep it under the finger.
    const qreal area = knobWidthPx + m_leftMargin + m_rightMargin;
    qreal areaX = 0;
    switch (m_alignment) {
    case Alignment::Center:
        areaX = (m_width - area) / 2;
        break;
    case Alignment::Left:
        areaX = 0;
        break;
    case Alignment::Right:
        areaX = m_width - area;
        break;
    }
    return areaX + m_leftMargin;
}

qreal ChoralinkRockerState::periodFor(qreal margin) const {
    const qreal steps = std::max<qreal>(1, margin / travelPerStep);
    return qreal(m_timings.interval.count()) / steps;
}

void ChoralinkRockerState::dragStart(qreal x) {
    m_repeat.stop();
    m_dragging = true;
    m_start = x;
    m_alignment = Alignment::Center;
    m_color = restColor();
    m_leftMargin = 0;
    m_rightMargin = 0;
    emit changed();
}

void ChoralinkRockerState::dragUpdate(qreal x) {
    if (!m_dragging) {
        return;
    }
    const qreal d = x - m_start;
    if (d < -nearTravel) {
        m_alignment = Alignment::Left;
        m_color = brightColor();
        m_interval = qreal(m_timings.farInterval.count());
    } else if (d > nearTravel) {
        m_alignment = Alignment::Right;
        m_color = brightColor();
        m_interval = qreal(m_timings.farInterval.count());
    } else if (d < 0) {
        m_leftMargin = 0;
        m_alignment = Alignment::Center;
        m_color = accentColor();
        m_rightMargin = std::max<qreal>(0, -2 * d);
        m_interval = periodFor(m_rightMargin);
    } else {
        m_rightMargin = 0;
        m_alignment = Alignment::Center;
        m_color = accentColor();
        m_leftMargin = std::max<qreal>(0, 2 * d);
        m_interval = periodFor(m_leftMargin);
    }
    // Every move starts the period afresh: the first report comes one period after the finger
    // stops. A knob held exactly at its starting point is pulled neither way and reports
    // nothing (reading it as "down" would lower a volume while the knob rests in the middle).
    m_repeat.stop();
    m_up = x > m_start;
    if (d != 0) {
        m_repeat.start(std::max(1, int(m_interval)));
    }
    emit changed();
}

void ChoralinkRockerState::dragEnd() {
    m_repeat.stop();
    m_dragging = false;
    m_alignment = Alignment::Center;
    m_color = restColor();
    m_leftMargin = 0;
    m_rightMargin = 0;
    m_interval = qreal(m_timings.interval.count());
    emit changed();
}

void ChoralinkRockerState::step(bool up) {
    emit rockerChanged(up);
}
