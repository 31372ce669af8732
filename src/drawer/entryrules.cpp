/*
 * Reads what a server entry means out of its caption, action and info strings by looking for the
 * markers of Protocol::Marker. Nothing is parsed ahead or kept, so an answer depends on the
 * arguments alone and the functions can be called in any order. The larger rules are built from
 * the smaller ones, for instance the direct-room test from the last field and the accessible name
 * from the kind word and the shown caption. Kind markers are searched for anywhere in the action,
 * not at a fixed place.
 */
#include "entryrules.h"

#include <core/protocol.h>

namespace Marker = Protocol::Marker;

namespace EntryRules {

QString shownCaption(const QString& caption) {
    QString shown = caption;
    // QString::remove edits in place, hence the copy: the entry's own caption must keep its mark
    // for hasAlarm.
    return shown.remove(Marker::alarm);
}

bool hasAlarm(const QString& caption) {
    return caption.contains(Marker::alarm);
}

bool hasSubtitle(const QString& action) {
    return action.contains(Marker::secondLine);
}

QString lastField(const QString& action) {
    const qsizetype at = action.lastIndexOf(QLatin1Char(Marker::fieldSeparator));
    // "a:b" gives "b" and "a:" gives an empty field; without a separator the whole action counts
    // as the field.
    return at < 0 ? action : action.mid(at + 1);
}

bool isUpdating(const QString& info) {
    for (QLatin1StringView state : Marker::updateRunning) {
        if (info == state) {
            return true;
        }
    }
    return false;
}

bool isUpdateReady(const QString& info) {
    return info == Marker::updateReady;
}

bool hasUpdateState(const QString& info) {
    return isUpdateReady(info) || isUpdating(info);
}

bool isRebootingRoom(const ChoralinkItem& item) {
    return item.action().contains(Marker::kindRoom) && item.info() == Marker::rebooting;
}

std::optional<QString> rebootRoomId(const QString& action) {
    const qsizetype at = action.indexOf(Marker::room);
    // The length includes the marker itself, 15 characters in all: with 14 left from the marker on
    // there is no id, with exactly 15 there is.
    if (at < 0 || action.size() - at < Protocol::roomIdLength) {
        return std::nullopt;
    }
    // Only the first "#R" counts: a shorter tail after it means there is no id at all.
    return action.mid(at, Protocol::roomIdLength);
}

bool sameKind(const QString& draggedAction, const QString& targetAction) {
    // Both actions must hold the same marker, so a room dragged onto a zone finds no match.
    for (QLatin1StringView kind : {Marker::kindRoom, Marker::kindZone, Marker::kindUser}) {
        if (draggedAction.contains(kind) && targetAction.contains(kind)) {
            return true;
        }
    }
    return false;
}

bool isDraggableKind(const QString& action) {
    return action.contains(Marker::kindRoom) || action.contains(Marker::kindZone) ||
           action.contains(Marker::kindUser);
}

bool showsDirectRoom(const ChoralinkItemPtr& directButton, const QString& action) {
    // The null test comes first, so callers may pass a window without a button.
    return directButton && lastField(directButton->action()) == lastField(action);
}

QString kindWord(const QString& action) {
    // The order decides for an action with several kind markers: room wins over zone, zone over
    // user, user over device.
    if (action.contains(Marker::kindRoom)) {
        return QStringLiteral("Room");
    }
    if (action.contains(Marker::kindZone)) {
        return QStringLiteral("Zone");
    }
    if (action.contains(Marker::kindUser)) {
        return QStringLiteral("User");
    }
    if (action.contains(Marker::kindDevice)) {
        return QStringLiteral("Device");
    }
    return {};
}

QString entryName(const ChoralinkItem& item) {
    const QString kind = kindWord(item.action());
    const QString caption = shownCaption(item.caption()).trimmed();
    return kind.isEmpty() ? caption : kind + QLatin1Char(' ') + caption;
}

} // namespace EntryRules
