import QtQuick
import Choralink.Ui
import Choralink.Drawer

// One entry of the user, room and zone menu: its label (bright when it is the active one), and
// for rooms and zones the update marker, the direct-room button and the power symbol. A tap
// chooses it; a long press lifts it to be dropped on another entry of its kind.
Item {
    id: entry
    required property int index
    required property string caption
    required property bool active
    required property bool updateShown
    required property bool updateEnabled
    required property string updateGlyph
    required property bool directRoom
    required property bool powerShown
    required property bool powerSquare
    required property int powerSize
    required property bool powerBright
    required property int checked
    required property string entryName
    required property string accessibleName
    required property string powerName
    required property string updateName
    required property string directName
    readonly property PopupMenuList list: ListView.view as PopupMenuList
    readonly property ChoralinkPopupMenuState menu: list ? list.menu : null
    readonly property bool lifted: menu !== null && menu.draggedEntry === index
    readonly property bool keyFocus: list !== null && list.activeFocus && ListView.isCurrentItem
    readonly property string keyControl: keyFocus && list ? list.keyControl : ""

    objectName: entryName
    width: list ? list.width : 0
    height: 42
    z: lifted ? 10 : 0

    Rectangle {
        id: box
        x: 8
        y: 2
        width: entry.width - 10
        height: 38
        radius: 8
        color: entry.checked === 2 && !entry.lifted ? Theme.primaryDark : "transparent"
        Accessible.role: Accessible.MenuItem
        Accessible.name: entry.accessibleName
        Accessible.onPressAction: entry.menu.select(entry.index)

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: area.pressed ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
            border.color: "white"
            border.width: entry.keyControl === "entry" ? 1 : 0
        }
        MouseArea {
            id: area
            objectName: "entryArea"
            anchors.fill: parent
            property bool lifting: false
            pressAndHoldInterval: entry.menu ? entry.menu.longPressMs : 500
            drag.target: lifting ? copy : undefined
            drag.axis: Drag.YAxis
            onClicked: if (!lifting) entry.menu.select(entry.index)
            onPressAndHold: {
                lifting = true
                entry.menu.dragStarted(entry.index)
            }
            onReleased: if (lifting) finishDrag(true)
            onCanceled: if (lifting) finishDrag(false)
            function finishDrag(drop: bool) {
                if (drop)
                    copy.Drag.drop()
                lifting = false
                entry.menu.dragEnded()
                copy.y = box.y
            }
        }
        DropArea {
            anchors.fill: parent
            keys: ["menu-entry"]
            onEntered: (drag) => {
                if (!entry.menu.dragEntered(entry.index))
                    drag.accepted = false
            }
            onExited: entry.menu.dragLeft(entry.index)
            onDropped: entry.menu.dropped(entry.index)
        }

        Text {
            x: 8
            width: entry.menu ? entry.menu.labelWidth : 0
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: entry.caption
            color: "white"
            opacity: entry.active ? 1 : 0.6
            font.pixelSize: 14
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            RowButton {
                objectName: "menuUpdateButton"
                visible: entry.updateShown
                height: 38
                glyph: entry.updateGlyph
                active: entry.updateEnabled
                name: entry.updateName
                tip: entry.updateName
                keyFocused: entry.keyControl === "update"
                onActivated: entry.menu.tapUpdate(entry.index)
            }
            RowButton {
                objectName: "menuDirectRoomButton"
                visible: entry.directRoom
                width: 35
                height: 38
                glyph: entry.menu ? entry.menu.directRoomGlyph : ""
                glyphSize: 24
                name: entry.directName
                keyFocused: entry.keyControl === "direct"
                onActivated: entry.menu.tapDirectRoom(entry.index)
            }
            SymbolButton {
                objectName: "menuPowerButton"
                visible: entry.powerShown
                width: 40
                height: 38
                symbol: entry.powerSquare ? "powerSquare" : "power"
                glyphSize: entry.powerSize
                color: entry.powerBright ? "white" : Qt.rgba(1, 1, 1, 0.4)
                name: entry.powerName
                keyFocused: entry.keyControl === "power"
                onActivated: entry.menu.tapPower(entry.index)
            }
        }
    }

    // What the finger carries while an entry is dragged: a copy in a box with the panel's look.
    Rectangle {
        id: copy
        objectName: "menuDragCopy"
        visible: entry.lifted
        x: 2
        y: box.y
        width: 220
        height: 38
        radius: 2
        color: Theme.primary
        Drag.active: area.drag.active
        Drag.keys: ["menu-entry"]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -6
            anchors.leftMargin: -3
            anchors.rightMargin: -3
            radius: 5
            color: Qt.rgba(0, 0, 0, 0.35)
        }
        Text {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 16
            elide: Text.ElideRight
            text: entry.caption
            color: "white"
            font.pixelSize: 14
        }
    }
}
