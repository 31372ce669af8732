/*
 * Handles the favourites button and the mixer icon by changing the app model's flags and path
 * directly and announcing them with stateChanged. The favourites tap has three outcomes, chosen
 * from the path, favoritesShown and playerExpanded: leave for home, collapse the player, or open
 * the favourites.
 */
#include "mainframeactions.h"

#include "choralinkappmodel.h"
#include "choralinkconnection.h"
#include "choralinkpreferences.h"
#include "mainwidgetstate.h"
#include "protocol.h"

MainFrameActions::MainFrameActions(MainWidgetState& mainWidget, QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_model(*mainWidget.model()) {}

bool MainFrameActions::atFavoritesTop() const {
    return m_model.path == m_mainWidget.translate(u"My Favorites") && m_model.favoritesShown &&
           !m_model.playerExpanded;
}

void MainFrameActions::onFavoriteTap() {
    // Pending popup and search requests are dropped whichever outcome follows.
    m_model.popUpRequested = false;
    m_model.searchRequested = false;
    emit m_model.stateChanged();

    if (atFavoritesTop()) {
        emit m_mainWidget.browserFadeOut();
        m_model.favoritesShown = false;
        emit m_model.stateChanged();
        if (m_model.connection) {
            m_model.connection->home();
        }
        return;
    }
    // Reached with the player expanded, since the same path and flag with a collapsed player
    // returned above.
    if (m_model.favoritesShown && m_model.path == m_mainWidget.translate(u"My Favorites")) {
        // Already at the top of the favourites: only the player view closes.
        m_model.playerExpanded = false;
        emit m_model.stateChanged();
        return;
    }
    emit m_mainWidget.browserFadeOut();
    m_model.favoritesShown = true;
    const std::optional<QString> marker =
        m_model.preferences ? m_model.preferences->userMarker() : std::nullopt;
    // Without a stored user marker nothing is sent and the path stays, though the favourites are
    // still marked as shown. With one, its user part is swapped for the favourites part to form
    // the address to browse.
    if (marker) {
        QString favorites = *marker;
        favorites.replace(Protocol::Marker::user, Protocol::Marker::favorites);
        m_model.sendAction(favorites + Protocol::menuBrowseSuffix);
        m_model.sendAction(Protocol::menuBrowsePrefix + favorites);
        m_model.path = m_mainWidget.translate(u"My Favorites");
    }
    m_model.playerExpanded = false;
    emit m_model.stateChanged();
}

void MainFrameActions::onMixerIconTap(bool mute) {
    if (mute) {
        // Without a mute entry the tap does nothing; it does not fall through to the volume
        // dialog.
        if (const ChoralinkItemPtr item = m_model.getMuteItem()) {
            m_model.sendAction(item->action);
        }
        return;
    }
    m_mainWidget.onActionTap(QStringLiteral("user-volume"));
}
