import QtQuick
import Choralink.Ui
import Choralink.MainScreen
import Choralink.Browser
import QtQuick.Controls

// The main screen frame (a page, so that its controls take the theme's palette): title bar, browser with the list logo, bottom panel with playlist,
// player footer, mixer and player panel, and the path line.
Page {
    id: root
    required property var shell
    padding: 0
    background: null
    palette.window: Theme.background
    palette.windowText: Theme.text
    palette.base: Theme.background
    palette.text: Theme.text
    palette.button: Theme.primary
    palette.buttonText: Theme.text
    palette.highlight: Theme.primary
    palette.highlightedText: Theme.text
    palette.placeholderText: Theme.dimText
    readonly property var model: shell.model
    readonly property var main: shell.main
    readonly property var titleState: shell.titleBar
    readonly property var footerState: shell.playerFooter
    readonly property int textRevision: shell.textRevision
    readonly property int titleBarHeight: 50
    function t(key) { return shell.text(key, textRevision) }

    // Title bar.
    Rectangle {
        id: titleBar
        objectName: "titleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.titleBarHeight
        color: Theme.primary

        ToolButton {
            id: leading
            objectName: "leadingButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: root.titleState.searchShown ? "" : Theme.iconFont
            font.pixelSize: 22
            text: root.titleState.searchShown ? "\u2715"
                                         : Theme.glyph(root.titleState.atFavoritesTop ? root.titleState.drawerGlyph : 0xE802)
            onClicked: root.titleState.leadingTap()
        }

        Row {
            objectName: "userRoomRow"
            visible: root.titleState.userRowVisible && !root.titleState.searchShown
            anchors.left: leading.right
            anchors.right: searchButton.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Label { font.family: Theme.iconFont; font.pixelSize: 20; text: Theme.glyph(0xE81F); color: Theme.text
                    anchors.verticalCenter: parent.verticalCenter }
            Label {
                objectName: "userCaption"
                width: root.width / 3.6
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
                text: root.titleState.userCaption
                color: Theme.text
                font: Theme.bold
                MouseArea { anchors.fill: parent; onClicked: root.titleState.userTap() }
            }
            Label { font.family: Theme.iconFont; font.pixelSize: 20; text: Theme.glyph(root.titleState.roomGlyph)
                    color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            Label {
                objectName: "roomCaption"
                width: root.width / 3.6
                elide: Text.ElideRight
                anchors.verticalCenter: parent.verticalCenter
                text: root.titleState.roomCaption
                color: Theme.text
                font: Theme.bold
                MouseArea { anchors.fill: parent; onClicked: root.titleState.roomTap() }
            }
            Label { visible: root.titleState.roomHasAlarm; font.family: Theme.iconFont; font.pixelSize: 18
                    text: Theme.glyph(0xE801); color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
        }

        Label {
            visible: root.titleState.usersOffline && !root.titleState.searchShown
            anchors.centerIn: parent
            text: "\u26A0 " + root.t("All users offline")
            color: "#ff5252"
            font: Theme.bold
        }

        TextField {
            objectName: "searchField"
            visible: root.titleState.searchShown
            anchors.left: leading.right
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: root.t("Search music..")
            color: Theme.text
            text: root.model.searchTextController.text
            onTextEdited: root.model.searchTextController.text = text
            onAccepted: if (root.main.submitSearch) root.main.submitSearch(text)
        }

        ToolButton {
            id: searchButton
            objectName: "searchButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.titleState.searchButtonVisible
            width: visible ? implicitWidth : 0
            font.family: Theme.iconFont
            font.pixelSize: 22
            text: Theme.glyph(0xE816)
            ToolTip.text: root.t("Browser - Search")
            onClicked: root.titleState.searchTap()
        }
    }

    // Browser and the list logo over it.
    ChoralinkBrowser {
        id: browser
        objectName: "browser"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomPanel.top
        shell: root.shell
    }
    ChoralinkLogo {
        id: listLogo
        objectName: "listLogo"
        anchors.centerIn: browser
        width: 78
        height: 78
        opacity: root.model.busy ? 0.65 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    Connections {
        target: root.main
        function onListLogoAnimation(on) { listLogo.animate(on) }
    }

    // Bottom panel.
    Rectangle {
        id: bottomPanel
        objectName: "bottomPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.model.playerExpanded ? root.height - root.titleBarHeight : 120 + pathLine.height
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
                readonly property var header: root.shell.playlistHeader
                width: parent.width
                height: root.model.playerExpanded ? 56 : 0
                visible: root.model.playerExpanded
                Item {
                    visible: playlistHeader.header.glyph !== 0
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    Text {
                        anchors.centerIn: parent
                        font.family: Theme.iconFont
                        font.pixelSize: 32 * playlistHeader.header.glyphScale
                        text: playlistHeader.header.glyph !== 0 ? Theme.glyph(playlistHeader.header.glyph) : ""
                        color: Theme.text
                    }
                    Text {
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: 10
                        anchors.verticalCenterOffset: 6
                        text: playlistHeader.header.positionText
                        color: Theme.text
                        font: Theme.small
                    }
                }
                Text {
                    anchors.centerIn: parent
                    text: root.textRevision >= 0 ? playlistHeader.header.typeText : ""
                    color: Theme.text
                    font: Theme.bold
                }
                Button {
                    objectName: "playlistButton"
                    visible: playlistHeader.header.buttonVisible
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: playlistHeader.header.buttonCaption
                    onClicked: playlistHeader.header.buttonTap()
                }
            }

            // Playlist area, shown while the player is expanded.
            Item {
                objectName: "playlistArea"
                width: parent.width
                height: root.model.playerExpanded ? bottomPanel.height - footerBlock.height - playlistHeader.height - 8 : 0
                opacity: root.model.playerExpanded ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 150 } }
                clip: true
                Image {
                    anchors.fill: parent
                    source: root.model.artworkUrl
                    fillMode: Image.PreserveAspectCrop
                    opacity: 0.9
                    asynchronous: true
                }
                ListView {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 2
                    clip: true
                    // The first card starts below the artwork.
                    topMargin: Math.max(0, Math.min(root.height - root.titleBarHeight - 242, height - 3 * 42))
                    model: root.shell.playlistItems
                    delegate: Rectangle {
                        required property string caption
                        required property string info
                        required property string action
                        required property string icon
                        width: ListView.view.width
                        height: 40
                        radius: 4
                        color: "white"
                        opacity: icon.indexOf("white") >= 0 ? 1 : 0.8
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.left: parent.left
                            anchors.leftMargin: 8
                            Label { text: caption; font: Theme.bold; color: "black" }
                            Label { text: info; visible: info !== ""; font: Theme.small; color: "black" }
                        }
                        MouseArea { anchors.fill: parent; onClicked: root.main.onActionTap(action) }
                    }
                }
            }

            Column {
                id: footerBlock
                width: parent.width

                // Position row.
                Row {
                    objectName: "positionRow"
                    visible: root.footerState.positionRowVisible
                    width: parent.width
                    height: visible ? 32 : 0
                    spacing: 8
                    leftPadding: 12
                    Label { text: root.footerState.positionText; color: Theme.text; font: Theme.small
                            anchors.verticalCenter: parent.verticalCenter }
                    ChoralinkSlider {
                        width: parent.width - 120
                        from: 0
                        to: Math.max(root.footerState.duration, 1)
                        value: root.footerState.position
                        enabled: root.footerState.seekable
                        onMoved: root.footerState.seek(value)
                    }
                    Label { text: root.footerState.durationText; color: Theme.text; font: Theme.small
                            anchors.verticalCenter: parent.verticalCenter }
                }

                // Transport controls.
                Row {
                    objectName: "transportControls"
                    width: parent.width
                    height: 48
                    Repeater {
                        model: root.footerState.controlOrder
                        delegate: ToolButton {
                            id: control
                            required property int modelData
                            readonly property int rev: root.footerState.revision
                            readonly property bool iconFont: root.footerState.usesIconFont(modelData)
                            readonly property string glyph: rev >= 0 ? root.footerState.glyph(modelData) : ""
                            objectName: "control" + modelData
                            width: parent.width / 5
                            height: 48
                            enabled: rev >= 0 && root.footerState.isEnabled(modelData)
                            opacity: enabled ? 1 : 0.3
                            font.family: Theme.iconFont
                            font.pixelSize: 24
                            text: iconFont ? glyph : ""
                            ToolTip.text: root.footerState.tooltip(modelData)
                            TransportSymbol {
                                visible: !control.iconFont
                                anchors.centerIn: parent
                                width: 22
                                height: 22
                                symbol: control.glyph
                            }
                            background: Rectangle {
                                radius: 24
                                color: control.rev >= 0 && root.footerState.isHighlighted(control.modelData) ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
                            }
                            onClicked: root.footerState.tap(modelData)
                        }
                    }
                }

                // Mixer and player panel come here.
                Item {
                    objectName: "mixer"
                    width: parent.width
                    height: 0
                }
                Item {
                    objectName: "playerPanel"
                    width: parent.width
                    height: 36
                    ToolButton {
                        objectName: "favoritesButton"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: Theme.iconFont
                        font.pixelSize: 22
                        text: Theme.glyph(root.model.favoritesShown ? 0xE800 : 0xE820)
                        onClicked: root.shell.frame.onFavoriteTap()
                        background: Item {}
                        z: 1
                    }
                    Label {
                        anchors.centerIn: parent
                        width: parent.width - 96
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: root.footerState.line1 + (root.footerState.line2 !== "" ? " \u00B7 " + root.footerState.line2 : "")
                        color: Theme.dimText
                    }
                    MouseArea { anchors.fill: parent; onClicked: root.main.onPlayerTap() }
                }
            }
        }

        Label {
            id: pathLine
            objectName: "pathLine"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 4
            height: root.model.playerExpanded ? 0 : 20
            visible: !root.model.playerExpanded
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.titleState.pathLine
            color: Theme.text
            font: Theme.bold
        }
    }

    // The side drawer.
    Drawer {
        id: drawer
        objectName: "drawer"
        width: Math.min(root.width * 0.8, 360)
        height: root.height
        Overlay.modal: Rectangle { color: Qt.rgba(0x1B / 255, 0x6C / 255, 0x90 / 255, 0.5) }
        background: Rectangle { color: "#101010" }
        Label { anchors.centerIn: parent; text: "Drawer"; color: Theme.text }
        onOpened: root.model.drawerVisible = true
        onClosed: root.model.drawerVisible = false
    }
    Connections {
        target: root.titleState
        function onDrawerRequested(devicesOpen) { drawer.open() }
    }
    Connections {
        target: root.main
        function onCloseDrawerRequested() { drawer.close() }
    }
}
