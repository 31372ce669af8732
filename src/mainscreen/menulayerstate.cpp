/*
 * Tracks a menu through two separate facts: whether it is visible and which menu is requested.
 * Opening sets both; close() drops visibility alone, so the panel keeps its window while it fades,
 * and fadeEnded() then clears the request. State changes end in announce(), which updates the
 * panel before telling listeners. Model signals for the connection and the three list windows run
 * withdrawIfEmpty(), which takes a request back in one step, without waiting for the fade.
 */
#include "menulayerstate.h"

#include "applogging.h"
#include <core/protocol.h>

namespace Window = Protocol::Window;

MenuLayerState::MenuLayerState(MainScreenContext context, DrawerTimings timings, QObject* parent)
    : QObject(parent), m_model(context.model),
      m_menu(
          context.model,
          [texts = &context.texts](QStringView key) { return texts->translate(key); }, timings) {
    connect(&m_model, &ChoralinkAppModel::connectionStateChanged, this,
            &MenuLayerState::withdrawIfEmpty);
    // The panel is synced even when nothing is withdrawn, because the lists offered for switching
    // depend on whether rooms and zones have entries.
    connect(&m_model, &ChoralinkAppModel::windowPublished, this, [this](const QString& window) {
        if (window == Window::users || window == Window::rooms || window == Window::zones) {
            withdrawIfEmpty();
            syncMenu();
            emit changed();
        }
    });
    connect(&m_menu, &ChoralinkPopupMenuState::itemTapped, this, [this](const QString& action) {
        if (!shown()) {
            return;
        }
        // The menu stays after a choice and shows the server's answer (the new active entry),
        // as after a power tap; a tap beside it or Escape closes it.
        emit chosen(action);
    });
    connect(&m_menu, &ChoralinkPopupMenuState::actionTapped, this, [this](const QString& action) {
        if (shown()) {
            emit actionTapped(action);
        }
    });
    connect(&m_menu, &ChoralinkPopupMenuState::closeRequested, this, &MenuLayerState::close);
    connect(&m_menu, &ChoralinkPopupMenuState::switchRequested, this,
            &MenuLayerState::switchWindow);
    syncMenu();
}

void MenuLayerState::syncMenu() {
    // The users menu offers no switch to another list, so both flags go out as false while it is
    // requested.
    const bool users = m_userMenuRequested;
    m_menu.show(window(), !users && hasRooms(), !users && hasZones());
}

void MenuLayerState::announce() {
    syncMenu();
    emit changed();
}

bool MenuLayerState::requested() const {
    return m_userMenuRequested || m_roomZoneMenuRequested;
}

bool MenuLayerState::shown() const {
    // After close() the request is still set during the fade, so both parts are needed to ignore
    // taps on a disappearing menu.
    return m_popupMenuVisible && requested();
}

QString MenuLayerState::window() const {
    if (m_userMenuRequested) {
        return QString(Window::users);
    }
    // Anything but rooms falls back to zones, including the empty text before the first opening
    // and after resetSession().
    return m_popupMenuWindow == Window::rooms ? QString(Window::rooms) : QString(Window::zones);
}

bool MenuLayerState::hasRooms() const {
    return !m_model.window(QString(Window::rooms)).isEmpty();
}

bool MenuLayerState::hasZones() const {
    return !m_model.window(QString(Window::zones)).isEmpty();
}

void MenuLayerState::openUsers() {
    m_popupMenuVisible = true;
    m_userMenuRequested = true;
    m_roomZoneMenuRequested = false;
    announce();
    withdrawIfEmpty();
}

void MenuLayerState::openRoomsOrZones() {
    m_popupMenuVisible = true;
    m_roomZoneMenuRequested = true;
    m_userMenuRequested = false;
    // Must be set before announce(), which passes window() to the panel.
    m_popupMenuWindow = m_model.getActiveRoomOrZoneWindow();
    announce();
    withdrawIfEmpty();
}

void MenuLayerState::switchWindow(const QString& window) {
    if (m_userMenuRequested) {
        logMainWidget(QStringLiteral("switchWindowCallback: ") + window);
        return;
    }
    if (window != Window::rooms && window != Window::zones) {
        return;
    }
    m_popupMenuWindow = window;
    announce();
    withdrawIfEmpty();
}

void MenuLayerState::choose(int entry) {
    if (shown()) {
        m_menu.select(entry);
    }
}

void MenuLayerState::close() {
    if (!m_popupMenuVisible) {
        return;
    }
    m_popupMenuVisible = false;
    announce();
}

void MenuLayerState::fadeEnded() {
    // A menu opened again before its fade ended is visible here and keeps its request.
    if (m_popupMenuVisible || !requested()) {
        return;
    }
    m_userMenuRequested = false;
    m_roomZoneMenuRequested = false;
    announce();
}

void MenuLayerState::withdrawIfEmpty() {
    if (!requested()) {
        return;
    }
    const bool empty = m_model.window(window()).isEmpty();
    // Being offline withdraws the room or zone menu; a users menu with entries stays.
    const bool offline = m_roomZoneMenuRequested && !m_model.connected();
    if (!empty && !offline) {
        return;
    }
    m_popupMenuVisible = false;
    m_userMenuRequested = false;
    m_roomZoneMenuRequested = false;
    announce();
}

void MenuLayerState::resetSession() {
    m_popupMenuVisible = false;
    m_userMenuRequested = false;
    m_roomZoneMenuRequested = false;
    m_popupMenuWindow.clear();
    m_menu.cancelDrag();
    announce();
}
