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
    height: Theme.menuEntryHeight
    z: lifted ? 10 : 0

    Rectangle {
        id: box
        x: Theme.spacingS
        y: Theme.spacingXxs
        width: entry.width - Theme.menuEntryInsets
        height: Theme.menuEntryBoxHeight
        radius: Theme.radiusM
        color: entry.checked === 2 && !entry.lifted ? Theme.primaryDark : "transparent"
        Accessible.role: Accessible.MenuItem
        Accessible.name: entry.accessibleName
        Accessible.onPressAction: entry.menu.select(entry.index)

        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusM
            color: area.pressed ? Theme.entryPressed : "transparent"
            border.color: Theme.foreground
            border.width: entry.keyControl === "entry" ? Theme.hairline : 0
        }
        MouseArea {
            id: area
            objectName: "entryArea"
            anchors.fill: parent
            property bool lifting: false
            pressAndHoldInterval: entry.menu ? entry.menu.longPressMs : Theme.longPressMs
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
            x: Theme.spacingS
            width: entry.menu ? entry.menu.labelWidth : 0
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: entry.caption
            color: Theme.text
            opacity: entry.active ? 1 : Theme.inactiveOpacity
            font.pixelSize: Theme.fontEntry
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            RowButton {
                objectName: "menuUpdateButton"
                visible: entry.updateShown
                height: Theme.menuEntryBoxHeight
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
                width: Theme.directRoomButtonWidth
                height: Theme.menuEntryBoxHeight
                glyph: entry.menu ? entry.menu.directRoomGlyph : ""
                glyphSize: Theme.glyphDirectRoom
                name: entry.directName
                keyFocused: entry.keyControl === "direct"
                onActivated: entry.menu.tapDirectRoom(entry.index)
            }
            SymbolButton {
                objectName: "menuPowerButton"
                visible: entry.powerShown
                width: Theme.menuPowerButtonWidth
                height: Theme.menuEntryBoxHeight
                symbol: entry.powerSquare ? "powerSquare" : "power"
                glyphSize: entry.powerSize
                color: entry.powerBright ? Theme.foreground : Theme.powerDim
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
        x: Theme.spacingXxs
        y: box.y
        width: Theme.menuDragCopyWidth
        height: Theme.menuEntryBoxHeight
        radius: Theme.radiusXs
        color: Theme.primary
        Drag.active: area.drag.active
        Drag.keys: ["menu-entry"]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: Theme.menuShadowOffset
            anchors.bottomMargin: -Theme.menuShadowSpread - Theme.menuShadowOffset
            anchors.leftMargin: -Theme.menuShadowSpread
            anchors.rightMargin: -Theme.menuShadowSpread
            radius: Theme.radiusXs + Theme.menuShadowSpread
            color: Theme.dragShadow
        }
        Text {
            x: Theme.spacingS
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * Theme.spacingS
            elide: Text.ElideRight
            text: entry.caption
            color: Theme.text
            font.pixelSize: Theme.fontEntry
        }
    }
}
