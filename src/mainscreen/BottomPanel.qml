import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Browser
import Choralink.MainScreen
import Choralink.Player

// The bottom panel, black with rounded top corners: collapsed it holds the transport controls,
// the player panel and the path line; expanded (the player view) also the playlist header and
// the playlist over the artwork, with the position row. The transport and volume keys of the
// keyboard work wherever the main screen has them.
Rectangle {
    id: panel
    objectName: "bottomPanel"
    required property MainWidgetState main
    required property PlayerFooterState footer
    required property PlaylistHeaderState header
    required property TitleBarState titleBar
    required property ChoralinkBrowserState browser
    required property real expandedHeight
    readonly property ChoralinkAppModel model: main.model
    readonly property bool expanded: main.playerBar.expanded
    // The keys of the player and the volume act while the main screen is shown (not under a
    // side screen such as the settings, where Space toggles a switch) and no drawer, menu or
    // dialog has them.
    readonly property bool keysFree: visible && !main.drawer.open && !main.menus.shown
                                     && !main.dialogLayer.shown

    height: expanded ? expandedHeight : 8 + footerBlock.height + pathLine.height + 8
    Behavior on height { NumberAnimation { duration: 150 } }
    color: "black"
    radius: 16

    Column {
        anchors.fill: parent
        anchors.topMargin: 8

        // Playlist header, shown while the player is expanded.
        Item {
            id: playlistHeader
            objectName: "playlistHeader"
            width: parent.width
            height: panel.expanded ? 56 : 0
            visible: panel.expanded
            Item {
                visible: panel.header.glyphText !== ""
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                Text {
                    anchors.centerIn: parent
                    font.family: Glyphs.fontFamily
                    font.pixelSize: 32 * panel.header.glyphScale
                    text: panel.header.glyphText
                    color: Theme.text
                }
                Text {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: 10
                    anchors.verticalCenterOffset: 6
                    text: panel.header.positionText
                    color: Theme.text
                    font: Theme.small
                }
            }
            Text {
                anchors.centerIn: parent
                text: panel.header.typeText
                color: Theme.text
                font: Theme.bold
            }
            Button {
                objectName: "playlistButton"
                visible: panel.header.buttonVisible
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: panel.header.buttonCaption
                Accessible.name: text
                onClicked: panel.header.buttonTap()
            }
        }

        // Playlist area, shown while the player is expanded.
        Item {
            objectName: "playlistArea"
            width: parent.width
            height: panel.expanded
                    ? panel.height - footerBlock.height - playlistHeader.height - 8 : 0
            opacity: panel.expanded ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            clip: true
            Image {
                anchors.fill: parent
                source: panel.model.artworkUrl
                fillMode: Image.PreserveAspectCrop
                // Decoded at the size of the opened panel, once, not at every step of its
                // opening, and never at the picture's own size.
                sourceSize.width: width
                sourceSize.height: panel.expandedHeight
                opacity: 0.9
                asynchronous: true
            }
            PlaylistView {
                objectName: "playlist"
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                playlistHeader: panel.header
                // The first card starts below the artwork.
                topMargin: panel.header.firstCardMargin(panel.expandedHeight, height)
                model: panel.header.items
                delegate: PlaylistCard {}
            }
        }

        Column {
            id: footerBlock
            width: parent.width

            // Position row.
            Row {
                objectName: "positionRow"
                visible: panel.footer.positionRowVisible
                width: parent.width
                height: visible ? 32 : 0
                spacing: 8
                leftPadding: 12
                Label {
                    objectName: "positionText"
                    text: positionSlider.pressed
                          ? panel.footer.durationTextOf(positionSlider.value)
                          : panel.footer.positionText
                    color: Theme.text
                    font: Theme.small
                    anchors.verticalCenter: parent.verticalCenter
                }
                ChoralinkSlider {
                    id: positionSlider
                    objectName: "positionSlider"
                    width: parent.width - 120
                    height: 32
                    from: 0
                    to: Math.max(panel.footer.duration, 1)
                    enabled: panel.footer.seekable
                    Accessible.name: Texts.text("Position", Texts.revision)
                    // Under the finger the knob and the time show the dragged position; one
                    // seek goes when the finger lets go.
                    Binding on value {
                        when: !positionSlider.pressed
                        value: panel.footer.position
                    }
                    onPressedChanged: if (!pressed) panel.footer.seek(value)
                }
                Label {
                    text: panel.footer.durationText
                    color: Theme.text
                    font: Theme.small
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            // Transport controls.
            Row {
                objectName: "transportControls"
                width: parent.width
                height: 48
                Repeater {
                    model: panel.footer.controls
                    delegate: IconButton {
                        id: control
                        required property TransportControl modelData
                        objectName: "control" + modelData.control
                        width: parent ? parent.width / 5 : 0
                        height: 48
                        enabled: modelData.enabled
                        opacity: enabled ? 1 : 0.3
                        font.family: Glyphs.fontFamily
                        font.pixelSize: 24
                        text: modelData.usesIconFont ? modelData.glyph : ""
                        hint: modelData.tooltip
                        PlainSymbol {
                            visible: !control.modelData.usesIconFont
                            anchors.centerIn: parent
                            width: 22
                            height: 22
                            symbol: control.modelData.glyph
                        }
                        background: Rectangle {
                            radius: 24
                            color: control.modelData.highlighted ? Qt.rgba(1, 1, 1, 0.2)
                                                                 : "transparent"
                        }
                        onClicked: modelData.tap()
                    }
                }
            }

            ChoralinkMixer {
                objectName: "mixer"
                width: parent.width
                mixer: panel.main.mixer
            }
            ChoralinkPlayer {
                objectName: "playerBar"
                width: parent.width
                player: panel.main.playerBar
                onFavoriteTapped: panel.main.navigation.onFavoriteTap()
                onEntryEntered: player.entryEntered(panel.browser.draggedCaption())
                onEntryDropped: player.entryDropped(panel.browser.draggedAction(),
                                                    panel.browser.draggedCaption())
            }
        }
    }

    // The keyboard: play/pause, previous and next, the volume and the search.
    TableShortcut {
        objectName: "playPauseShortcut"
        action: ShortcutTable.PlayPause
        free: panel.keysFree
        onActivated: panel.footer.tap(PlayerFooterState.PlayPause)
    }
    TableShortcut {
        objectName: "previousShortcut"
        action: ShortcutTable.Previous
        free: panel.keysFree
        onActivated: panel.footer.tap(PlayerFooterState.Previous)
    }
    TableShortcut {
        objectName: "nextShortcut"
        action: ShortcutTable.Next
        free: panel.keysFree
        onActivated: panel.footer.tap(PlayerFooterState.Next)
    }
    TableShortcut {
        objectName: "volumeUpShortcut"
        action: ShortcutTable.VolumeUp
        free: panel.keysFree
        onActivated: panel.main.mixer.step(true)
    }
    TableShortcut {
        objectName: "volumeDownShortcut"
        action: ShortcutTable.VolumeDown
        free: panel.keysFree
        onActivated: panel.main.mixer.step(false)
    }
    TableShortcut {
        objectName: "muteShortcut"
        action: ShortcutTable.Mute
        free: panel.keysFree
        onActivated: panel.main.mixer.muteKey()
    }
    TableShortcut {
        objectName: "searchShortcut"
        action: ShortcutTable.Search
        free: panel.keysFree
        onActivated: panel.titleBar.searchTap()
    }

    Label {
        id: pathLine
        objectName: "pathLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        height: panel.expanded ? 0 : 20
        visible: !panel.expanded
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: panel.titleBar.pathLine
        color: Theme.text
        font: Theme.bold
    }
}
