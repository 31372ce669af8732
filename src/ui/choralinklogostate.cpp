#include "choralinklogostate.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcLogo, "choralink.logo", QtInfoMsg)

constexpr int columnHeights[] = {4, 3, 2, 1};
} // namespace

ChoralinkLogoState::ChoralinkLogoState(QObject* parent)
    : ChoralinkLogoState(ViewTimings{}, parent) {}

ChoralinkLogoState::ChoralinkLogoState(const ViewTimings& timings, QObject* parent)
    : QObject(parent), _timings(timings) {
    // Whoever creates the logo sets animateOnStart right after construction, before this fires.
    _startTimer.setSingleShot(true);
    _startTimer.setInterval(_timings.logoStartDelay);
    connect(&_startTimer, &QTimer::timeout, this, &ChoralinkLogoState::_startTimerFired);
    _startTimer.start();
}

void ChoralinkLogoState::setAnimateOnStart(bool on) {
    if (_animateOnStart == on) {
        return;
    }
    _animateOnStart = on;
    emit changed();
}

void ChoralinkLogoState::setArea(const QSizeF& area) {
    if (_area == area) {
        return;
    }
    _area = area;
    emit changed();
}

double ChoralinkLogoState::side() const {
    return std::max(0.0, std::min(_area.width(), _area.height()));
}

QPointF ChoralinkLogoState::blueBallOffset() const {
    const double a = side();
    switch (_position) {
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
        const double top = (tallest - count) * box / 2;
        for (int row = 0; row < count; ++row) {
            offsets.append({column * box, top + row * box});
        }
    }
    return offsets;
}

void ChoralinkLogoState::animate(bool on) {
    if (on == _animating) {
        return;
    }
    _animating = on;
    if (on) {
        _position = next(_position);
    }
    emit changed();
    qCInfo(lcLogo).noquote() << QStringLiteral("ChoralinkLogoState: animate: %1")
                                    .arg(on ? QStringLiteral("true") : QStringLiteral("false"));
}

void ChoralinkLogoState::moveEnded() {
    if (!_animating && _position == rest) {
        return;
    }
    if (_position == 2) {
        _position = _animating ? 0 : rest;
    } else {
        _position = next(_position);
    }
    emit changed();
}

void ChoralinkLogoState::_startTimerFired() {
    if (!_animateOnStart) {
        return;
    }
    _animating = true;
    _position = next(_position);
    emit changed();
    qCInfo(lcLogo).noquote() << QStringLiteral("ChoralinkLogoState: initial animate");
}
