import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.RoomDebug

// The room debug screen: a card for every room the server's debug console reports, a back arrow
// and a menu with "Clear room data".
Page {
    id: page
    required property RoomDebugState roomDebug
    // The back arrow: the navigation closes the screen.
    signal backRequested()

    background: RoomDebugBackground {}

    header: Item {
        height: 50

        IconButton {
            id: backButton
            objectName: "roomDebugBackButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: Glyphs.fontFamily
            font.pixelSize: 24
            text: Glyphs.back
            hint: Texts.text("Back to Main", Texts.revision)
            onClicked: page.backRequested()
        }
        Label {
            id: titleGlyph
            anchors.left: backButton.right
            anchors.leftMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            text: page.roomDebug.titleGlyph
            font.family: Glyphs.fontFamily
            font.pixelSize: 24
            color: "white"
        }
        Label {
            objectName: "roomDebugTitle"
            anchors.left: titleGlyph.right
            anchors.leftMargin: 3 + 4
            anchors.right: menuButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.text("Room Debug", Texts.revision)
            elide: Text.ElideRight
            color: "white"
            font: Theme.bold
        }
        IconButton {
            id: menuButton
            objectName: "roomDebugMenuButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: Glyphs.more
            font.pixelSize: 24
            hint: Texts.text("Clear room data", Texts.revision)
            onClicked: menu.open()

            Menu {
                id: menu
                objectName: "roomDebugMenu"
                y: menuButton.height
                background: Rectangle {
                    implicitWidth: 220
                    color: Theme.primaryDark
                }

                MenuItem {
                    objectName: "clearRoomDataEntry"
                    height: 48
                    enabled: page.roomDebug.canClear
                    onTriggered: page.roomDebug.clearRoomData()
                    contentItem: Row {
                        spacing: 12
                        opacity: page.roomDebug.canClear ? 1 : 0.4
                        ClearAllSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 24
                            height: 24
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Texts.text("Clear room data", Texts.revision)
                            color: "white"
                            font: Theme.entry
                        }
                    }
                }
            }
        }
    }

    RoomCardList {
        objectName: "roomCardList"
        anchors.fill: parent
        anchors.margins: 5
        clip: true
        spacing: 4
        roomDebug: page.roomDebug
        model: page.roomDebug.rooms
        delegate: RoomCard {}
    }
}
