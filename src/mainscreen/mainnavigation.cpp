/*
 * Decides where the main screen goes: back presses, the favourites toggle, the drawer button, the
 * side screens and the path caption. backRule() picks an outcome from the current state without
 * changing anything, and backInterceptor() carries it out. The path and m_favoritesShown are
 * shared by nearly all of this and announced with browseChanged. Side screens are opened by a
 * start method and must be reported gone through the matching closed method, which clears their
 * active flag.
 */
#include "mainnavigation.h"

#include "applogging.h"
#include "defaultselection.h"
#include "dialoglayerstate.h"
#include "drawercontrol.h"
#include "menulayerstate.h"
#include "searchcontrol.h"
#include <core/choralinkconnection.h>
#include <core/processterminator.h>
#include <core/protocol.h>
#include <player/choralinkplayerstate.h>

#include <QTimer>

namespace {
// What the speaker setup screen returns when the new device now runs the menu server.
constexpr QLatin1StringView setupStartedServer{"success-server"};
} // namespace

MainNavigation::MainNavigation(MainScreenContext context, Pieces pieces,
                               ProcessTerminator& terminator, QObject* parent)
    : QObject(parent), m_context(context), m_model(context.model), m_pieces(pieces),
      m_terminator(terminator) {}

// The path holds a translated caption, so it is compared with both the English and the German
// text. A path stored before a switch between the two still matches.
bool MainNavigation::isFavoritesTop() const {
    const bool favoritesPath =
        m_path == ChoralinkLocalizations(ChoralinkLocalizations::englishLocale())
                      .translate(u"My Favorites") ||
        m_path == ChoralinkLocalizations(ChoralinkLocalizations::germanLocale())
                      .translate(u"My Favorites");
    return favoritesPath && m_favoritesShown;
}

bool MainNavigation::dismissPowerOffMenu() {
    return m_pieces.playerBar.dismissPowerOffMenu();
}

// An expanded player, an open power-off menu and the drawer itself do not count as covering.
bool MainNavigation::mainScreenCovered() const {
    return !m_model.mainScreenVisible() || m_pieces.menus.popupMenuVisible() ||
           m_pieces.dialogLayer.dialogVisible() || m_settingsActive || m_roomDebugActive ||
           m_bleConnectActive;
}

// The order of the checks is the priority: what lies on top is dismissed before the browser moves.
// With a stored favourites marker, back at the connected home path opens the favourites, the next
// back gives AskToQuit, and another within the time window ends the process.
MainNavigation::BackRule MainNavigation::backRule() const {
    if (m_pieces.playerBar.powerOffMenuOpen() || m_settingsActive) {
        return BackRule::LeftToPlatform;
    }
    if (m_pieces.menus.popupMenuVisible()) {
        return BackRule::HideMenu;
    }
    if (m_pieces.dialogLayer.dialogVisible()) {
        return BackRule::HideDialog;
    }
    if (m_pieces.drawer.isOpen()) {
        return BackRule::CloseDrawer;
    }
    if (m_pieces.playerBar.expanded() || m_bleConnectActive || m_roomDebugActive) {
        return BackRule::CollapseOrClose;
    }
    if (m_pieces.search.hasSearchPopUpEntry()) {
        return BackRule::ClearSearch;
    }
    if (isFavoritesTop() || !m_model.connected()) {
        return BackRule::AskToQuit;
    }
    if (m_path == Protocol::homePath) {
        return BackRule::OpenFavorites;
    }
    return BackRule::ServerBack;
}

