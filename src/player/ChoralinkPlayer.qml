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

    implicitHeight: Theme.playerBarHeight

    // The menu stands above the bar, so that no entry lies where the press that opened it
    // was: a second press on the power button must not switch the whole system off.
    function openPowerOffMenu() {
        bar.player.openPowerOffMenu()
        powerOffMenu.choice = ChoralinkPlayerState.NoChoice
        const top = bar.mapToItem(powerOffMenu.parent, 0, 0).y
        powerOffMenu.y = top - powerOffMenu.height - Theme.powerOffMenuGap
        powerOffMenu.open()
    }

    // Back (Escape, the system Back key) closes the menu without a choice.
    Connections {
        target: bar.player
        function onPowerOffMenuDismissed() {
            powerOffMenu.close()
        }
    }

    Rectangle {
        id: strip
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingM
        anchors.rightMargin: Theme.spacingM
        radius: Theme.playerStripRadius
        color: drop.containsDrag ? Theme.primaryDark : Theme.playerStrip

        IconButton {
            id: power
            objectName: "powerButton"
            x: Theme.spacingXxs
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.playerButtonSize
            height: Theme.playerButtonSize
            padding: 0
            hint: bar.player.powerName
            background: Rectangle {
                radius: Theme.playerButtonSize / 2
                color: power.pressed ? Theme.surfaceActive : Theme.surface
            }
            contentItem: Item {
                Rectangle {
                    // The glow of a playing room.
                    anchors.centerIn: parent
                    width: Theme.powerGlowSize
                    height: Theme.powerGlowSize
                    radius: width / 2
                    visible: bar.player.powerGlow
                    color: "transparent"
                    border.width: Theme.thickLine
                    border.color: Theme.powerGlow
                }
                PlainSymbol {
                    anchors.centerIn: parent
                    width: Theme.glyphLarge
                    height: Theme.glyphLarge
                    symbol: bar.player.powerSquare ? "powerSquare" : "power"
                    color: bar.player.powerLit ? Theme.primaryLight : Theme.powerUnlit
                }
            }
            onPressed: bar.player.powerPressed()
            onClicked: bar.player.powerTap()
            onPressAndHold: {
                if (bar.player.powerHeld())
                    bar.openPowerOffMenu()
            }
            // A screen reader's way to the menu: the press is the power tap, so the menu hangs
            // on the button's other action (this Qt offers no "show menu" action to QML).
            Accessible.onToggleAction: bar.openPowerOffMenu()
            // The keyboard's way to the menu: the context-menu key or Shift+F10.
            Keys.onPressed: event => {
                if (KeyGestures.of(event.key, event.modifiers) === KeyGestures.Menu) {
                    event.accepted = true
                    bar.openPowerOffMenu()
                }
            }
        }

        ItemDelegate {
            id: nowPlaying
            objectName: "playerPanelArea"
            anchors.left: power.right
            anchors.right: favorites.left
            anchors.leftMargin: Theme.spacingXs
            anchors.rightMargin: Theme.spacingXs
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.playerButtonSize
            padding: 0
            // Tab reaches it as any button; Enter taps it.
            focusPolicy: Qt.StrongFocus
            Accessible.name: bar.player.line1
            Keys.onPressed: event => {
                if (KeyGestures.of(event.key, event.modifiers) === KeyGestures.Tap) {
                    event.accepted = true
                    nowPlaying.clicked()
                }
            }
            background: Rectangle {
                radius: Theme.radiusS
                color: nowPlaying.pressed ? Theme.barPressed : "transparent"
            }
            contentItem: Item {
                Column {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacingS
                    anchors.rightMargin: Theme.spacingS
                    anchors.topMargin: Theme.spacingXs
                    anchors.bottomMargin: Theme.spacingXs
                    visible: bar.player.expanded
                    Label {
                        width: parent.width
                        height: Theme.nowPlayingTitleHeight
                        text: bar.player.line1
                        font: Theme.largeBold
                        color: Theme.text
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                    }
                    Marquee {
                        objectName: "nowPlayingLine"
                        width: parent.width
                        height: Theme.nowPlayingLineHeight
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
            width: Theme.playerButtonSize
            height: Theme.playerButtonSize
            padding: 0
            hint: Texts.text("My Favorites", Texts.revision)
            background: Rectangle {
                radius: Theme.playerButtonSize / 2
                color: favorites.pressed ? Theme.primaryLight : Theme.primary
            }
            contentItem: Text {
                text: bar.player.favoritesGlyph
                font.family: Glyphs.fontFamily
                font.pixelSize: Theme.glyphLarge
                color: Theme.foreground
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

    // White entries on the brand blue, the one under the keyboard or the finger darker.
    component PowerOffEntry: MenuItem {
        id: entry
        height: Theme.menuItemHeight
        contentItem: Label {
            text: entry.text
            color: Theme.text
            font: Theme.entry
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: Theme.radiusM
            color: entry.down || entry.highlighted ? Theme.primaryDark : "transparent"
        }
    }

    Menu {
        id: powerOffMenu
        objectName: "powerOffMenu"
        property int choice: ChoralinkPlayerState.NoChoice
        parent: Overlay.overlay
        // A tap beside the menu closes it and does nothing else.
        modal: true
        dim: false
        width: parent ? parent.width : 0
        height: 2 * Theme.menuItemHeight + topPadding + bottomPadding
        background: Rectangle {
            implicitHeight: 2 * Theme.menuItemHeight
            radius: Theme.radiusM
            color: Theme.primary
        }
        PowerOffEntry {
            objectName: "userOffEntry"
            text: bar.player.userOffText
            onTriggered: powerOffMenu.choice = ChoralinkPlayerState.UserOff
        }
        PowerOffEntry {
            objectName: "systemOffEntry"
            text: bar.player.systemOffText
            onTriggered: powerOffMenu.choice = ChoralinkPlayerState.SystemOff
        }
        onClosed: bar.player.closePowerOffMenu(choice)
    }
}
