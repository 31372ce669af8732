/*
 * Presents the active room's power button, now-playing lines and artwork by reading the model anew
 * at each call, and keeps only a few view flags of its own. Signals of the model are passed on as
 * changed(), which makes the view read again. Taps and drops leave as signals, while a choice in
 * the power-off menu goes to the model directly. powerPressed() must come before powerTap() or
 * powerHeld(), because it decides whether they do anything.
 */
#include "choralinkplayerstate.h"

#include "playerlogging.h"
#include "powersymbol.h"
#include <core/choralinkappmodel.h>
#include <core/choralinklocalizations.h>
#include <core/protocol.h>
#include <ui/glyph.h>

#include <utility>

namespace {
const QString kAlarmWord = QStringLiteral("\\alarm");

PowerSymbol symbolOf(const ChoralinkAppModel& model) {
    return PowerSymbol::forIcon(model.getActiveItem(QString(Protocol::Window::rooms))->icon());
}
} // namespace

ChoralinkPlayerState::ChoralinkPlayerState(ChoralinkAppModel& model,
                                           const ChoralinkLocalizations& texts,
                                           PlayerTimings timings, QObject* parent)
    : QObject(parent), m_model(model), m_texts(texts), m_timings(timings) {
    connect(&m_model, &ChoralinkAppModel::playerStateChanged, this, &ChoralinkPlayerState::changed);
    connect(&m_model, &ChoralinkAppModel::windowPublished, this, [this](const QString& window) {
        if (window == Protocol::Window::rooms || window == Protocol::Window::zones) {
            emit changed();
        }
    });
}

bool ChoralinkPlayerState::powerSquare() const {
    return symbolOf(m_model).square();
}

bool ChoralinkPlayerState::powerLit() const {
    return symbolOf(m_model).lit();
}

bool ChoralinkPlayerState::powerGlow() const {
    return symbolOf(m_model).glow();
}

QString ChoralinkPlayerState::powerName() const {
    QString caption = m_model.getActiveItem(QString(Protocol::Window::rooms))->caption();
    caption.remove(kAlarmWord);
    return m_texts.translate(u"Power") + QLatin1Char(' ') + caption + QLatin1Char(' ') +
           m_texts.translate(m_model.isActiveRoomZoneOn() ? u"on" : u"off");
}

QString ChoralinkPlayerState::userOffText() const {
    return m_texts.translate(u"User off");
}

QString ChoralinkPlayerState::systemOffText() const {
    return m_texts.translate(u"System off");
}

void ChoralinkPlayerState::setExpanded(bool expanded) {
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    emit changed();
}

void ChoralinkPlayerState::togglePlaylist() {
    m_playlistExpanded = !m_playlistExpanded;
    emit changed();
}

void ChoralinkPlayerState::setFavoritesTop(bool top) {
    if (top == m_favoritesTop) {
        return;
    }
    m_favoritesTop = top;
    emit changed();
}

// Clears the menu flag itself and tells the view through changed() alone, without
// powerOffMenuDismissed(). The expanded, playlist and favourites flags stay as they are.
void ChoralinkPlayerState::resetSession() {
    m_pressClosedMenu = false;
    if (m_powerOffMenuOpen) {
        m_powerOffMenuOpen = false;
        emit changed();
    }
}

QString ChoralinkPlayerState::line1() const {
    return m_model.player()->playerItem().line1;
}

QString ChoralinkPlayerState::line2() const {
    return m_model.player()->playerItem().line2;
}

QString ChoralinkPlayerState::artworkUrl() const {
    return m_model.artworkUrl();
}

QString ChoralinkPlayerState::favoritesGlyph() const {
    // An expanded player overrides m_favoritesTop, which keeps its value and counts again once the
    // player is collapsed.
    const bool atFavorites = m_favoritesTop && !m_expanded;
    return Glyph::glyphText(atFavorites ? Glyph::favoritesShown : Glyph::favorites);
}

void ChoralinkPlayerState::powerPressed() {
    // Remembered before the signal: a slot may call closePowerOffMenu() at once, and the press
    // would then look like an ordinary one. It is written on each press, so nothing is left over
    // from an earlier one.
    m_pressClosedMenu = m_powerOffMenuOpen;
    if (m_powerOffMenuOpen) {
        emit powerOffMenuDismissed();
    }
}

// Reading the flag also clears it. The menu is not opened here; that is left to
// openPowerOffMenu().
bool ChoralinkPlayerState::powerHeld() {
    return !std::exchange(m_pressClosedMenu, false);
}

void ChoralinkPlayerState::powerTap() {
    if (std::exchange(m_pressClosedMenu, false)) {
        return;
    }
    const QString action = m_model.getActiveItem(QString(Protocol::Window::rooms))->iconAction();
    emit actionTapped(action);
}

void ChoralinkPlayerState::openPowerOffMenu() {
    m_powerOffMenuOpen = true;
    emit changed();
}

// NoChoice, or a number outside the enum, sends nothing and just closes the menu.
void ChoralinkPlayerState::closePowerOffMenu(int choice) {
    // The commands are fixed, whatever language the entries are shown in.
    if (choice == UserOff) {
        m_model.sendAction(Protocol::menuOffUser);
    } else if (choice == SystemOff) {
        m_model.sendAction(Protocol::menuOffSystem);
    }
    m_powerOffMenuOpen = false;
    emit changed();
}

// Only asks the view to close: the flag stays true until closePowerOffMenu() is called. False
// tells the caller that there was no menu to close.
bool ChoralinkPlayerState::dismissPowerOffMenu() {
    if (!m_powerOffMenuOpen) {
        return false;
    }
    emit powerOffMenuDismissed();
    return true;
}

void ChoralinkPlayerState::nowPlayingTap() {
    emit playerTapped();
}

void ChoralinkPlayerState::entryEntered(const QString& caption) {
    logPlayer(QStringLiteral("player will accept: ") + caption);
}

// Takes the same way out as a power tap; the caption serves the log alone.
void ChoralinkPlayerState::entryDropped(const QString& action, const QString& caption) {
    logPlayer(QStringLiteral("player accepted: ") + caption);
    emit actionTapped(action);
}
