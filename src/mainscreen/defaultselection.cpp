/*
 * Restores the remembered user and that user's room or zone when the server publishes the matching
 * windows, and remembers new choices. The publish handlers look up the stored marker and send the
 * action of an item that ends with it; choose writes those markers when the user picks something.
 * The user comes first, because a room or zone is stored under a user's marker. Neither handler
 * tests its restored flag, so a call with a matching item sends the action whatever the flag says.
 */
#include "defaultselection.h"

#include "applogging.h"
#include <core/choralinkpreferences.h>
#include <core/markers.h>
#include <core/protocol.h>

namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;

DefaultSelection::DefaultSelection(MainScreenContext context) : m_model(context.model) {}

void DefaultSelection::onUsersPublished(const ChoralinkItemList& items) {
    ChoralinkAppModel& m = m_model;
    // Missing preferences are treated like an empty store, so the active user is still selected
    // but not remembered.
    const std::optional<QString> stored =
        m.preferences() ? m.preferences()->userMarker() : std::nullopt;
    if (!stored) {
        // First connection: the user the server shows as active becomes the default. The flag
        // stays clear, so the next publish of the users window selects it the stored way.
        for (const ChoralinkItemPtr& item : items) {
            if (item->state() != Marker::active) {
                continue;
            }
            const QString marker = Markers::tail(item->action(), Marker::user);
            // Without a user marker in the action nothing is stored or sent. The loop ends either
            // way, as only the first active item counts.
            if (!marker.isEmpty()) {
                logMainWidget(QStringLiteral("MainWidget: _onListChanged: use default user: ") +
                              marker);
                if (m.preferences()) {
                    m.preferences()->setUserMarker(marker);
                }
                m.sendAction(item->action());
            }
            break;
        }
        return;
    }
    for (const ChoralinkItemPtr& item : items) {
        // Only the end has to match, so the stored marker is enough to find the entry again,
        // whatever its action carries before it.
        if (item->action().endsWith(*stored)) {
            // Set before the action is sent, so that whatever the sending sets off already finds
            // the user restored.
            m_defaultUserRestored = true;
            logMainWidget(QStringLiteral("MainWidget: _onListChanged: default user: ") + *stored);
            m.sendAction(item->action());
        }
    }
}

void DefaultSelection::onRoomsOrZonesPublished(const ChoralinkItemList& items) {
    ChoralinkAppModel& m = m_model;
    if (!m.preferences()) {
        return;
    }
    const std::optional<QString> user = m.preferences()->userMarker();
    // The user's marker is the key of the stored room or zone; without it there is nothing to look
    // up.
    if (!user) {
        return;
    }
    const std::optional<QString> roomZone = m.preferences()->defaultRoomZone(*user);
    if (!roomZone) {
        return;
    }
    for (const ChoralinkItemPtr& item : items) {
        // The direct-room entry leads to a room without making it the user's room.
        if (item->action().endsWith(*roomZone) && !item->action().contains(Marker::menuDirect)) {
            m_defaultRoomZoneRestored = true;
            logMainWidget(QStringLiteral("MainWidget: _onListChanged: default room/zone: ") +
                          *roomZone);
            m.sendAction(item->action());
        }
    }
}

DefaultSelection::Choice DefaultSelection::choose(const QString& action) {
    ChoralinkAppModel& m = m_model;
    if (action.contains(Marker::menuUser)) {
        // The whole action is compared with that of the active entry, so a change is seen only
        // while the users window still shows the former user as active.
        const bool newUser = action != m.getActiveItem(QString(Window::users))->action();
        if (newUser) {
            logMainWidget(QStringLiteral("User change!"));
            // The stored room or zone belongs to one user, so the one of the new user is still to
            // be restored.
            m_defaultRoomZoneRestored = false;
        }
        const QString marker = Markers::tail(action, Marker::user);
        if (!marker.isEmpty()) {
            logMainWidget(QStringLiteral("save default user: ") + marker);
            if (m.preferences()) {
                m.preferences()->setUserMarker(marker);
            }
        }
        // The marker was stored in both cases; the result tells the caller whether the user really
        // changed.
        return newUser ? Choice::NewUser : Choice::User;
    }
    if (action.contains(Marker::menuRoom) || action.contains(Marker::menuZone)) {
        // Room wins if an action holds both menu markers, and the same answer picks the marker to
        // cut out and the log text.
        const bool room = action.contains(Marker::menuRoom);
        // The key is the user active in the window, not the stored one, so the choice is filed
        // under whoever is shown as active.
        const QString user = activeUserMarker();
        const QString marker = Markers::tail(action, room ? Marker::room : Marker::zone);
        logMainWidget((room ? QStringLiteral("save default room: ")
                            : QStringLiteral("save default zone action: ")) +
                      marker + QStringLiteral(" for user ") + user);
        // An action without a marker leaves the earlier default in place instead of overwriting it
        // with an empty one.
        if (m.preferences() && !marker.isEmpty()) {
            m.preferences()->setDefaultRoomZone(user, marker);
        }
        return Choice::RoomOrZone;
    }
    return Choice::Other;
}

QString DefaultSelection::activeUserMarker() const {
    return Markers::tail(m_model.getActiveItem(QString(Window::users))->action(), Marker::user);
}

// Built from the stored user, not the active one; there is no marker without preferences or before
// a user was stored.
std::optional<QString> DefaultSelection::storedFavoritesMarker() const {
    const std::optional<QString> user =
        m_model.preferences() ? m_model.preferences()->userMarker() : std::nullopt;
    if (!user) {
        return std::nullopt;
    }
    return Markers::favoritesOf(*user);
}

// Clears only the flags; the stored markers stay, so the next session can restore from them.
void DefaultSelection::resetSession() {
    m_defaultUserRestored = false;
    m_defaultRoomZoneRestored = false;
}
