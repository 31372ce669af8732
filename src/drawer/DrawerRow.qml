import QtQuick
import Choralink.Ui
import Choralink.Drawer

// One row of the drawer: the logo, the warning that all users are offline, or a row of a block
// (a section's header and entries, the settings row). Every decision is a role; the row lays it
// out and forwards taps, the long press that lifts an entry, and drops on it.
Item {
    id: row
    required property int index
    required property int kind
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
    readonly property bool inBlock: kind === DrawerRowModel.SectionHeader
                                    || kind === DrawerRowModel.Entry
                                    || kind === DrawerRowModel.Settings
    readonly property bool lifted: drawer !== null && drawer.draggedRow === index
    readonly property bool keyFocus: list !== null && list.activeFocus && ListView.isCurrentItem
    readonly property string keyControl: keyFocus && list ? list.keyControl : ""

    objectName: rowName
    width: list ? list.width : 0
    height: kind === DrawerRowModel.Logo ? 118
          : kind === DrawerRowModel.UsersOffline ? 48
          : 46 + (blockFirst ? 12 : 0) + (blockLast ? 12 : 0)
    z: lifted ? 10 : 0

    Loader {
        active: row.kind === DrawerRowModel.Logo
        anchors.fill: parent
        sourceComponent: Item {
            ChoralinkLogo {
                objectName: "drawerLogoBalls"
                x: 36
                y: 16
                width: 54
                height: 54
            }
            Image {
                x: 32
                y: 76
                height: 16
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/TavikLumenoLogoNew.png"
                asynchronous: true
            }
        }
    }
    // The name and version under the brand picture (plain texts, outside the loaded part, so
    // that they can read the row).
    Row {
        visible: row.kind === DrawerRowModel.Logo
        x: 34
        y: 96
        Text { text: row.drawer ? row.drawer.nameText : ""; color: "white"; font.pixelSize: 8 }
        Text { text: row.drawer ? row.drawer.versionText : ""; color: "white"; font.pixelSize: 8 }
    }

    Row {
        visible: row.kind === DrawerRowModel.UsersOffline
        leftPadding: 8
        topPadding: 8
        Accessible.role: Accessible.StaticText
        Accessible.name: row.accessibleName
        Accessible.ignored: !visible
        Text {
            width: 32
            height: 32
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: row.glyph
            color: "#ff5252"
            font.pixelSize: 22
        }
        Text {
            height: 32
            verticalAlignment: Text.AlignVCenter
            text: row.caption
            color: "white"
            font.pixelSize: 14
            font.bold: true
        }
    }

    Rectangle {
        id: block
        visible: row.inBlock
        x: 12
        y: row.blockFirst ? 12 : 0
        width: row.width - 24
        height: 46
        radius: row.blockFirst || row.blockLast ? 8 : 0
        color: row.lighter ? "#333333" : "#232323"
        Accessible.role: Accessible.Button
        Accessible.name: row.accessibleName
        Accessible.ignored: !row.inBlock || !row.tapEnabled
        Accessible.onPressAction: row.drawer.tap(row.index)

        // Square corners where the block goes on: above an entry, below an open header.
        Rectangle {
            visible: row.blockFirst && !row.blockLast
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 8
            color: block.color
        }
        Rectangle {
            visible: row.blockLast && !row.blockFirst
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 8
            color: block.color
        }
        // A dragged entry that this row would take is held over it.
        Rectangle {
            objectName: "dropMark"
            anchors.fill: parent
            radius: 10
            visible: row.checked === 2 && !row.lifted
            color: Theme.primaryDark
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: tapArea.pressed && row.tapEnabled ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
            border.color: "white"
            border.width: row.keyControl === "row" ? 1 : 0
        }

        MouseArea {
            id: tapArea
            objectName: "rowArea"
            anchors.fill: parent
            property bool lifting: false
            pressAndHoldInterval: row.drawer ? row.drawer.longPressMs : 500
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
            anchors.rightMargin: 8
            readonly property real trailing: (row.alarm ? 16 : 0) + (row.updateShown ? 34 : 0)
                                             + (row.directRoom ? 35 : 0)
                                             + (row.spinner || row.more ? 34 : 0)
                                             + (row.expandable ? 34 : 0)
                                             + (row.glyph !== "" ? 48 : 0)

            Item {
                visible: row.glyph !== ""
                width: 48
                height: parent.height
                Text {
                    anchors.centerIn: parent
                    font.family: Glyphs.fontFamily
                    font.pixelSize: row.glyphSize
                    text: row.glyph
                    color: "white"
                }
            }
            Column {
                width: Math.max(0, content.width - content.trailing)
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.caption
                    color: "white"
                    font.pixelSize: 14
                    bottomPadding: row.hasSubtitle ? 1 : 0
                }
                Text {
                    objectName: "subtitle"
                    visible: row.hasSubtitle
                    width: parent.width
                    elide: Text.ElideRight
                    text: row.subtitle
                    color: "white"
                    font.pixelSize: 10
                }
            }
            Text {
                objectName: "alarmMark"
                visible: row.alarm
                width: 16
                anchors.verticalCenter: parent.verticalCenter
                font.family: Glyphs.fontFamily
                font.pixelSize: 16
                text: Glyphs.alarm
                color: "white"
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
                width: 35
                glyph: row.drawer ? row.drawer.directRoomGlyph : ""
                glyphSize: 24
                name: row.directName
                keyFocused: row.keyControl === "direct"
                onActivated: row.drawer.pressDirectRoom(row.index)
            }
            Item {
                visible: row.spinner
                width: 34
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
        x: 12
        y: block.y
        width: 248
        height: 46
        radius: 10
        color: "#3a3a3a"
        Drag.active: tapArea.drag.active
        Drag.keys: ["drawer-entry"]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 18
            width: parent.width - 36
            elide: Text.ElideRight
            text: row.caption
            color: "white"
            font.pixelSize: 14
        }
    }
}
