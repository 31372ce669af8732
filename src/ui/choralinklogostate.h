#pragma once

#include "viewtimings.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The animated logo: ten grey balls in a triangle pointing right and a blue ball that travels from
// corner to corner while the logo is animating (a busy indicator) and rests on the right tip
// otherwise. The view sets `area` to its size, moves the blue ball to `blueBallOffset` over
// `moveDuration` ms and calls moveEnded() when a move finishes; every size comes from here.
//
// Every handler changes what it changes and then emits `changed` once.
class ChoralinkLogoState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // -1 resting on the right tip, 0 top-left corner, 1 bottom-left corner, 2 right tip.
    Q_PROPERTY(int position READ position NOTIFY changed)
    Q_PROPERTY(bool animating READ animating NOTIFY changed)
    // When set before the start delay has passed, the logo starts moving on its own.
    Q_PROPERTY(bool animateOnStart READ animateOnStart WRITE setAnimateOnStart NOTIFY changed)
    Q_PROPERTY(int moveDuration READ moveDuration CONSTANT)

    // Geometry. The logo is a square as large as the smaller side of `area`; offsets are from
    // its top-left corner and give the top-left corner of a ball's box (ball plus margin).
    Q_PROPERTY(QSizeF area READ area WRITE setArea NOTIFY changed)
    Q_PROPERTY(double side READ side NOTIFY changed)
    Q_PROPERTY(double ballSize READ ballSize NOTIFY changed)
    Q_PROPERTY(double ballMargin READ ballMargin NOTIFY changed)
    Q_PROPERTY(double ballRadius READ ballRadius NOTIFY changed)
    Q_PROPERTY(QPointF blueBallOffset READ blueBallOffset NOTIFY changed)
    Q_PROPERTY(QList<QPointF> greyBallOffsets READ greyBallOffsets NOTIFY changed)
    // Where each grey ball is drawn: its offset, margin included, and its size.
    Q_PROPERTY(QList<QRectF> greyBalls READ greyBalls NOTIFY changed)

public:
    static constexpr int rest = -1;

    explicit ChoralinkLogoState(QObject* parent = nullptr);
    explicit ChoralinkLogoState(const ViewTimings& timings, QObject* parent = nullptr);

    int position() const { return m_position; }
    bool animating() const { return m_animating; }
    bool animateOnStart() const { return m_animateOnStart; }
    void setAnimateOnStart(bool on);
    int moveDuration() const { return int(m_timings.logoMove.count()); }

    QSizeF area() const { return m_area; }
    void setArea(const QSizeF& area);
    double side() const;
    double ballSize() const { return side() / 5.5; }
    double ballMargin() const { return side() / 30; }
    double ballRadius() const { return side() / 8; }
    QList<QRectF> greyBalls() const;
    QPointF blueBallOffset() const;
    // Columns of 4, 3, 2 and 1 balls from left to right, each column top to bottom; the shorter
    // columns are centred on the first.
    QList<QPointF> greyBallOffsets() const;

    // Switches the travelling on or off; off lets the ball finish its circuit to the right tip.
    Q_INVOKABLE void animate(bool on);
    // The view's move to the current position has ended.
    Q_INVOKABLE void moveEnded();

signals:
    void changed();

private:
    static int next(int position) { return position >= 2 ? 0 : position + 1; }
    void _startTimerFired();

    ViewTimings m_timings;
    QTimer m_startTimer;
    int m_position = rest;
    bool m_animating = false;
    bool m_animateOnStart = false;
    QSizeF m_area;
};
