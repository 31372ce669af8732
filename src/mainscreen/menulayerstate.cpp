#include "menulayerstate.h"

#include "applogging.h"
#include "protocol.h"

namespace Window = Protocol::Window;
using Group = ChoralinkAppModel::StateGroup;

MenuLayerState::MenuLayerState(MainScreenContext context, DrawerTimings timings, QObject* parent)
    : QObject(parent), m_model(context.model),
      m_menu(
          context.model,
          [texts = &context.texts](QStringView key) { return texts->translate(key); }, timings) {
    connect(&m_model, &ChoralinkAppModel::menusChanged, this, [this] {
        syncMenu();
        emit changed();
    });
    connect(&m_model, &ChoralinkAppModel::connectionStateChanged, this,
            &MenuLayerState::withdrawIfEmpty);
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
        // The menu closes on a choice: the title bar shows the new user, room or zone.
        close();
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
    const bool users = m_model.userMenuRequested;
    m_menu.show(window(), !users && hasRooms(), !users && hasZones());
}

bool MenuLayerState::requested() const {
    return m_model.userMenuRequested || m_model.roomZoneMenuRequested;
}

bool MenuLayerState::shown() const {
    return m_model.popupMenuVisible && requested();
}

QString MenuLayerState::window() const {
    if (m_model.userMenuRequested) {
        return QString(Window::users);
    }
    return m_model.popupMenuWindow == Window::rooms ? QString(Window::rooms)
                                                    : QString(Window::zones);
}

bool MenuLayerState::hasRooms() const {
    return !m_model.window(QString(Window::rooms)).isEmpty();
}

bool MenuLayerState::hasZones() const {
    return !m_model.window(QString(Window::zones)).isEmpty();
}

void MenuLayerState::openUsers() {
    m_model.popupMenuVisible = true;
    m_model.userMenuRequested = true;
    m_model.roomZoneMenuRequested = false;
    m_model.notify(Group::Menus);
    withdrawIfEmpty();
}

void MenuLayerState::openRoomsOrZones() {
    m_model.popupMenuVisible = true;
    m_model.roomZoneMenuRequested = true;
    m_model.userMenuRequested = false;
    m_model.popupMenuWindow = m_model.getActiveRoomOrZoneWindow();
    m_model.notify(Group::Menus);
    withdrawIfEmpty();
}

void MenuLayerState::switchWindow(const QString& window) {
    if (m_model.userMenuRequested) {
        logMainWidget(QStringLiteral("switchWindowCallback: ") + window);
        return;
    }
    if (window != Window::rooms && window != Window::zones) {
        return;
    }
    m_model.popupMenuWindow = window;
    m_model.notify(Group::Menus);
    withdrawIfEmpty();
}

void MenuLayerState::choose(int entry) {
    if (shown()) {
        m_menu.select(entry);
    }
}

void MenuLayerState::close() {
    if (!m_model.popupMenuVisible) {
        return;
    }
    m_model.popupMenuVisible = false;
    m_model.notify(Group::Menus);
}

void MenuLayerState::fadeEnded() {
    if (m_model.popupMenuVisible || !requested()) {
        return;
    }
    m_model.userMenuRequested = false;
    m_model.roomZoneMenuRequested = false;
    m_model.notify(Group::Menus);
}

void MenuLayerState::withdrawIfEmpty() {
    if (!requested()) {
        return;
    }
    const bool empty = m_model.window(window()).isEmpty();
    const bool offline = m_model.roomZoneMenuRequested && !m_model.connected;
    if (!empty && !offline) {
        return;
    }
    m_model.popupMenuVisible = false;
    m_model.userMenuRequested = false;
    m_model.roomZoneMenuRequested = false;
    m_model.notify(Group::Menus);
}
