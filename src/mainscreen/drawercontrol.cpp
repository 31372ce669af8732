/*
 * Relays between the main screen and the drawer's state object. Requests go out as signals: open()
 * presets the sections and emits openRequested, close() emits closeRequested, and neither sets the
 * shown flag itself. The view answers through setShown(), which feeds m_state, and its
 * shownChanged comes back out as changed. Section taps inside the drawer also return from m_state
 * to this class, which logs and stores them.
 */
#include "drawercontrol.h"

#include "applogging.h"
#include <drawer/drawerid.h>
#include <drawer/drawersection.h>

DrawerControl::DrawerControl(MainScreenContext context, DrawerTimings timings, QObject* parent)
    : QObject(parent),
      m_state(
          context.model,
          [texts = &context.texts](QStringView key) { return texts->translate(key); }, timings) {
    // A leave asked for inside the drawer goes through close(), so the view gets the same
    // closeRequested as for a close from outside.
    connect(&m_state, &ChoralinkDrawerState::shownChanged, this, &DrawerControl::changed);
    connect(&m_state, &ChoralinkDrawerState::leaveRequested, this, &DrawerControl::close);
    connect(&m_state, &ChoralinkDrawerState::sectionCollapseRequested, this,
            &DrawerControl::onSectionCollapsed);
}

void DrawerControl::onSectionCollapsed(const QString& section, bool collapsed) {
    struct Handler {
        QLatin1StringView section;
        const char* consoleText;
    };
    static constexpr Handler handlers[] = {
        {DrawerSection::users, "MainWidget onDrawerUserCollapsed: "},
        {DrawerSection::rooms, "MainWidget onDrawerRoomCollapsed: "},
        {DrawerSection::zones, "MainWidget onDrawerZoneCollapsed: "},
        {DrawerSection::tools, "MainWidget onDrawerToolsCollapsed: "},
        {DrawerSection::info, "MainWidget _onDrawerNewsCollapsed: "},
        {DrawerSection::devices, "MainWidget _onDrawerDevicesCollapsed: "},
    };
    // The first matching id is logged and stored. An id missing from the table is ignored, with
    // neither a log line nor a state change, so a new section needs a row here.
    for (const Handler& h : handlers) {
        if (section == h.section) {
            logMainWidget(QString::fromLatin1(h.consoleText) + boolText(collapsed));
            m_state.setSectionCollapsed(section, collapsed);
            return;
        }
    }
}

// Works on a copy of the current sections, so whatever a preset does not name keeps its state.
// With devices already open, UsersOpen leaves them open and changes just users, rooms and zones.
void DrawerControl::open(Sections sections) {
    DrawerSections s = m_state.sections();
    switch (sections) {
    case Sections::AsTheyAre:
        break;
    case Sections::DevicesOpen:
        s.devicesCollapsed = false;
        s.usersCollapsed = true;
        s.roomsCollapsed = true;
        s.zonesCollapsed = true;
        s.newsCollapsed = true;
        break;
    case Sections::UsersOpen:
        s.usersCollapsed = false;
        s.roomsCollapsed = true;
        s.zonesCollapsed = true;
        break;
    case Sections::RoomsAndZonesOpen:
        s.roomsCollapsed = false;
        s.zonesCollapsed = false;
        s.usersCollapsed = true;
        break;
    }
    // The sections are stored before the signal, so a view that opens on openRequested finds the
    // preset in place.
    m_state.setSections(s);
    emit openRequested();
}

void DrawerControl::close() {
    emit closeRequested();
}

void DrawerControl::retranslate() {
    m_state.retranslate();
}

void DrawerControl::setShown(bool shown) {
    m_state.setShown(shown);
}

void DrawerControl::resetSession() {
    m_state.resetSession();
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