// Returns true when the press is used up here and false when it is left to the platform.
bool MainNavigation::backInterceptor(bool stopDefaultButtonEvent) {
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
        // The expanded state is read before the player is collapsed, because it decides the
        // result. An expanded player over a side screen takes the press for itself, and the screen
        // stays. With the player collapsed, the screen is asked to close only if
        // stopDefaultButtonEvent is set, and the result is false either way.
        const bool wasExpanded = m_pieces.playerBar.expanded();
        if (!wasExpanded && stopDefaultButtonEvent) {
            emit closeTopScreenRequested();
        }
        m_pieces.playerBar.setExpanded(false);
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
        // A popup still expected from the page being left must not open over the next one. The
        // press counts as used even without a connection.
        m_pieces.dialogLayer.withdrawPopupRequest();
        if (ChoralinkConnection* connection = m_model.connection()) {
            connection->back();
        }
        return true;
    }
    return true;
}

void MainNavigation::askToQuit() {
    // A second press while armed ends the process. This early return also means that just one
    // timer runs for each arming.
    if (m_shouldQuit) {
        endProcess();
        return;
    }
    m_shouldQuit = true;
    emit sideScreensChanged();
    logMainWidget(QStringLiteral("should quit"));
    // The timer is bound to this object, so it does not fire after the object is destroyed. The
    // quit message has a duration of its own.
    QTimer::singleShot(m_context.timings.doubleBackPress, this, [this] {
        m_shouldQuit = false;
        emit sideScreensChanged();
        logMainWidget(QStringLiteral("should quit false"));
    });
    emit quitMessageRequested(m_context.texts.translate(u"Double tap to quit App"), quitMessageMs);
}

void MainNavigation::openFavorites() {
    emit browserFadeOut();
    m_favoritesShown = true;
    m_pieces.dialogLayer.withdrawPopupRequest();
    // Without a stored marker nothing is sent and the path stays as it was, but the favourites are
    // still marked as shown.
    if (const std::optional<QString> favorites = m_pieces.defaults.storedFavoritesMarker()) {
        m_model.sendAction(Protocol::menuBrowsePrefix + *favorites);
        m_model.sendAction(*favorites + Protocol::menuBrowseSuffix);
        m_path = m_context.texts.translate(u"My Favorites");
    }
    emit browseChanged();
}

void MainNavigation::onBackTap() {
    logMainWidget(QStringLiteral("MainWidget onBackTap:"));
    // Passing true lets a tap on the on-screen back button close a side screen itself.
    backInterceptor(true);
}

void MainNavigation::onFavoriteTap() {
    m_pieces.dialogLayer.withdrawPopupRequest();
    m_pieces.search.withdrawRequest();

    // isFavoritesTop() ignores the player, so this check adds it. At the top with the player
    // collapsed the tap leads home; at the top with it expanded both blocks are skipped and the
    // player collapses; elsewhere the favourites open and the player collapses too.
    if (isFavoritesTop() && !m_pieces.playerBar.expanded()) {
        emit browserFadeOut();
        m_favoritesShown = false;
        emit browseChanged();
        if (ChoralinkConnection* connection = m_model.connection()) {
            connection->home();
        }
        return;
    }
    if (!isFavoritesTop()) {
        emit browserFadeOut();
        m_favoritesShown = true;
        if (const std::optional<QString> favorites = m_pieces.defaults.storedFavoritesMarker()) {
            m_model.sendAction(*favorites + Protocol::menuBrowseSuffix);
            m_model.sendAction(Protocol::menuBrowsePrefix + *favorites);
            m_path = m_context.texts.translate(u"My Favorites");
        }
        emit browseChanged();
    }
    // At the top of the favourites already, only the expanded player closes.
    m_pieces.playerBar.setExpanded(false);
}

void MainNavigation::toggleDrawer() {
    if (m_pieces.drawer.isOpen()) {
        m_pieces.drawer.close();
        return;
    }
    // Opening is refused while something covers the main screen, but an open drawer was already
    // closed above regardless.
    if (mainScreenCovered()) {
        return;
    }
    m_pieces.drawer.open(m_model.hasUpdateDevice() ? DrawerControl::Sections::DevicesOpen
                                                   : DrawerControl::Sections::AsTheyAre);
}

