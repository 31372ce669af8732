#include "choralinkmixerstate.h"

#include "jumpguard.h"
#include "playerlogging.h"
#include "volumekeys.h"
#include <core/choralinkappmodel.h>
#include <core/choralinklocalizations.h>
#include <core/protocol.h>
#include <ui/choralinkrockerstate.h>
#include <ui/glyph.h>
#include <ui/sendthrottle.h>

#include <algorithm>
#include <cmath>

namespace {
// One notch of a mouse wheel, in eighths of a degree.
constexpr int wheelNotch = 120;
const QString kAlarmWord = QStringLiteral("\\alarm");
} // namespace

ChoralinkMixerState::ChoralinkMixerState(ChoralinkAppModel& model,
                                         const ChoralinkLocalizations& texts, PlayerTimings timings,
                                         RockerTimings rockerTimings, QObject* parent)
    : QObject(parent), m_model(model), m_texts(texts), m_timings(timings),
      m_rocker(new ChoralinkRockerState(rockerTimings, this)),
      m_throttle(new SendThrottle(
          timings.volumeSendInterval, [this](double v) { send(int(v)); }, this)) {
    m_blinkTimer.setObjectName(QStringLiteral("muteBlinkTimer"));
    m_blinkTimer.setInterval(m_timings.muteBlink);
    connect(&m_blinkTimer, &QTimer::timeout, this, [this] {
        m_blink = !m_blink;
        emit changed();
    });
    m_valueTimer.setObjectName(QStringLiteral("valueLabelTimer"));
    m_valueTimer.setSingleShot(true);
    m_valueTimer.setInterval(m_timings.valueLabel);
    connect(&m_valueTimer, &QTimer::timeout, this, [this] {
        m_showValue = false;
        emit changed();
    });
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(m_timings.settle);
    connect(&m_settleTimer, &QTimer::timeout, this, &ChoralinkMixerState::settle);
    connect(m_rocker, &ChoralinkRockerState::rockerChanged, this,
            [this](bool up) { emit rockerChanged(up); });
    connect(&m_model, &ChoralinkAppModel::windowPublished, this, [this](const QString& window) {
        if (window == Protocol::Window::mixer || window == Protocol::Window::rooms ||
            window == Protocol::Window::zones) {
            update();
        }
    });
}

ChoralinkMixerState::~ChoralinkMixerState() = default;

void ChoralinkMixerState::update() {
    const QString target = m_model.getActiveItem(QString(Protocol::Window::rooms))->action;
    if (target != m_target) {
        // Another room or zone: a value still in flight was meant for the one before, and is
        // neither shown on this one nor sent to it, nor stepped from.
        m_target = target;
        dropPending();
    }
    m_enabled = m_model.isActiveRoomZoneOn();
    const ChoralinkItemPtr volume = m_model.getVolumeItem();
    m_zone = volume && volume->action.startsWith(Protocol::Marker::zone);
    m_isRocker = volume && volume->itemType == int(ChoralinkItemType::Rocker);
    if (volume && !m_isRocker) {
        m_min = volume->min;
        m_max = volume->max;
        m_value = volume->pos;
        // The server has what was sent: the knob follows the server again.
        if (m_pending && *m_pending == m_value && !m_dragging) {
            settle();
        } else if (!m_pending) {
            m_mixerValue = m_value;
        }
    }
    logPlayer(QStringLiteral("is_rocker=") + boolText(m_isRocker));
    if (const ChoralinkItemPtr mute = m_model.getMuteItem()) {
        m_muted = mute->action.contains(Protocol::Marker::muted);
        m_blinkTimer.stop();
        if (m_muted) {
            m_blinkTimer.start();
        } else {
            m_blink = false;
        }
    }
    emit changed();
}

void ChoralinkMixerState::settle() {
    m_settleTimer.stop();
    m_pending.reset();
    // What the server has is what a repeated value is compared with.
    m_mixerValue = m_value;
    emit changed();
}

void ChoralinkMixerState::dropPending() {
    m_throttle->cancel();
    m_settleTimer.stop();
    m_pending.reset();
    m_dragging = false;
    m_mixerValue = m_value;
}

void ChoralinkMixerState::resetSession() {
    dropPending();
    m_target.clear();
    emit changed();
}

