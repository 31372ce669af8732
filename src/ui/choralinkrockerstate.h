#pragma once

#include "rockertimings.h"

#include <QColor>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// A horizontal drag control for values the server changes only in steps. The user pulls the
// knob right for up or left for down; while it is held off its starting point the control
// reports a step again and again, the faster the farther it is pulled; released, the knob
// springs back and the reports stop.
//
// The view reports the finger's horizontal screen position at the start of a drag, on every
// move and at the end, and its own width; it places the knob at `knobX` in the colour given.
class ChoralinkRockerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A rocker belongs to the view that shows it.")
    Q_PROPERTY(Alignment alignment READ alignment NOTIFY changed)
    Q_PROPERTY(QColor knobColor READ knobColor NOTIFY changed)
    Q_PROPERTY(qreal leftMargin READ leftMargin NOTIFY changed)
    Q_PROPERTY(qreal rightMargin READ rightMargin NOTIFY changed)
    Q_PROPERTY(qreal interval READ interval NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(qreal knobX READ knobX NOTIFY changed)
    Q_PROPERTY(qreal knobWidth READ knobWidth CONSTANT)
    Q_PROPERTY(qreal knobHeight READ knobHeight CONSTANT)
    Q_PROPERTY(qreal trackWidth READ trackWidth NOTIFY changed)
    Q_PROPERTY(QColor trackColor READ trackColor CONSTANT)

public:
    enum class Alignment { Center, Left, Right };
    Q_ENUM(Alignment)

    // Travel up to which the knob follows the finger; beyond it the knob sits at the end.
    static constexpr qreal nearTravel = 70;
    // Travel per step of speed: the period is the rocker interval divided by travel / 20.
    static constexpr qreal travelPerStep = 20;
    static constexpr qreal knobWidthPx = 60;
    static constexpr qreal knobHeightPx = 28;
    static constexpr qreal trackWidthPx = 280;

    static QColor restColor() { return QColor(0xFF333333); }
    static QColor accentColor() { return QColor(0xFF555555); }
    static QColor brightColor() { return QColor(0xFF999999); }

    explicit ChoralinkRockerState(RockerTimings timings = {}, QObject* parent = nullptr);

    Alignment alignment() const { return m_alignment; }
    QColor knobColor() const { return m_color; }
    qreal leftMargin() const { return m_leftMargin; }
    qreal rightMargin() const { return m_rightMargin; }
    // Milliseconds between reports, as last computed (fractional; the timer takes it cut to
    // whole milliseconds).
    qreal interval() const { return m_interval; }
    bool dragging() const { return m_dragging; }
    qreal width() const { return m_width; }
    void setWidth(qreal width);
    // Left edge of the knob within the control.
    qreal knobX() const;
    qreal knobWidth() const { return knobWidthPx; }
    qreal knobHeight() const { return knobHeightPx; }
    qreal trackWidth() const;
    QColor trackColor() const { return QColor(0xFF0F0F0F); }

    // The repeating report timer; running only while a pulled knob is held.
    const QTimer& repeatTimer() const { return m_repeat; }

    Q_INVOKABLE void dragStart(qreal x);
    Q_INVOKABLE void dragUpdate(qreal x);
    Q_INVOKABLE void dragEnd();
    // One step at once, from the keyboard (the arrow keys repeat by themselves).
    Q_INVOKABLE void step(bool up);

signals:
    void changed();
    // A step: true up (pulled right), false down.
    void rockerChanged(bool up);

private:
    qreal periodFor(qreal margin) const;

    RockerTimings m_timings;
    QTimer m_repeat;
    Alignment m_alignment = Alignment::Center;
    QColor m_color = restColor();
    qreal m_leftMargin = 0;
    qreal m_rightMargin = 0;
    qreal m_interval = 0;
    qreal m_start = 0;
    qreal m_width = 0;
    bool m_dragging = false;
    bool m_up = false;
};
