/*
 * Turns slider, wheel, key and outside requests into volume commands for the active room or zone.
 * update() copies the published windows into the members and is the only place that sets m_value;
 * user input never changes it. Input on a slider passes change(), which asks the jump guard, and
 * then reaches send(), for slider moves through the throttle. send() emits mixerChanged() only
 * when the value differs from m_mixerValue, the last one sent or confirmed.
 */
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
    const QString target = m_model.getActiveItem(QString(Protocol::Window::rooms))->action();
    if (target != m_target) {
        // Another room or zone: a value still held back was meant for the one before, and is
        // not sent to this one.
        m_target = target;
        // This sets m_mixerValue to the old room's m_value. As m_dragging is now false, the
        // comparison below then brings both to the new room's volume.
        dropDrag();
    }
    m_enabled = m_model.isActiveRoomZoneOn();
    const ChoralinkItemPtr volume = m_model.getVolumeItem();
    m_zone = volume && volume->action().startsWith(Protocol::Marker::zone);
    m_isRocker = volume && volume->itemType == int(ChoralinkItemType::Rocker);
    if (volume && !m_isRocker) {
        m_min = volume->min;
        m_max = volume->max;
        // A new value of the server (an answer, another client's change) is what a repeated
        // value is compared with; mid-drag the values sent keep that part.
        if (volume->pos != m_value && !m_dragging) {
            m_mixerValue = volume->pos;
        }
        // Assigned after the comparison, which needs the previous value: if 40 was shown, 45 sent
        // and 40 published again, m_mixerValue stays 45.
        m_value = volume->pos;
    }
    logPlayer(QStringLiteral("is_rocker=") + boolText(m_isRocker));
    if (const ChoralinkItemPtr mute = m_model.getMuteItem()) {
        m_muted = mute->action().contains(Protocol::Marker::muted);
        m_blinkTimer.stop();
        if (m_muted) {
            m_blinkTimer.start();
        } else {
            m_blink = false;
        }
    }
    emit changed();
}

void ChoralinkMixerState::dropDrag() {
    m_throttle->cancel();
    m_dragging = false;
    m_mixerValue = m_value;
}

void ChoralinkMixerState::resetSession() {
    dropDrag();
    // With an empty target, the next update() that finds a non-empty action counts as a change of
    // room and runs dropDrag() again.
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

// With a range of 0 to 80 an eighth is 10: from a published 20, a position of 35 is refused even
// if 28 was already sent. A refusal leaves the label and its timer as they were, and the caller
// must not send.
bool ChoralinkMixerState::change(double position) {
    // Measured from what the server last published: values sent ahead of its answers do not
    // add up to a jump.
    if (!JumpGuard::allows(m_value, int(position), m_max)) {
        logPlayer(QStringLiteral("protect from huge volume increase"));
        return false;
    }
    m_showValue = true;
    m_valueTimer.start();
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

// A refused position never reaches the throttle, so the release sends at most the last accepted
// one. The fraction is cut off, not rounded: 41.9 is offered as 41.
void ChoralinkMixerState::sliderMoved(double position) {
    if (!m_enabled || m_isRocker) {
        return;
    }
    if (change(position)) {
        // A repeated whole value is not sent again (send()).
        m_throttle->offer(int(position));
    }
}

// Does not check m_enabled, so a drag ends even when the room went off in the middle of it.
void ChoralinkMixerState::sliderReleased() {
    m_throttle->flush();
    m_dragging = false;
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
    // From the server's value: presses quicker than its answers repeat the same step.
    const int to =
        up ? (m_value < m_max ? m_value + 1 : m_max) : (m_value > m_min ? m_value - 1 : m_min);
    // At 40, two presses before an answer both aim at 41; send() lets the first through and drops
    // the second.
    if (change(to)) {
        // A key press is one deliberate step: it goes at once, each one.
        send(to);
    }
}

bool ChoralinkMixerState::setValue(int value) {
    if (!m_enabled || m_isRocker || m_max < m_min) {
        return false;
    }
    // Clamping does not get round the guard: on a range of 0 to 80, 120 becomes 80, and from 20
    // that jump is still refused.
    const int to = std::clamp(value, m_min, m_max);
    if (to == m_value) {
        return true;
    }
    if (!change(to)) {
        return false;
    }
    send(to);
    return true;
}

// Two turns of 80 make 160: one step, with 40 kept for the next turn. A turn back uses up the kept
// part first. Several notches at once on a slider all aim at the same neighbour of m_value until
// the server answers.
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

// Unlike leftTap() it does not ask leftActive(), so the key also works while the value label
// stands in place of the mute button.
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
    QString caption = m_model.getActiveItem(QString(Protocol::Window::rooms))->caption();
    caption.remove(kAlarmWord);
    QString name = m_texts.translate(u"Volume") + QLatin1Char(' ') + caption;
    // For a rocker m_value may date from an earlier slider, as update() does not set it then, so
    // the name carries no number.
    if (m_isRocker) {
        return name;
    }
    return name + QLatin1Char(' ') + QString::number(m_value) + QLatin1Char(' ') +
           m_texts.translate(u"percent");
}
