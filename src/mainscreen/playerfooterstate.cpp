/*
 * Presents the model's current player item as texts, flags and glyphs for the footer, and turns
 * taps and seeks into action strings that go through the main widget. Nothing about the player is
 * cached here: each getter reads the player item again, and a single changed() signal tells the
 * view to re-read them all. The flag texts are indexed by the Control value, which differs from
 * the left-to-right order on screen. The main widget must already have its model, navigation and
 * player bar, as the constructor uses all three.
 */
#include "playerfooterstate.h"

#include "mainwidgetstate.h"
#include <core/choralinkappmodel.h>
#include <core/protocol.h>
#include <ui/glyph.h>

namespace {
constexpr QChar kOn = QLatin1Char('1');
const QString kZeroTime = QStringLiteral("00:00");
} // namespace

PlayerFooterState::PlayerFooterState(MainWidgetState& mainWidget, QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()) {
    // The list is filled in display order, so a list index is not a Control value: entry 0 is
    // Shuffle, whose value is 3. It is filled here once, which lets the property be CONSTANT.
    for (const int control : controlOrder()) {
        m_controls.append(new TransportControl(*this, control, this));
    }
    const auto redraw = [this] {
        emit changed();
    };
    // The controls follow the player and the active room's power.
    connect(&m_model, &ChoralinkAppModel::playerStateChanged, this, redraw);
    connect(mainWidget.navigation(), &MainNavigation::browseChanged, this, redraw);
    connect(mainWidget.playerBar(), &ChoralinkPlayerState::changed, this, redraw);
    // Rooms and zones matter because isActiveRoomZoneOn() decides whether controls are enabled and
    // which play/pause glyph shows; other windows cause no redraw.
    connect(&m_model, &ChoralinkAppModel::windowPublished, this, [redraw](const QString& window) {
        if (window == Protocol::Window::rooms || window == Protocol::Window::zones) {
            redraw();
        }
    });
}

QString PlayerFooterState::formatDuration(int seconds) {
    // A negative time is shown as 0:00 instead of giving a minus sign in both parts.
    seconds = std::max(seconds, 0);
    return QString::number(seconds / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool PlayerFooterState::seekable() const {
    const QString& enabled = m_model.player()->playerItem().enabled;
    // The first character is also the PlayPause flag, as that control has the value 0. Unlike
    // isEnabled(), this test ignores the room's power.
    return !enabled.isEmpty() && enabled.front() == kOn;
}

bool PlayerFooterState::positionRowVisible() const {
    return m_mainWidget.playerBar()->expanded() && seekable();
}

QString PlayerFooterState::positionText() const {
    // Without seeking the text is the fixed "00:00", whereas a seekable position of zero goes
    // through formatDuration() and reads "0:00".
    return seekable() ? formatDuration(m_model.player()->playerItem().position) : kZeroTime;
}

QString PlayerFooterState::durationText() const {
    return seekable() ? formatDuration(m_model.player()->playerItem().duration) : kZeroTime;
}

int PlayerFooterState::position() const {
    return m_model.player()->playerItem().position;
}

QString PlayerFooterState::line1() const {
    return m_model.player()->playerItem().line1;
}

QString PlayerFooterState::line2() const {
    return m_model.player()->playerItem().line2;
}

int PlayerFooterState::duration() const {
    return m_model.player()->playerItem().duration;
}

bool PlayerFooterState::flag(const QString& flags, int control) const {
    // A control beyond the end of the text counts as off, so a short or empty flag text is fine.
    // With "10010", control 3 (Shuffle) is on and control 4 (Repeat) is off.
    return control >= 0 && control < flags.size() && flags.at(control) == kOn;
}

bool PlayerFooterState::isHighlighted(int control) const {
    const PlayerItem& p = m_model.player()->playerItem();
    return flag(p.checked, control) && flag(p.enabled, control);
}

bool PlayerFooterState::showsSecondGlyph(int control) const {
    // True while the checked flag is off and the active room has power. For PlayPause that selects
    // "pause"; a set flag or a room without power gives "play".
    return !flag(m_model.player()->playerItem().checked, control) && m_model.isActiveRoomZoneOn();
}

bool PlayerFooterState::isEnabled(int control) const {
    return flag(m_model.player()->playerItem().enabled, control) && m_model.isActiveRoomZoneOn();
}

bool PlayerFooterState::usesIconFont(int control) const {
    return control == Shuffle || control == Repeat;
}

QString PlayerFooterState::glyph(int control) const {
    switch (control) {
    case Shuffle:
        return Glyph::glyphText(Glyph::shuffle);
    case Repeat:
        return Glyph::glyphText(Glyph::repeat);
    case Previous:
        return QStringLiteral("previous");
    case Next:
        return QStringLiteral("next");
    case PlayPause:
        return showsSecondGlyph(control) ? QStringLiteral("pause") : QStringLiteral("play");
    default:
        return {};
    }
}

QString PlayerFooterState::tooltip(int control) const {
    switch (control) {
    case Shuffle:
        return QStringLiteral("Shuffle");
    case Previous:
        return QStringLiteral("Previous");
    case PlayPause:
        return QStringLiteral("Play/Pause");
    case Next:
        return QStringLiteral("Next");
    case Repeat:
        return QStringLiteral("Repeat");
    default:
        return {};
    }
}

void PlayerFooterState::tap(int control) {
    // Checked here again, so a tap on a disabled control sends nothing. It also keeps negative
    // values away from the array index below.
    if (!isEnabled(control)) {
        return;
    }
    namespace Suffix = Protocol::Suffix;
    // Must stay in the numeric order of Control, not the order on screen: index 2 is Previous,
    // although Previous is drawn second from the left.
    static const QLatin1StringView suffixes[] = {Suffix::pause, Suffix::next, Suffix::previous,
                                                 Suffix::shuffle, Suffix::repeat};
    m_mainWidget.onActionTap(m_model.player()->action() + suffixes[control]);
}

QString PlayerFooterState::durationTextOf(double seconds) const {
    // The fraction is cut off, not rounded: 125.9 gives 2:05. seek() cuts the same way, so the
    // command carries the second shown under the finger.
    return formatDuration(static_cast<int>(seconds));
}

void PlayerFooterState::seek(double seconds) {
    if (!seekable()) {
        return;
    }
    // Sent through the main widget instead of straight to the model, as tap() does. 42.7 seconds
    // becomes the player's action, the seek suffix and "42".
    m_mainWidget.onActionTap(m_model.player()->action() + Protocol::Suffix::seek +
                             QString::number(static_cast<int>(seconds)));
}

QString PlayerFooterState::nowPlaying() const {
    const QString second = line2();
    return second.isEmpty() ? line1() : line1() + QStringLiteral(" \u00B7 ") + second;
}

QString PlayerFooterState::favoritesGlyph() const {
    return Glyph::glyphText(m_mainWidget.navigation()->favoritesShown() ? Glyph::favoritesShown
                                                                        : Glyph::favorites);
}
