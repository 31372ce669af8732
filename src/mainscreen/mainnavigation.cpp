#include "mainnavigation.h"

#include "applogging.h"
#include "choralinkconnection.h"
#include "defaultselection.h"
#include "dialoglayerstate.h"
#include "drawercontrol.h"
#include "menulayerstate.h"
#include "processterminator.h"
#include "protocol.h"
#include "searchcontrol.h"

#include <QTimer>

using Group = ChoralinkAppModel::StateGroup;

namespace {
// What the speaker setup screen returns when the new device now runs the menu server.
constexpr QLatin1StringView setupStartedServer{"success-server"};
} // namespace

MainNavigation::MainNavigation(MainScreenContext context, Pieces pieces,
                               ProcessTerminator& terminator, QObject* parent)
    : QObject(parent), m_context(context), m_model(context.model), m_pieces(pieces),
      m_terminator(terminator) {}

bool MainNavigation::isFavoritesTop() const {
    const QString& path = m_model.path;
    const bool favoritesPath =
        path == ChoralinkLocalizations(ChoralinkLocalizations::englishLocale())
                    .translate(u"My Favorites") ||
        path == ChoralinkLocalizations(ChoralinkLocalizations::germanLocale())
                    .translate(u"My Favorites");
    return favoritesPath && m_model.favoritesShown;
}

MainNavigation::BackRule MainNavigation::backRule() const {
    const ChoralinkAppModel& m = m_model;
    if (m.powerOffMenuOpen || m.settingsActive) {
        return BackRule::LeftToPlatform;
    }
    if (m.popupMenuVisible) {
        return BackRule::HideMenu;
    }
    if (m.dialogVisible) {
        return BackRule::HideDialog;
    }
    if (m.isDrawerVisible()) {
        return BackRule::CloseDrawer;
    }
    if (m.playerExpanded || m.bleConnectActive || m.roomDebugActive) {
        return BackRule::CollapseOrClose;
    }
    if (m.hasSearchPopUpEntry()) {
        return BackRule::ClearSearch;
    }
    if (isFavoritesTop() || !m.connected) {
        return BackRule::AskToQuit;
    }
    if (m.path == Protocol::homePath) {
        return BackRule::OpenFavorites;
    }
    return BackRule::ServerBack;
}

bool MainNavigation::backInterceptor(bool stopDefaultButtonEvent) {
    ChoralinkAppModel& m = m_model;
    logMainWidget(QStringLiteral("MainWidget backInterceptor: stopDefaultButtonEvent:") +
                  boolText(stopDefaultButtonEvent));
    switch (backRule()) {
    case BackRule::LeftToPlatform:
        return false;
    case BackRule::HideMenu:
        m_pieces.menus.close();
        return true;
    case BackRule::HideDialog:
        m_pieces.dialogLayer.hide();
        return true;
    case BackRule::CloseDrawer:
        m_pieces.drawer.close();
        return true;
    case BackRule::CollapseOrClose: {
        const bool wasExpanded = m.playerExpanded;
        if (!wasExpanded && stopDefaultButtonEvent) {
            emit closeTopScreenRequested();
        }
        m.playerExpanded = false;
        m.notify(Group::Player);
        return wasExpanded;
    }
    case BackRule::ClearSearch:
        m_pieces.search.clear();
        return true;
    case BackRule::AskToQuit:
        askToQuit();
        return true;
    case BackRule::OpenFavorites:
        openFavorites();
        return true;
    case BackRule::ServerBack:
        emit browserFadeOut();
        m.popUpRequested = false;
        m.notify(Group::DialogLayer);
        if (m.connection) {
            m.connection->back();
        }
        return true;
    }
    return true;
}

