import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Player

// The player bar: power button (tap: on or standby; long press: the power-off menu), the
// now-playing area (expanded: the title and a second line that scrolls when it does not fit;
// collapsed: the artwork), and the favourites button. A dragged list entry dropped on the bar
// is played.
Item {
    id: bar
    required property ChoralinkPlayerState player
    // The main screen's favourites toggle.
    signal favoriteTapped()
    // A dragged list entry is held over the bar, or dropped on it.
    signal entryEntered()
    signal entryDropped()

    implicitHeight: 48

    Rectangle {
        id: strip
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        radius: 32
        color: drop.containsDrag ? Theme.primaryDark : "#212121"

        IconButton {
            id: power
            objectName: "powerButton"
            x: 2
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            padding: 0
            hint: bar.player.powerName
            background: Rectangle {
                radius: 22
                color: power.pressed ? "#303030" : "black"
            }
            contentItem: Item {
                Rectangle {
                    // The glow of a playing room.
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    radius: 17
                    visible: bar.player.powerGlow
                    color: "transparent"
                    border.width: 3
                    border.color: Qt.rgba(Theme.primaryLight.r, Theme.primaryLight.g,
                                          Theme.primaryLight.b, 0.45)
                }
                PlainSymbol {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    symbol: bar.player.powerSquare ? "powerSquare" : "power"
                    color: bar.player.powerLit ? Theme.primaryLight : Qt.rgba(1, 1, 1, 0.45)
                }
            }
            onClicked: bar.player.powerTap()
            onPressAndHold: {
                bar.player.openPowerOffMenu()
                powerOffMenu.choice = ChoralinkPlayerState.NoChoice
                powerOffMenu.open()
            }
        }

        ItemDelegate {
            id: nowPlaying
            objectName: "playerPanelArea"
            anchors.left: power.right
            anchors.right: favorites.left
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            height: 44
            padding: 0
            Accessible.name: bar.player.line1
            background: Rectangle {
                radius: 4
                color: nowPlaying.pressed ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
            }
            contentItem: Item {
                Column {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.topMargin: 4
                    anchors.bottomMargin: 4
                    visible: bar.player.expanded
                    Label {
                        width: parent.width
                        height: 20
                        text: bar.player.line1
                        font: Theme.largeBold
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                    }
                    Marquee {
                        objectName: "nowPlayingLine"
                        width: parent.width
                        height: 16
                        text: bar.player.line2
                        pixelsPerSecond: bar.player.marqueePixelsPerSecond
                        gap: bar.player.marqueeGap
                        rampMs: bar.player.marqueeRampMs
                        pauseMs: bar.player.marqueePauseMs
                    }
                }
                Image {
                    anchors.fill: parent
                    visible: !bar.player.expanded && bar.player.artworkUrl !== ""
                    source: bar.player.expanded ? "" : bar.player.artworkUrl
                    fillMode: Image.PreserveAspectCrop
                    // Decoded at the size shown, whatever the picture's own size.
                    sourceSize.width: width
                    sourceSize.height: height
                    asynchronous: true
                    clip: true
                }
            }
            onClicked: bar.player.nowPlayingTap()
        }

        IconButton {
            id: favorites
            objectName: "favoritesButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            padding: 0
            hint: Texts.text("My Favorites", Texts.revision)
            background: Rectangle {
                radius: 22
                color: favorites.pressed ? Theme.primaryLight : Theme.primary
            }
            contentItem: Text {
                text: bar.player.favoritesGlyph
                font.family: Glyphs.fontFamily
                font.pixelSize: 28
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: bar.favoriteTapped()
        }
    }

    DropArea {
        id: drop
        objectName: "playerDropArea"
        anchors.fill: parent
        onEntered: bar.entryEntered()
        onDropped: bar.entryDropped()
    }

    Menu {
        id: powerOffMenu
        objectName: "powerOffMenu"
        property int choice: ChoralinkPlayerState.NoChoice
        parent: Overlay.overlay
        // A tap beside the menu closes it and does nothing else.
        modal: true
        dim: false
        y: parent ? parent.height - 136 : 0
        width: parent ? parent.width : 0
        background: Rectangle {
            implicitHeight: 96
            radius: 8
            color: Theme.primary
        }
        MenuItem {
            objectName: "userOffEntry"
            height: 48
            text: bar.player.userOffText
            onTriggered: powerOffMenu.choice = ChoralinkPlayerState.UserOff
        }
        MenuItem {
            objectName: "systemOffEntry"
            height: 48
            text: bar.player.systemOffText
            onTriggered: powerOffMenu.choice = ChoralinkPlayerState.SystemOff
        }
        onClosed: bar.player.closePowerOffMenu(choice)
    }
}
