#pragma once

#include "mainscreencontext.h"
#include <core/choralinkitem.h>

#include <QString>

#include <optional>

// The default user, room and zone: stored when the user chooses them, selected again after
// every connection. Markers are the tails of the entries' actions ("#U...", "#R...", "#Z...");
// the default room or zone is stored per user, under the user's marker.
class DefaultSelection {
public:
    explicit DefaultSelection(MainScreenContext context);

    // A publish of the users window: on the first connection the user the server shows as
    // active becomes the default; afterwards the stored user is selected again.
    void onUsersPublished(const ChoralinkItemList& items);
    // A publish of the rooms or zones window: the stored room or zone of the default user is
    // selected again (never through a direct-room entry).
    void onRoomsOrZonesPublished(const ChoralinkItemList& items);

    // A user other than the active one (NewUser) also needs the search forgotten.
    enum class Choice { User, NewUser, RoomOrZone, Other };
    // The user chose a user, room or zone (`action` is its command): the marker is stored. A
    // change of user also forgets the restored room.
    Choice choose(const QString& action);

    // The stored default user, and that user's room or zone, were selected on this link.
    bool defaultUserRestored() const { return m_defaultUserRestored; }
    bool defaultRoomZoneRestored() const { return m_defaultRoomZoneRestored; }
    // A link was made or lost: the defaults are selected again on the next link.
    void resetSession();

    // The marker of the active user, empty without one.
    QString activeUserMarker() const;
    // The stored default user's favourites marker ("#U" replaced by "#Y"), none without a
    // stored user or a preferences store.
    std::optional<QString> storedFavoritesMarker() const;

private:
    ChoralinkAppModel& m_model;
    bool m_defaultUserRestored = false;
    bool m_defaultRoomZoneRestored = false;
};
