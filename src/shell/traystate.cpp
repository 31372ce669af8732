/*
 * Answers what the tray shows by asking the on-screen controls' states at the moment of the call,
 * so no copy of playback or mute can go stale. Their change signals are passed on as this class's
 * own, which tells the tray to read everything again. trigger() goes the other way and calls the
 * same states. The only values kept here are the two flags behind closeHides().
 */
#include "traystate.h"

#include "navigationstate.h"
#include <mainscreen/playerfooterstate.h>
#include <mainscreen/titlebarstate.h>
#include <player/choralinkmixerstate.h>

TrayState::TrayState(TitleBarState& titleBar, PlayerFooterState& footer, ChoralinkMixerState& mixer,
                     NavigationState& navigation, std::function<QString(QStringView)> translate,
                     QObject* parent)
    : QObject(parent), m_titleBar(titleBar), m_footer(footer), m_mixer(mixer),
      m_navigation(navigation), m_translate(std::move(translate)) {
    connect(&m_titleBar, &TitleBarState::changed, this, &TrayState::changed);
    connect(&m_footer, &PlayerFooterState::changed, this, &TrayState::changed);
    connect(&m_mixer, &ChoralinkMixerState::changed, this, &TrayState::changed);
}

QString TrayState::toolTip() const {
    const QString room = m_titleBar.roomCaption();
    return room.isEmpty() ? QString(programName) : room;
}

QString TrayState::text(Entry entry) const {
    // The texts of the shortcuts that do the same.
    switch (entry) {
    case Entry::PlayPause:
        return m_translate(u"Play or pause");
    case Entry::Next:
        return m_translate(u"Next title");
    case Entry::Mute:
        return m_translate(u"Mute");
    case Entry::Quit:
        return m_translate(u"Quit");
    }
    // Reached only by a value outside the enum; a new entry needs a case here, in isEnabled() and
    // in trigger().
    return {};
}

bool TrayState::isEnabled(Entry entry) const {
    switch (entry) {
    case Entry::PlayPause:
        return m_footer.isEnabled(PlayerFooterState::PlayPause);
    case Entry::Next:
        return m_footer.isEnabled(PlayerFooterState::Next);
    case Entry::Mute:
        return m_mixer.enabled();
    case Entry::Quit:
        return true;
    }
    return false;
}

bool TrayState::isChecked(Entry entry) const {
    return entry == Entry::Mute && m_mixer.muted();
}

void TrayState::trigger(Entry entry) {
    // Asked again at the click, since the menu shows only what held at its last refresh.
    if (!isEnabled(entry)) {
        return;
    }
    switch (entry) {
    case Entry::PlayPause:
        m_footer.tap(PlayerFooterState::PlayPause);
        break;
    case Entry::Next:
        m_footer.tap(PlayerFooterState::Next);
        break;
    case Entry::Mute:
        m_mixer.muteKey();
        break;
    case Entry::Quit:
        m_navigation.quit();
        break;
    }
}

// A window that is visible but behind another one is not active, so the click brings it up; only
// visible and active together hide it.
TrayState::Click TrayState::click(bool windowVisible, bool windowActive) {
    return windowVisible && windowActive ? Click::Hide : Click::Show;
}

void TrayState::setTrayPresent(bool present) {
    // Announces real changes only, so setting the same value twice causes no second refresh.
    if (present != m_trayPresent) {
        m_trayPresent = present;
        emit changed();
    }
}

void TrayState::setKeepRunning(bool on) {
    if (on != m_keepRunning) {
        m_keepRunning = on;
        emit changed();
    }
}