void MainNavigation::onPathInformation(const QString& caption) {
    if (caption == m_path) {
        return;
    }
    const QString favorites = m_context.texts.translate(u"My Favorites");
    // While the favourites are shown, the browser's caption is not taken over. If "Radio" arrives
    // then, the path becomes the favourites title when no favourite path is known yet, and
    // otherwise stays unchanged. With the favourites hidden, the path becomes "Radio".
    if (!m_favoritesShown) {
        m_path = caption;
    } else if (!m_favoritePath) {
        m_path = favorites;
    }
    // Arriving at home or at the top of the favourites ends the search.
    if (m_path == Protocol::homePath || m_path == favorites) {
        m_pieces.search.leave();
    }
    logMainWidget(QStringLiteral("MainWidget: _onPathInformation: ") + m_path);
    emit browseChanged();
}

void MainNavigation::onFavoritePathInformation(const QString& caption) {
    // The caption is kept even while the favourites are hidden, since onPathInformation() checks
    // whether one has been received. The visible path changes only when they are shown.
    m_favoritePath = caption;
    if (m_favoritesShown) {
        m_path = caption;
    }
    logMainWidget(QStringLiteral("MainWidget: _onFavoritePathInformation: ") + m_path);
    emit browseChanged();
}

// Switches the view only: no browse action is sent and the path is left alone.
void MainNavigation::showFavorites() {
    emit browserFadeOut();
    m_favoritesShown = true;
    emit browseChanged();
}

void MainNavigation::showServerList() {
    m_favoritesShown = false;
    m_pieces.playerBar.setExpanded(false);
    emit browseChanged();
}

void MainNavigation::startSettings() {
    // A repeated request while the screen is open is dropped, so it is not opened twice.
    // settingsClosed() has to run before it can open again.
    if (m_settingsActive) {
        return;
    }
    m_settingsActive = true;
    emit sideScreensChanged();
    emit settingsRequested();
}

void MainNavigation::settingsClosed() {
    m_settingsActive = false;
    if (ChoralinkConnection* connection = m_model.connection()) {
        // The settings screen may have changed the lookup mode or the address.
        connection->setServerIp(m_model.autoIpLookup() ? std::nullopt : m_model.serverIp());
    }
    emit sideScreensChanged();
}

void MainNavigation::startRoomDebug() {
    if (m_roomDebugActive) {
        return;
    }
    m_roomDebugActive = true;
    emit sideScreensChanged();
    ChoralinkConnection* connection = m_model.connection();
    // Without a connection the debug screen is given an empty address.
    emit roomDebugRequested(connection ? connection->serverAddress() : QString());
}

void MainNavigation::roomDebugClosed() {
    m_roomDebugActive = false;
    emit sideScreensChanged();
}

void MainNavigation::startBleConnect() {
    if (m_bleConnectActive) {
        return;
    }
    m_bleConnectActive = true;
    emit sideScreensChanged();
    emit bleConnectRequested();
}

void MainNavigation::bleConnectClosed(const QString& result) {
    m_bleConnectActive = false;
    // Any other result just clears the active flag and leaves the path and the busy state alone.
    if (result == setupStartedServer) {
        // The new device starts the menu server; the start screen waits for it.
        m_model.setBusy(true);
        m_path = m_context.texts.translate(u"Starting Choralink server..");
        emit browseChanged();
    }
    emit sideScreensChanged();
}

void MainNavigation::resetSession(bool connected) {
    // A new connection changes nothing here; the rest applies to a lost one.
    if (connected) {
        return;
    }
    m_favoritesShown = true;
    emit browseChanged();
    // The active flags are not cleared here but by the closed methods once the screens are gone.
    // Each active screen gets its own close request, so settings and room debug together can cause
    // two. The Bluetooth setup screen is not asked to close.
    if (m_settingsActive) {
        emit closeTopScreenRequested();
    }
    if (m_roomDebugActive) {
        emit closeTopScreenRequested();
    }
}

// The process ends through the injected terminator with exit code 0, so whoever constructs this
// object decides what ending means.
void MainNavigation::endProcess() {
    m_terminator.exit(0);
}
