#include "drawercontrol.h"

#include "applogging.h"
#include "drawerid.h"

using Group = ChoralinkAppModel::StateGroup;

DrawerControl::DrawerControl(MainScreenContext context, DrawerTimings timings, QObject* parent)
    : QObject(parent), m_model(context.model),
      m_state(
          context.model,
          [texts = &context.texts](QStringView key) { return texts->translate(key); }, timings) {
    connect(&m_model, &ChoralinkAppModel::drawerStateChanged, this, &DrawerControl::changed);
    connect(&m_state, &ChoralinkDrawerState::leaveRequested, this, &DrawerControl::close);
}

void DrawerControl::open(Sections sections) {
    ChoralinkAppModel& m = m_model;
    switch (sections) {
    case Sections::AsTheyAre:
        break;
    case Sections::DevicesOpen:
        m.devicesCollapsed = false;
        m.usersCollapsed = true;
        m.roomsCollapsed = true;
        m.zonesCollapsed = true;
        m.newsCollapsed = true;
        break;
    case Sections::UsersOpen:
        m.usersCollapsed = false;
        m.roomsCollapsed = true;
        m.zonesCollapsed = true;
        break;
    case Sections::RoomsAndZonesOpen:
        m.roomsCollapsed = false;
        m.zonesCollapsed = false;
        m.usersCollapsed = true;
        break;
    }
    m.notify(Group::Drawer);
    emit openRequested();
}

void DrawerControl::close() {
    emit closeRequested();
}

void DrawerControl::toggle() {
    if (isOpen()) {
        close();
        return;
    }
    const ChoralinkAppModel& m = m_model;
    const bool covered = m.popupMenuVisible || m.dialogVisible || m.settingsActive ||
                         m.roomDebugActive || m.bleConnectActive;
    if (!m.mainScreenVisible || covered) {
        return;
    }
    open(m.hasUpdateDevice() ? Sections::DevicesOpen : Sections::AsTheyAre);
}

void DrawerControl::retranslate() {
    m_state.retranslate();
}

void DrawerControl::setShown(bool shown) {
    if (m_model.drawerVisible == shown) {
        return;
    }
    m_model.drawerVisible = shown;
    m_model.notify(Group::Drawer);
}

void DrawerControl::setCollapsed(bool& flag, bool collapsed, const char* consoleText) {
    logMainWidget(QString::fromLatin1(consoleText) + boolText(collapsed));
    flag = collapsed;
    m_model.notify(Group::Drawer);
}

void DrawerControl::onUsersCollapsed(bool collapsed) {
    setCollapsed(m_model.usersCollapsed, collapsed, "MainWidget onDrawerUserCollapsed: ");
}

void DrawerControl::onRoomsCollapsed(bool collapsed) {
    setCollapsed(m_model.roomsCollapsed, collapsed, "MainWidget onDrawerRoomCollapsed: ");
}

void DrawerControl::onZonesCollapsed(bool collapsed) {
    setCollapsed(m_model.zonesCollapsed, collapsed, "MainWidget onDrawerZoneCollapsed: ");
}

void DrawerControl::onToolsCollapsed(bool collapsed) {
    setCollapsed(m_model.toolsCollapsed, collapsed, "MainWidget onDrawerToolsCollapsed: ");
}

void DrawerControl::onNewsCollapsed(bool collapsed) {
    setCollapsed(m_model.newsCollapsed, collapsed, "MainWidget _onDrawerNewsCollapsed: ");
}

void DrawerControl::onDevicesCollapsed(bool collapsed) {
    setCollapsed(m_model.devicesCollapsed, collapsed, "MainWidget _onDrawerDevicesCollapsed: ");
}

QString DrawerControl::settingsId() {
    return QString(DrawerId::settings);
}

QString DrawerControl::roomDebugId() {
    return QString(DrawerId::debug);
}

QString DrawerControl::sendActionId() {
    return QString(DrawerId::actionServer);
}

QString DrawerControl::exitId() {
    return QString(DrawerId::exit);
}
