#include "titlebarstate.h"

#include "choralinkappmodel.h"
#include "mainwidgetstate.h"
#include "protocol.h"

namespace {
// A room caption carries this word when an alarm is set; the title shows a glyph instead.
const QString kAlarmWord = QStringLiteral("\\alarm");
const QString kHome = QStringLiteral("Home");
} // namespace

TitleBarState::TitleBarState(MainWidgetState& mainWidget, QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()) {
    connect(&m_model, &ChoralinkAppModel::stateChanged, this, &TitleBarState::changed);
    connect(&mainWidget, &MainWidgetState::changed, this, &TitleBarState::changed);
}

bool TitleBarState::searchShown() const {
    return m_model.hasSearchPopUpEntry();
}

bool TitleBarState::atFavoritesTop() const {
    return m_model.path == m_mainWidget.translate(u"My Favorites") && m_model.favoritesShown &&
           !m_model.playerExpanded;
}

int TitleBarState::drawerGlyph() const {
    return m_model.hasUpdateDevice() ? drawerUpdateGlyph : drawerPlainGlyph;
}

bool TitleBarState::searchButtonVisible() const {
    return !searchShown() && m_model.connected && m_model.searchEntry != nullptr &&
           !m_model.playerExpanded && !m_model.favoritesShown;
}

bool TitleBarState::userRowVisible() const {
    return m_model.connected && !m_model.window(QString(Protocol::Window::users)).isEmpty();
}

bool TitleBarState::usersOffline() const {
    return m_model.connected && m_model.window(QString(Protocol::Window::users)).isEmpty();
}

QString TitleBarState::userCaption() const {
    return m_model.getActiveItem(QString(Protocol::Window::users))->caption;
}

int TitleBarState::roomGlyph() const {
    const auto room = m_model.getActiveItem(QString(Protocol::Window::rooms));
    return room->action.contains(Protocol::Marker::kindRoom) ? roomGlyphCode : zoneGlyphCode;
}

QString TitleBarState::roomCaption() const {
    QString caption = m_model.getActiveItem(QString(Protocol::Window::rooms))->caption;
    return caption.remove(kAlarmWord);
}

bool TitleBarState::roomHasAlarm() const {
    return m_model.getActiveItem(QString(Protocol::Window::rooms))->caption.contains(kAlarmWord);
}

QString TitleBarState::pathLine() const {
    return m_model.path == kHome ? m_mainWidget.translate(u"All sources") : m_model.path;
}

void TitleBarState::leadingTap() {
    if (searchShown()) {
        m_mainWidget.clearSearch();
        return;
    }
    if (atFavoritesTop()) {
        emit drawerRequested(m_model.hasUpdateDevice());
        return;
    }
    m_mainWidget.onBackTap();
}

void TitleBarState::searchTap() {
    if (!searchButtonVisible()) {
        return;
    }
    m_model.searchRequested = true;
    m_model.sendAction(m_model.searchEntry->action);
}

void TitleBarState::userTap() {
    m_model.popupMenuVisible = true;
    m_model.userMenuRequested = true;
    emit m_model.stateChanged();
}

void TitleBarState::roomTap() {
    m_model.popupMenuVisible = true;
    m_model.roomZoneMenuRequested = true;
    m_model.popupMenuWindow = m_model.getActiveRoomOrZoneWindow();
    emit m_model.stateChanged();
}
