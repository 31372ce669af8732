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

    height: expanded ? expandedHeight
                     : Theme.spacingS + footerBlock.height + pathLine.height + Theme.spacingS
    Behavior on height { NumberAnimation { duration: Theme.playerResizeMs } }
    color: Theme.surface
    radius: Theme.bottomPanelRadius

    Column {
        anchors.fill: parent
        anchors.topMargin: Theme.spacingS

        // Playlist header, shown while the player is expanded.
        Item {
            id: playlistHeader
            objectName: "playlistHeader"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Theme.contentMaxWidth)
            height: panel.expanded ? Theme.playlistHeaderHeight : 0
            visible: panel.expanded
            Item {
                visible: panel.header.glyphText !== ""
                anchors.left: parent.left
                anchors.leftMargin: Theme.spacingM
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.playlistGlyphBox
                height: Theme.playlistGlyphBox
                Text {
                    anchors.centerIn: parent
                    font.family: Glyphs.fontFamily
                    font.pixelSize: Theme.glyphPlaylist * panel.header.glyphScale
                    text: panel.header.glyphText
                    color: Theme.text
                }
                Text {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: Theme.playlistPositionOffsetX
                    anchors.verticalCenterOffset: Theme.playlistPositionOffsetY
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
                id: playlistButton
                objectName: "playlistButton"
                visible: panel.header.buttonVisible
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacingM
                anchors.verticalCenter: parent.verticalCenter
                text: panel.header.buttonCaption
                palette.button: Theme.primaryDark
                palette.buttonText: Theme.text
                Accessible.name: text
                Keys.onPressed: event => {
                    if (KeyGestures.of(event.key, event.modifiers) === KeyGestures.Tap) {
                        event.accepted = true
                        playlistButton.clicked()
                    }
                }
                onClicked: panel.header.buttonTap()
            }
        }

        // Playlist area, shown while the player is expanded.
        Item {
            objectName: "playlistArea"
            width: parent.width
            height: panel.expanded
                    ? panel.height - footerBlock.height - playlistHeader.height - Theme.spacingS : 0
            opacity: panel.expanded ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Theme.playerResizeMs } }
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
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.margins: Theme.spacingS
                width: Math.min(parent.width - 2 * Theme.spacingS, Theme.contentMaxWidth)
                clip: true
                playlistHeader: panel.header
                // The first card starts below the artwork.
                topMargin: panel.header.firstCardMargin(panel.expandedHeight, height)
                model: panel.header.items
                delegate: PlaylistCard {}
            }
        }

        // In a wide window the controls keep their width, centred.
        Column {
            id: footerBlock
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Theme.contentMaxWidth)

            // Position row.
            Row {
                objectName: "positionRow"
                visible: panel.footer.positionRowVisible
                width: parent.width
                height: visible ? Theme.positionRowHeight : 0
                spacing: Theme.spacingS
                leftPadding: Theme.spacingM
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
                    width: parent.width - Theme.positionTextsWidth
                    height: Theme.positionRowHeight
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
                height: Theme.transportRowHeight
                Repeater {
                    model: panel.footer.controls
                    delegate: IconButton {
                        id: control
                        required property TransportControl modelData
                        objectName: "control" + modelData.control
                        width: parent ? parent.width / 5 : 0
                        height: Theme.transportRowHeight
                        enabled: modelData.enabled
                        opacity: enabled ? 1 : 0.3
                        font.family: Glyphs.fontFamily
                        font.pixelSize: Theme.glyphHeader
                        text: modelData.usesIconFont ? modelData.glyph : ""
                        hint: modelData.tooltip
                        PlainSymbol {
                            visible: !control.modelData.usesIconFont
                            anchors.centerIn: parent
                            width: Theme.glyphBar
                            height: Theme.glyphBar
                            symbol: control.modelData.glyph
                        }
                        background: Rectangle {
                            radius: height / 2
                            color: control.modelData.highlighted ? Theme.buttonPressed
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
        anchors.margins: Theme.spacingXs
        height: panel.expanded ? 0 : Theme.pathLineHeight
        visible: !panel.expanded
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: panel.titleBar.pathLine
        color: Theme.text
        font: Theme.bold
    }
}