void ChoralinkMixerState::send(int value) {
    // A value equal to the last one sent (or confirmed) is not sent again.
    if (value == m_mixerValue) {
        return;
    }
    m_mixerValue = value;
    emit mixerChanged(value);
}

bool ChoralinkMixerState::change(double position) {
    const int n = int(position);
    const int from = shownValue();
    if (!JumpGuard::allows(from, n, m_max)) {
        logPlayer(QStringLiteral("protect from huge volume increase"));
        return false;
    }
    m_showValue = true;
    m_valueTimer.start();
    m_pending = n;
    m_settleTimer.start();
    emit changed();
    return true;
}

void ChoralinkMixerState::sliderPressed() {
    if (!m_enabled) {
        return;
    }
    m_dragging = true;
    emit changed();
}

void ChoralinkMixerState::sliderMoved(double position) {
    if (!m_enabled || m_isRocker) {
        return;
    }
    const int before = shownValue();
    if (!change(position)) {
        return;
    }
    // A move within the same whole value sends nothing.
    if (shownValue() != before) {
        m_throttle->offer(shownValue());
    }
}

void ChoralinkMixerState::sliderReleased() {
    m_throttle->flush();
    m_dragging = false;
    if (m_pending && *m_pending == m_value) {
        settle();
    } else if (m_pending) {
        m_settleTimer.start();
    }
    emit changed();
}

void ChoralinkMixerState::step(bool up) {
    if (!m_enabled) {
        return;
    }
    if (m_isRocker) {
        emit rockerChanged(up);
        return;
    }
    const int from = shownValue();
    const int to = up ? (from < m_max ? from + 1 : m_max) : (from > m_min ? from - 1 : m_min);
    if (change(to)) {
        // A key press is one deliberate step: it goes at once, each one.
        send(to);
    }
}

bool ChoralinkMixerState::setValue(int value) {
    if (!m_enabled || m_isRocker || m_max < m_min) {
        return false;
    }
    const int to = std::clamp(value, m_min, m_max);
    if (to == shownValue()) {
        return true;
    }
    if (!change(to)) {
        return false;
    }
    send(to);
    return true;
}

void ChoralinkMixerState::wheel(int angleDelta) {
    m_wheelRest += angleDelta;
    while (std::abs(m_wheelRest) >= wheelNotch) {
        const bool up = m_wheelRest > 0;
        m_wheelRest += up ? -wheelNotch : wheelNotch;
        step(up);
    }
}

bool ChoralinkMixerState::key(int key) {
    const std::optional<VolumeKeys::Action> action = VolumeKeys::actionFor(key);
    if (!action) {
        return false;
    }
    switch (*action) {
    case VolumeKeys::Action::Up:
        step(true);
        break;
    case VolumeKeys::Action::Down:
        step(false);
        break;
    case VolumeKeys::Action::Mute:
        muteKey();
        break;
    }
    return true;
}

void ChoralinkMixerState::muteKey() {
    if (m_enabled) {
        emit iconTap(true);
    }
}

void ChoralinkMixerState::leftTap() {
    if (leftActive()) {
        emit iconTap(true);
    }
}

void ChoralinkMixerState::rightTap() {
    if (rightActive()) {
        emit iconTap(false);
    }
}

QString ChoralinkMixerState::leftGlyph() const {
    if (m_muted) {
        return Glyph::glyphText(m_zone ? Glyph::zoneMuted : Glyph::roomMuted);
    }
    return Glyph::glyphText(m_zone ? Glyph::zoneVolume : Glyph::roomVolume);
}

QString ChoralinkMixerState::rightGlyph() const {
    if (m_muted) {
        return Glyph::glyphText(Glyph::roomVolume);
    }
    return Glyph::glyphText(m_zone ? Glyph::zoneGroupVolume : Glyph::groupVolume);
}

QString ChoralinkMixerState::accessibleName() const {
    QString caption = m_model.getActiveItem(QString(Protocol::Window::rooms))->caption;
    caption.remove(kAlarmWord);
    QString name = m_texts.translate(u"Volume") + QLatin1Char(' ') + caption;
    if (m_isRocker) {
        return name;
    }
    return name + QLatin1Char(' ') + QString::number(shownValue()) + QLatin1Char(' ') +
           m_texts.translate(u"percent");
}
