#pragma once

#include "playertimings.h"
#include <ui/choralinkrockerstate.h>
#include <ui/rockertimings.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class ChoralinkAppModel;
class ChoralinkLocalizations;
class SendThrottle;

// The volume row: mute button, volume slider (or a rocker when the server offers only up and
// down) and the user-volume button, for the active room or zone as the server last published
// its mixer window.
//
// The knob stands at the value the server last published (under the finger it follows the
// finger) and follows the server as it confirms the values sent. The jump guard and the keys'
// steps measure from that published value, so values sent quicker than the server answers do
// not add up: a quick swipe or two quick presses raise the volume by at most an eighth of the
// range (one step always) until the server has confirmed.
class ChoralinkMixerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen owns the mixer.")
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool showValue READ showValue NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(bool blink READ blink NOTIFY changed)
    Q_PROPERTY(bool zone READ zone NOTIFY changed)
    Q_PROPERTY(bool isRocker READ isRocker NOTIFY changed)
    Q_PROPERTY(int min READ min NOTIFY changed)
    Q_PROPERTY(int max READ max NOTIFY changed)
    // The server's last published volume.
    Q_PROPERTY(int value READ value NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(QString leftGlyph READ leftGlyph NOTIFY changed)
    Q_PROPERTY(QString rightGlyph READ rightGlyph NOTIFY changed)
    Q_PROPERTY(bool leftActive READ leftActive NOTIFY changed)
    Q_PROPERTY(bool rightActive READ rightActive NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    Q_PROPERTY(ChoralinkRockerState* rocker READ rocker CONSTANT)
    Q_PROPERTY(int valueLabelMs READ valueLabelMs CONSTANT)

public:
    ChoralinkMixerState(ChoralinkAppModel& model, const ChoralinkLocalizations& texts,
                        PlayerTimings timings = {}, RockerTimings rockerTimings = {},
                        QObject* parent = nullptr);
    ~ChoralinkMixerState() override;

    bool enabled() const { return m_enabled; }
    bool showValue() const { return m_showValue; }
    bool muted() const { return m_muted; }
    bool blink() const { return m_blink; }
    bool zone() const { return m_zone; }
    bool isRocker() const { return m_isRocker; }
    int min() const { return m_min; }
    int max() const { return m_max; }
    int value() const { return m_value; }
    // The value last sent, or confirmed by the server: an equal value is not sent again.
    int mixerValue() const { return m_mixerValue; }
    bool dragging() const { return m_dragging; }
    QString valueText() const { return QString::number(m_value); }
    QString leftGlyph() const;
    QString rightGlyph() const;
    bool leftActive() const { return m_enabled && !m_showValue; }
    bool rightActive() const { return m_enabled && !m_muted; }
    QString accessibleName() const;
    ChoralinkRockerState* rocker() const { return m_rocker; }
    int valueLabelMs() const { return int(m_timings.valueLabel.count()); }
    const QTimer& blinkTimer() const { return m_blinkTimer; }
    const QTimer& valueTimer() const { return m_valueTimer; }

    // Reads the mixer window, the active room and the mute entry again.
    void update();
    // The link dropped or a new one was made: a drag and a value held back are forgotten.
    void resetSession();

    // The slider: pressed, moved to a fractional position, released.
    Q_INVOKABLE void sliderPressed();
    Q_INVOKABLE void sliderMoved(double position);
    Q_INVOKABLE void sliderReleased();
    // One step up or down (a key, a wheel notch): the rocker steps, the slider moves by one.
    Q_INVOKABLE void step(bool up);
    // A wheel turn over the slider, in eighths of a degree as the platform reports it; one
    // step per notch, parts of a notch add up.
    Q_INVOKABLE void wheel(int angleDelta);
    // A whole value chosen outside the window (the desktop's volume control): it passes the
    // guard and goes at once, like a key press. False when it was refused (the guard, the room
    // off, a rocker); true also when it is the value there is.
    bool setValue(int value);
    // A key press of the platform or the keyboard; true when the key is a volume key.
    bool key(int key);
    Q_INVOKABLE void muteKey();
    Q_INVOKABLE void leftTap();
    Q_INVOKABLE void rightTap();

signals:
    void changed();
    // A new volume to send (the volume entry's command + "set:" + value).
    void mixerChanged(int value);
    // A rocker step: true up.
    void rockerChanged(bool up);
    // true: the mute button; false: the user-volume button.
    void iconTap(bool left);

private:
    // The slider change: the guard, the value label, the knob. Returns whether it passed.
    bool change(double position);
    // Forgets the drag and the value it still holds back.
    void dropDrag();
    void send(int value);

    ChoralinkAppModel& m_model;
    const ChoralinkLocalizations& m_texts;
    PlayerTimings m_timings;
    ChoralinkRockerState* m_rocker;
    SendThrottle* m_throttle;
    QTimer m_blinkTimer;
    QTimer m_valueTimer;
    bool m_enabled = false;
    bool m_showValue = false;
    bool m_muted = false;
    bool m_blink = false;
    bool m_zone = false;
    bool m_isRocker = false;
    bool m_dragging = false;
    int m_min = 0;
    int m_max = 0;
    int m_value = 0;
    int m_wheelRest = 0;
    int m_mixerValue = 0;
    // The active room's or zone's command: the volume shown belongs to it.
    QString m_target;
};
