#pragma once

#include <core/choralinkitem.h>

#include <QString>
#include <QStringList>

// One entry of the user, room and zone menu with what it shows and what its controls do;
// PopupMenuEntryModel decides it from the server entry.
struct PopupMenuEntry {
    ChoralinkItemPtr item;
    int position = 0; // among the menu's entries

    QString caption;
    bool active = false; // the selected user, room or zone: drawn in full white

    bool updateShown = false;
    bool updateEnabled = false; // an update is ready and the room id is known: tap reboots
    QString updateGlyph;

    bool directRoom = false;

    bool powerShown = false;
    bool powerSquare = false; // a square power symbol instead of a round one
    int powerSize = 0;
    bool powerBright = false; // in the icon colour instead of white at 40 %

    QString objectName;
    QString accessibleName;
    QString powerName;
    QString updateName;
    QString directName;
    QStringList keyControls; // "entry", "update", "direct", "power"

    bool operator==(const PopupMenuEntry&) const = default;
};