void MainNavigation::askToQuit() {
    ChoralinkAppModel& m = m_model;
    if (m.shouldQuit) {
        endProcess();
        return;
    }
    m.shouldQuit = true;
    m.notify(Group::SideScreens);
    logMainWidget(QStringLiteral("should quit"));
    QTimer::singleShot(m_context.timings.doubleBackPress, this, [this] {
        m_model.shouldQuit = false;
        m_model.notify(Group::SideScreens);
        logMainWidget(QStringLiteral("should quit false"));
    });
    emit quitMessageRequested(m_context.texts.translate(u"Double tap to quit App"), quitMessageMs);
}

void MainNavigation::openFavorites() {
    ChoralinkAppModel& m = m_model;
    emit browserFadeOut();
    m.favoritesShown = true;
    m.popUpRequested = false;
    if (const std::optional<QString> favorites = m_pieces.defaults.storedFavoritesMarker()) {
        m.sendAction(Protocol::menuBrowsePrefix + *favorites);
        m.sendAction(*favorites + Protocol::menuBrowseSuffix);
        m.path = m_context.texts.translate(u"My Favorites");
    }
    m.notify(Group::Browse | Group::DialogLayer);
}

void MainNavigation::onBackTap() {
    logMainWidget(QStringLiteral("MainWidget onBackTap:"));
    backInterceptor(true);
}

void MainNavigation::onFavoriteTap() {
    ChoralinkAppModel& m = m_model;
    m.popUpRequested = false;
    m.searchRequested = false;
    m.notify(Group::DialogLayer | Group::Search);

    if (isFavoritesTop() && !m.playerExpanded) {
        emit browserFadeOut();
        m.favoritesShown = false;
        m.notify(Group::Browse);
        if (m.connection) {
            m.connection->home();
        }
        return;
    }
    if (!isFavoritesTop()) {
        emit browserFadeOut();
        m.favoritesShown = true;
        if (const std::optional<QString> favorites = m_pieces.defaults.storedFavoritesMarker()) {
            m.sendAction(*favorites + Protocol::menuBrowseSuffix);
            m.sendAction(Protocol::menuBrowsePrefix + *favorites);
            m.path = m_context.texts.translate(u"My Favorites");
        }
    }
    // At the top of the favourites already, only the expanded player closes.
    m.playerExpanded = false;
    m.notify(Group::Browse | Group::Player);
}

void MainNavigation::startSettings() {
    if (m_model.settingsActive) {
        return;
    }
    m_model.settingsActive = true;
    m_model.notify(Group::SideScreens);
    emit settingsRequested();
}

void MainNavigation::settingsClosed() {
    m_model.settingsActive = false;
    if (m_model.connection) {
        // The settings screen may have changed the lookup mode or the address.
        m_model.connection->setServerIp(m_model.autoIpLookup ? std::nullopt : m_model.serverIp);
    }
    m_model.notify(Group::SideScreens);
}

void MainNavigation::startRoomDebug() {
    if (m_model.roomDebugActive) {
        return;
    }
    m_model.roomDebugActive = true;
    m_model.notify(Group::SideScreens);
    emit roomDebugRequested(m_model.connection ? m_model.connection->serverAddress() : QString());
}

void MainNavigation::roomDebugClosed() {
    m_model.roomDebugActive = false;
    m_model.notify(Group::SideScreens);
}

void MainNavigation::startBleConnect() {
    if (m_model.bleConnectActive) {
        return;
    }
    m_model.bleConnectActive = true;
    m_model.notify(Group::SideScreens);
    emit bleConnectRequested();
}

void MainNavigation::bleConnectClosed(const QString& result) {
    m_model.bleConnectActive = false;
    if (result == setupStartedServer) {
        // The new device starts the menu server; the start screen waits for it.
        m_model.busy = true;
        m_model.path = m_context.texts.translate(u"Starting Choralink server..");
        m_model.notify(Group::Browse);
    }
    m_model.notify(Group::SideScreens);
}

void MainNavigation::onConnectionLost() {
    if (m_model.settingsActive) {
        emit closeTopScreenRequested();
    }
    if (m_model.roomDebugActive) {
        emit closeTopScreenRequested();
    }
}

void MainNavigation::endProcess() {
    m_terminator.exit(0);
}
