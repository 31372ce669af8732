#pragma once

#include <core/choralinkitem.h>

#include <QString>

#include <optional>

// What the drawer and the user, room and zone menu read out of a server entry: its shown
// caption, alarm mark and subtitle, its update and reboot state, the room id that a reboot
// command carries, the direct-room button that belongs to it and whether a dragged entry may be
// dropped on it. Both views decide by these, so that they never disagree about an entry.
namespace EntryRules {

// The caption with every alarm word removed; the word itself is never shown.
QString shownCaption(const QString& caption);
bool hasAlarm(const QString& caption);

// An action marked with ":!" shows its last ":"-separated field as a second line.
bool hasSubtitle(const QString& action);
QString lastField(const QString& action);

// An update is under way ("Start", "Run", "Download", "Progress") or ready ("Success").
bool isUpdating(const QString& info);
bool isUpdateReady(const QString& info);
bool hasUpdateState(const QString& info);
// A room entry whose info says it is rebooting.
bool isRebootingRoom(const ChoralinkItem& item);

// The room id of a reboot command: the first "#R" with the 13 characters after it, or none.
std::optional<QString> rebootRoomId(const QString& action);

// A dragged entry may be dropped on an entry of the same kind: both rooms, both zones or both
// users, tested in that order.
bool sameKind(const QString& draggedAction, const QString& targetAction);
// Whether some entry could ever take this one: it is a room, zone or user.
bool isDraggableKind(const QString& action);

// The direct-room button belongs to the entry whose last ":"-separated field is its own.
bool showsDirectRoom(const ChoralinkItemPtr& directButton, const QString& action);

// "Room", "Zone", "User" or "Device" as accessible names say what an entry is; empty otherwise.
QString kindWord(const QString& action);
// "Room Kitchen": what an entry is, by name.
QString entryName(const ChoralinkItem& item);

} // namespace EntryRules
