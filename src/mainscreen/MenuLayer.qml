import QtQuick
import Choralink.Ui
import Choralink.MainScreen

// The user, room and zone menu: the entries of the users window, or of the rooms or zones
// window with a switch between the two. A choice is handled as a drawer choice.
ModalLayer {
    id: layer
    objectName: "menuLayer"
    required property MenuLayerState menus

    shown: menus.shown
    fadeMs: 200
    onDimmedTapped: menus.close()
    onFadeEnded: menus.fadeEnded()
    card.height: Math.min(layer.height - 160, entries.contentHeight + tabs.height + 24)

    Row {
        id: tabs
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 8
        height: layer.menus.usersMenu ? 0 : 40
        visible: !layer.menus.usersMenu
        spacing: 8
        MenuTab {
            objectName: "menuTabRooms"
            visible: layer.menus.hasRooms
            label: Texts.text("Rooms", Texts.revision)
            selected: layer.menus.window === layer.menus.roomsWindow
            onTapped: layer.menus.switchWindow(layer.menus.roomsWindow)
        }
        MenuTab {
            objectName: "menuTabZones"
            visible: layer.menus.hasZones
            label: Texts.text("Zones", Texts.revision)
            selected: layer.menus.window === layer.menus.zonesWindow
            onTapped: layer.menus.switchWindow(layer.menus.zonesWindow)
        }
    }

    MenuList {
        id: entries
        objectName: "menuEntries"
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        clip: true
        menus: layer.menus
        model: layer.menus.items
        delegate: MenuEntry {}
    }
}
