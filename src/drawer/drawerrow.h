#pragma once

#include <core/choralinkitem.h>

#include <QString>
#include <QStringList>

// One row of the drawer's column with everything the view shows of it and what each of its
// controls does; DrawerRowBuilder decides all of it from the model. A section is a block of
// rows: its header row, then, while it is open, one row per entry.
struct DrawerRow {
    enum class Kind {
        Logo,          // the animated logo, the brand picture and the version
        SectionHeader, // a section's header, or the selected entry of a closed section
        Entry,         // an entry of an open section
        UsersOffline,  // in place of the users section while no user is online
        Settings,      // the framed settings row
    };
    // What a tap on the row itself does.
    enum class Tap {
        Nothing,
        Toggle,   // opens or closes the row's section
        DrawerId, // hands the entry's action (a tool or link id) to the drawer-item handler
        Popup,    // asks for the entry's popup with its popup action
    };
    // What the update button sends.
    enum class UpdatePress {
        Nothing,
        ReadyDevices, // the icon action of every device whose update is ready, in list order
        IconAction,   // the entry's own icon action
        Reboot,       // the room id found in the action, followed by ":reboot"
    };

    Kind kind = Kind::Entry;
    // Identity across rebuilds: rows with equal keys are the same row of the view.
    QString key;
    QString section;       // id of the section the row belongs to; empty outside sections
    int sectionIndex = -1; // position of an entry among its section's entries
    bool sectionCollapsed = true;
    // The entry shown: a server entry, or one made on the spot for headers and built-ins.
    ChoralinkItemPtr item;
    bool madeEntry = false;

    QString caption;
    QString subtitle;
    bool hasSubtitle = false;
    QString glyph;
    int glyphSize = 0;
    bool alarm = false;

    bool updateShown = false;
    bool updateEnabled = false;
    QString updateGlyph;
    UpdatePress updatePress = UpdatePress::Nothing;
    bool directRoom = false;
    bool spinner = false;
    bool more = false;
    bool expandable = false; // shows the arrow button
    bool arrowUp = false;    // the arrow points up while the section is open
    Tap tap = Tap::Nothing;

    int leftInset = 0;
    bool blockFirst = false; // the block's first row: margin and rounded corners above
    bool blockLast = false;  // the block's last row: margin and rounded corners below
    bool lighter = false;    // the devices block is one shade lighter than the others

    bool draggable = false;
    bool dropTarget = false;

    QString objectName;
    QString accessibleName;
    QString moreName;
    QString updateName;
    QString directName;
    QString spinnerName;
    // The controls the keyboard reaches in this row, left to right: "row", "update",
    // "direct", "more".
    QStringList keyControls;

    bool operator==(const DrawerRow&) const = default;
    // The same row shown the same way: entries made anew for each build count as the same
    // when everything shown of them is.
    bool looksLike(const DrawerRow& other) const {
        if (!madeEntry || !other.madeEntry) {
            return *this == other;
        }
        DrawerRow made = other;
        made.item = item;
        return *this == made;
    }
};
