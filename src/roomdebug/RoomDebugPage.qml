import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.RoomDebug

// The room debug screen: a card for every room the server's debug console reports, under the
// side screens' header with the way back and a menu with "Clear room data".
Page {
    id: page
    required property RoomDebugState roomDebug
    // The back arrow: the navigation closes the screen.
    signal backRequested()

    background: ScreenBackground {}

    header: ScreenHeader {
        backName: "roomDebugBackButton"
        titleName: "roomDebugTitle"
        glyph: page.roomDebug.titleGlyph
        title: Texts.text("Room Debug", Texts.revision)
        onBackClicked: page.backRequested()

        IconButton {
            id: menuButton
            objectName: "roomDebugMenuButton"
            text: Glyphs.more
            font.pixelSize: Theme.glyphHeader
            hint: Texts.text("Clear room data", Texts.revision)
            onClicked: menu.open()

            Menu {
                id: menu
                objectName: "roomDebugMenu"
                y: menuButton.height
                background: Rectangle {
                    implicitWidth: Theme.roomDebugMenuWidth
                    color: Theme.primaryDark
                }

                MenuItem {
                    objectName: "clearRoomDataEntry"
                    height: Theme.menuItemHeight
                    enabled: page.roomDebug.canClear
                    onTriggered: page.roomDebug.clearRoomData()
                    contentItem: Row {
                        spacing: Theme.spacingM
                        opacity: page.roomDebug.canClear ? 1 : 0.4
                        ClearAllSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.glyphHeader
                            height: Theme.glyphHeader
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Texts.text("Clear room data", Texts.revision)
                            color: Theme.text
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
        anchors.margins: Theme.roomListMargin
        clip: true
        spacing: Theme.spacingXs
        roomDebug: page.roomDebug
        model: page.roomDebug.rooms
        delegate: RoomCard {}
    }
}
