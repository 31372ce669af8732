import QtQuick
import Choralink.Ui
import Choralink.Drawer

// The content of the user, room and zone menu's panel: the header (the users glyph and caption,
// or the Rooms and Zones tabs), a thin strip, and the entries, which scroll when they do not
// fit. The state decides every entry and what each control sends.
Item {
    id: root
    required property ChoralinkPopupMenuState menu
    // The entry list, for the keyboard focus.
    readonly property PopupMenuList list: entries

    Item {
        id: header
        width: root.width
        height: root.menu.headerHeight

        Row {
            objectName: "menuUsersHeader"
            visible: root.menu.usersMenu
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Theme.spacingS
            spacing: Theme.spacingS
            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.family: Glyphs.fontFamily
                font.pixelSize: Theme.glyphUsersMenu
                text: root.menu.usersGlyph
                color: Theme.foreground
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: root.width - Theme.menuUsersCaptionInset
                elide: Text.ElideRight
                text: root.menu.usersCaption
                color: Theme.text
                font.pixelSize: Theme.fontEntry
            }
        }

        Item {
            visible: !root.menu.usersMenu
            anchors.fill: parent
            anchors.leftMargin: root.menu.tabsLeftMargin
            PopupMenuTab {
                objectName: "menuTabRooms"
                visible: root.menu.roomsTabShown
                anchors.left: parent.left
                glyph: root.menu.roomsGlyph
                label: root.menu.roomsCaption
                spacing: Theme.spacingS
                centred: root.menu.tabsCentred
                active: root.menu.roomsTabActive
                fadeMs: root.menu.tabFadeMs
                onTapped: root.menu.tapTab(root.menu.roomsWindow)
            }
            PopupMenuTab {
                objectName: "menuTabZones"
                visible: root.menu.zonesTabShown
                anchors.right: parent.right
                glyph: root.menu.zonesGlyph
                label: root.menu.zonesCaption
                spacing: Theme.zonesTabSpacing
                centred: true
                active: root.menu.zonesTabActive
                fadeMs: root.menu.tabFadeMs
                onTapped: root.menu.tapTab(root.menu.zonesWindow)
            }
        }
    }

    PopupMenuList {
        id: entries
        objectName: "menuEntries"
        menu: root.menu
        delegate: PopupMenuEntry {}
        y: header.height + (root.menu.stripShown ? Theme.menuStripHeight : 0)
        width: root.width
        height: root.menu.listHeight
        focus: true
        Behavior on height { NumberAnimation { duration: root.menu.resizeMs } }
    }
}
