import QtQuick
import Choralink.Ui
import Choralink.Drawer

// A row of a block of the drawer: a section's header or one of its entries, or the settings
// row. Every decision is a role; the row lays it out and forwards taps, the long press that
// lifts an entry, and drops on it.
Item {
    id: row
    required property int index
    required property string caption
    required property string subtitle
    required property bool hasSubtitle
    required property string glyph
    required property int glyphSize
    required property bool alarm
    required property bool updateShown
    required property bool updateEnabled
    required property string updateGlyph
    required property bool directRoom
    required property bool spinner
    required property bool more
    required property bool expandable
    required property bool arrowUp
    required property bool tapEnabled
    required property int leftInset
    required property bool blockFirst
    required property bool blockLast
    required property bool lighter
    required property bool draggable
    required property bool dropTarget
    required property int checked
    required property string rowName
    required property string accessibleName
    required property string moreName
    required property string updateName
    required property string directName
    required property string spinnerName
    readonly property DrawerList list: ListView.view as DrawerList
    readonly property ChoralinkDrawerState drawer: list ? list.drawer : null
    readonly property bool lifted: drawer !== null && drawer.draggedRow === index
    readonly property bool keyFocus: list !== null && list.activeFocus && ListView.isCurrentItem
    readonly property string keyControl: keyFocus && list ? list.keyControl : ""

    objectName: rowName
    width: list ? list.width : 0
    height: Theme.drawerRowHeight + (blockFirst ? Theme.drawerBlockMargin : 0)
            + (blockLast ? Theme.drawerBlockMargin : 0)
    z: lifted ? 10 : 0

    Rectangle {
        id: block
        x: Theme.drawerBlockMargin
        y: row.blockFirst ? Theme.drawerBlockMargin : 0
        width: row.width - 2 * Theme.drawerBlockMargin
        height: Theme.drawerRowHeight
        radius: row.blockFirst || row.blockLast ? Theme.drawerBlockRadius : 0
        color: row.lighter ? Theme.drawerBlockLight : Theme.drawerBlock
        Accessible.role: Accessible.Button
        Accessible.name: row.accessibleName
        Accessible.ignored: !row.tapEnabled
        Accessible.onPressAction: row.drawer.tap(row.index)

        // Square corners where the block goes on: above an entry, below an open header.
        Rectangle {
            visible: row.blockFirst && !row.blockLast
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.drawerBlockRadius
            color: block.color
        }
        Rectangle {
            visible: row.blockLast && !row.blockFirst
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: Theme.drawerBlockRadius
            color: block.color
        }
        // A dragged entry that this row would take is held over it.
        Rectangle {
            objectName: "dropMark"
            anchors.fill: parent
            radius: Theme.radiusL
            visible: row.checked === 2 && !row.lifted
            color: Theme.primaryDark
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.drawerBlockRadius
            color: tapArea.pressed && row.tapEnabled ? Theme.rowPressed : "transparent"
            border.color: Theme.foreground
            border.width: row.keyControl === "row" ? Theme.hairline : 0
        }

        MouseArea {
            id: tapArea
            objectName: "rowArea"
            anchors.fill: parent
            property bool lifting: false
            pressAndHoldInterval: row.drawer ? row.drawer.longPressMs : Theme.longPressMs
            drag.target: lifting ? copy : undefined
            drag.axis: Drag.YAxis
            onClicked: if (!lifting && row.tapEnabled) row.drawer.tap(row.index)
            onPressAndHold: {
                if (row.draggable) {
                    lifting = true
                    row.drawer.dragStarted(row.index)
                }
            }
            onReleased: if (lifting) finishDrag(true)
            onCanceled: if (lifting) finishDrag(false)
            function finishDrag(drop: bool) {
                if (drop)
                    copy.Drag.drop()
                lifting = false
                row.drawer.dragEnded()
                copy.y = block.y
            }
        }

        DropArea {
            anchors.fill: parent
            enabled: row.dropTarget
            keys: ["drawer-entry"]
            onEntered: (drag) => {
                if (!row.drawer.dragEntered(row.index))
                    drag.accepted = false
            }
            onExited: row.drawer.dragLeft(row.index)
            onDropped: row.drawer.dropped(row.index)
        }

        Row {
            id: content
            anchors.fill: parent
            anchors.leftMargin: row.leftInset
            anchors.rightMargin: Theme.spacingS
            readonly property real trailing: (row.alarm ? Theme.drawerAlarmWidth : 0)
                                             + (row.updateShown ? Theme.rowButtonWidth : 0)
                                             + (row.directRoom ? Theme.directRoomButtonWidth : 0)
                                             + (row.spinner || row.more ? Theme.rowButtonWidth : 0)
                                             + (row.expandable ? Theme.rowButtonWidth : 0)
                                             + (row.glyph !== "" ? Theme.drawerGlyphWidth : 0)

            Item {
                visible: row.glyph !== ""
                width: Theme.drawerGlyphWidth
                height: parent.height
                Text {
                    anchors.centerIn: parent
                    font.family: Glyphs.fontFamily
                    font.pixelSize: row.glyphSize
                    text: row.glyph
                    color: Theme.foreground
                }
            }
            Column {
                width: Math.max(0, content.width - content.trailing)
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.caption
                    color: Theme.text
                    font.pixelSize: Theme.fontEntry
                    bottomPadding: row.hasSubtitle ? Theme.hairline : 0
                }
                Text {
                    objectName: "subtitle"
                    visible: row.hasSubtitle
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.subtitle
                    color: Theme.text
                    font.pixelSize: Theme.fontCaption
                }
            }
            Text {
                objectName: "alarmMark"
                visible: row.alarm
                width: Theme.drawerAlarmWidth
                anchors.verticalCenter: parent.verticalCenter
                font.family: Glyphs.fontFamily
                font.pixelSize: Theme.glyphAlarm
                text: Glyphs.alarm
                color: Theme.foreground
            }
            RowButton {
                objectName: "updateButton"
                visible: row.updateShown
                glyph: row.updateGlyph
                active: row.updateEnabled
                name: row.updateName
                tip: row.updateName
                keyFocused: row.keyControl === "update"
                onActivated: row.drawer.pressUpdate(row.index)
            }
            RowButton {
                objectName: "directRoomButton"
                visible: row.directRoom
                width: Theme.directRoomButtonWidth
                glyph: row.drawer ? row.drawer.directRoomGlyph : ""
                glyphSize: Theme.glyphDirectRoom
                name: row.directName
                keyFocused: row.keyControl === "direct"
                onActivated: row.drawer.pressDirectRoom(row.index)
            }
            Item {
                visible: row.spinner
                width: Theme.rowButtonWidth
                height: parent.height
                Accessible.role: Accessible.Indicator
                Accessible.name: row.spinnerName
                // Made only while the room reboots: most rows never turn one.
                Loader {
                    anchors.centerIn: parent
                    active: row.spinner
                    sourceComponent: Spinner {
                        objectName: "rebootSpinner"
                    }
                }
            }
            RowButton {
                objectName: "moreButton"
                visible: row.more
                glyph: Glyphs.more
                iconFont: false
                name: row.moreName
                keyFocused: row.keyControl === "more"
                onActivated: row.drawer.pressMore(row.index)
            }
            SymbolButton {
                objectName: "arrowButton"
                visible: row.expandable
                symbol: row.arrowUp ? "chevronUp" : "chevronDown"
                name: row.accessibleName
                onActivated: row.drawer.toggle(row.index)
            }
        }
    }

    // What the finger carries while an entry is dragged: a copy of the row in a dark box.
    Rectangle {
        id: copy
        objectName: "dragCopy"
        visible: row.lifted
        x: Theme.drawerBlockMargin
        y: block.y
        width: Theme.drawerDragCopyWidth
        height: Theme.drawerRowHeight
        radius: Theme.radiusL
        color: Theme.dragCopy
        Drag.active: tapArea.drag.active
        Drag.keys: ["drawer-entry"]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.drawerDragCopyInset
            width: parent.width - 2 * Theme.drawerDragCopyInset
            elide: Text.ElideRight
            text: row.caption
            color: Theme.text
            font.pixelSize: Theme.fontEntry
        }
    }
}
