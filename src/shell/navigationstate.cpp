/*
 * Keeps a stack of screens whose bottom entry, Main, is never removed. Requests from the main
 * navigation push or pop. A back press is offered to the top screen's own handler, then to the
 * main navigation, and pops only when both decline. The main navigation hears of a closed side
 * screen last, when the stack is already shorter and the signals are out.
 */
#include "navigationstate.h"

#include <mainscreen/mainnavigation.h>

NavigationState::NavigationState(MainNavigation& mainNavigation, bool backMayQuit, QObject* parent)
    : QObject(parent), m_mainNavigation(mainNavigation), m_backMayQuit(backMayQuit) {
    connect(&mainNavigation, &MainNavigation::settingsRequested, this,
            [this] { push(Screen::Settings); });
    connect(&mainNavigation, &MainNavigation::bleConnectRequested, this,
            [this] { push(Screen::SpeakerSetup); });
    connect(&mainNavigation, &MainNavigation::roomDebugRequested, this,
            [this](const QString& address) {
                // Set before the push, which emits the signals on which views read the address.
                m_roomDebugAddress = address;
                push(Screen::RoomDiagnostics);
            });
    // The controller closes the top screen with the result 0 (a lost connection, the back
    // arrow of a side screen).
    connect(&mainNavigation, &MainNavigation::closeTopScreenRequested, this,
            [this] { pop(QStringLiteral("0")); });
}

bool NavigationState::platformBackMayQuit() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return true;
#else
    return false;
#endif
}

NavigationState::Screen NavigationState::screenAt(int index) const {
    return m_stack.value(index, Screen::Main);
}

void NavigationState::push(Screen screen) {
    // Each screen is on the stack at most once: asking for one that is already open, even beneath
    // another, changes nothing.
    if (m_stack.contains(screen)) {
        return;
    }
    m_stack.append(screen);
    emit pushed(screen);
    emit changed();
}

void NavigationState::pop(const QString& result) {
    if (m_stack.size() < 2) {
        return;
    }
    const Screen closed = m_stack.takeLast();
    emit popped();
    emit changed();
    emit screenClosed(closed);
    switch (closed) {
    case Screen::Settings:
        m_mainNavigation.settingsClosed();
        break;
    case Screen::SpeakerSetup:
        m_mainNavigation.bleConnectClosed(result);
        break;
    case Screen::RoomDiagnostics:
        m_mainNavigation.roomDebugClosed();
        break;
    case Screen::Main:
        break;
    }
}

void NavigationState::setScreenBack(Screen screen, ScreenBack back) {
    m_screenBacks[screen] = std::move(back);
}

void NavigationState::back() {
    // A screen without a handler gives an empty function here, so it is tested before the call.
    const ScreenBack own = m_screenBacks.value(top());
    if (own && own()) {
        return;
    }
    // Has to come before backInterceptor(), which would otherwise receive the press.
    if (!m_backMayQuit && top() == Screen::Main &&
        m_mainNavigation.backRule() == MainNavigation::BackRule::AskToQuit) {
        return;
    }
    // The menu is tried only when the interceptor declines. With Main alone on the stack the pop
    // does nothing.
    if (!m_mainNavigation.backInterceptor(false) && !m_mainNavigation.dismissPowerOffMenu()) {
        // Left to the platform: the power-off menu closes, else the side screen on top.
        pop(QStringLiteral("0"));
    }
}

void NavigationState::close(const QString& result) {
    pop(result.isEmpty() ? QStringLiteral("0") : result);
}

void NavigationState::quit() {
    m_mainNavigation.endProcess();
}
