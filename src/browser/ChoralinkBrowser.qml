import QtQuick
import Choralink.Ui
import Choralink.Browser
import QtQuick.Controls

// The browser: the entries of the browse or favourites window as a cover grid or as cards.
// The browser state decides the layout, the held-back list, the scroll target and every
// command; this file lays out, animates and forwards input by row.
Item {
    id: root
    required property var shell
    readonly property var browser: shell.browser
    // The row being dragged, -1 when nothing is carried.
    property int draggedRow: -1

    Binding {
        target: root.browser
        property: "screenSize"
        value: Qt.size(root.Window.width, root.Window.height)
    }

    // Tells the state which scroll controller has a list attached.
    Binding { target: root.browser; property: "ownListAttached"; value: grid.own; delayed: true }
    Binding { target: root.browser; property: "browseListAttached"; value: !grid.own; delayed: true }

    GridView {
        id: grid
        objectName: "browserList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        clip: true
        topMargin: 32
        bottomMargin: 32
        model: root.browser.items
        reuseItems: true
        cacheBuffer: 320
        interactive: root.draggedRow < 0

        readonly property bool own: root.browser.usesOwnScroll
        readonly property var controller: own ? root.browser.ownScrollController
                                              : root.browser.scrollController
        readonly property int columns: root.browser.isGridView ? root.browser.gridColumns
                                                               : root.browser.cardColumns
        cellWidth: width / columns
        cellHeight: root.browser.isGridView ? cellWidth : 92 + 16

        opacity: root.browser.fadedOut ? 0 : 1
        Behavior on opacity {
            NumberAnimation {
                duration: root.browser.fadeDuration
                onRunningChanged: if (!running) root.browser.fadeAnimationEnded()
            }
        }

        function report() {
            if (controller)
                controller.update(contentY + topMargin, 0, Math.max(0, contentHeight + topMargin + bottomMargin - height))
        }
        onContentYChanged: report()
        onContentHeightChanged: report()
        onHeightChanged: report()
        onOwnChanged: report()
        Component.onDestruction: {
            root.browser.ownListAttached = false
            root.browser.browseListAttached = false
        }

        NumberAnimation {
            id: scrollAnimation
            target: grid
            property: "contentY"
            easing.type: Easing.Linear
        }
        Connections {
            target: root.browser
            function onScrollRequested(ownList, offset, durationMs) {
                scrollAnimation.stop()
                scrollAnimation.to = Math.min(offset, Math.max(0, grid.contentHeight - grid.height + grid.bottomMargin)) - grid.topMargin
                scrollAnimation.duration = durationMs
                scrollAnimation.start()
            }
        }

        delegate: Item {
            id: cell
            required property int index
            required property string caption
            required property string info
            required property string image
            required property string typeImage
            required property int checked
            required property string numberText
            required property real cardOpacity
            required property bool tapEnabled
            required property bool moreActive
            required property string typeLabel
            required property bool folderTarget
            width: grid.cellWidth
            height: grid.cellHeight

            Loader {
                id: content
                anchors.fill: parent
                anchors.margins: 8
                sourceComponent: root.browser.isGridView ? tile : card
            }

            // A favourite card takes every dragged entry: dropping reorders.
            DropArea {
                anchors.fill: parent
                enabled: root.browser.isFavorite && !root.browser.isGridView
                onEntered: root.browser.cardDragEntered(cell.index)
                onExited: root.browser.cardDragLeft(cell.index)
                onDropped: root.browser.cardDropped(root.draggedRow, cell.index)
            }

            Component {
                id: tile
                Rectangle {
                    color: "black"
                    radius: 12
                    opacity: 0.8
                    Image {
                        anchors.top: parent.top
                        anchors.topMargin: 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(root.browser.coverWidth, parent.width - 16)
                        height: parent.height - 16 - 30
                        source: cell.image
                        asynchronous: true
                        fillMode: Image.PreserveAspectFit
                        opacity: status === Image.Ready ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                    Label {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        anchors.bottomMargin: 10
                        text: cell.caption
                        elide: Text.ElideRight
                        color: Theme.text
                        font: Theme.small
                        horizontalAlignment: Text.AlignHCenter
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.browser.tapEntry(cell.index)
                        onPressAndHold: root.browser.longPressCover(cell.index)
                    }
                }
            }

            Component {
                id: card
                Rectangle {
                    id: cardBox
                    radius: 12
                    color: cell.checked === 2 ? "#303030" : "black"
                    opacity: cell.cardOpacity

                    Drag.active: dragArea.drag.active
                    Drag.hotSpot.x: width / 2
                    Drag.hotSpot.y: height / 2

                    MouseArea {
                        id: dragArea
                        anchors.fill: parent
                        // Favourites are dragged after a long press; other cards only tap.
                        drag.target: root.browser.isFavorite && pressAndHoldFired ? cardBox : undefined
                        property bool pressAndHoldFired: false
                        pressAndHoldInterval: 500
                        onPressAndHold: {
                            if (root.browser.isFavorite) {
                                pressAndHoldFired = true
                                root.draggedRow = cell.index
                            }
                        }
                        onReleased: {
                            if (pressAndHoldFired) {
                                cardBox.Drag.drop()
                                pressAndHoldFired = false
                                root.draggedRow = -1
                                cardBox.x = 0
                                cardBox.y = 0
                            }
                        }
                        onClicked: if (cell.tapEnabled) root.browser.tapEntry(cell.index)
                    }

                    Row {
                        id: top
                        anchors.left: parent.left
                        anchors.right: parent.right
                        height: 60
                        Item {
                            width: 60
                            height: 60
                            Label {
                                visible: root.browser.isFavorite
                                anchors.centerIn: parent
                                font.family: Theme.iconFont
                                font.pixelSize: 38
                                text: Theme.glyph(0xE807)
                                color: Theme.text
                            }
                            Label {
                                anchors.centerIn: parent
                                anchors.horizontalCenterOffset: root.browser.isFavorite ? 20 : 0
                                anchors.verticalCenterOffset: root.browser.isFavorite ? 6 : 0
                                text: cell.numberText
                                color: Theme.text
                                font.pixelSize: root.browser.isFavorite ? 12 : 14
                            }
                        }
                        Rectangle {
                            id: typeBox
                            width: parent.width - 60 - 180
                            height: 60
                            radius: 8
                            color: cell.checked === 3 ? Theme.primaryLight : "transparent"
                            Column {
                                anchors.centerIn: parent
                                width: parent.width
                                Image {
                                    visible: cell.folderTarget
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    source: cell.folderTarget ? cell.typeImage : ""
                                    height: 26
                                    fillMode: Image.PreserveAspectFit
                                    asynchronous: true
                                }
                                Label {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                    text: cell.typeLabel
                                    color: Theme.text
                                    font.pixelSize: 10
                                }
                            }
                            DropArea {
                                anchors.fill: parent
                                enabled: cell.folderTarget
                                onEntered: (drag) => {
                                    if (!root.browser.folderLabelWillAccept(root.draggedRow, cell.index))
                                        drag.accepted = false
                                }
                                onExited: root.browser.folderLabelLeft(cell.index)
                                onDropped: root.browser.folderLabelDropped(root.draggedRow, cell.index)
                            }
                        }
                        Row {
                            width: 180
                            height: 60
                            layoutDirection: Qt.RightToLeft
                            spacing: 4
                            ToolButton {
                                objectName: "moreButton"
                                width: 40
                                height: 40
                                anchors.verticalCenter: parent.verticalCenter
                                text: "\u22EE"
                                font.pixelSize: 30
                                enabled: cell.moreActive
                                opacity: enabled ? 1 : 0.1
                                background: Item {}
                                onClicked: root.browser.tapMore(cell.index)
                            }
                            Item {
                                width: 78
                                height: 56
                                anchors.verticalCenter: parent.verticalCenter
                                Image {
                                    anchors.fill: parent
                                    anchors.leftMargin: 4
                                    source: cell.image
                                    asynchronous: true
                                    fillMode: Image.PreserveAspectFit
                                    opacity: status === Image.Ready ? 1 : 0
                                    Behavior on opacity { NumberAnimation { duration: 200 } }
                                }
                            }
                        }
                    }
                    Row {
                        anchors.top: top.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        height: 32
                        spacing: 8
                        Label {
                            width: cell.info === "" ? parent.width : (parent.width - 8) / 2
                            text: cell.caption
                            elide: Text.ElideRight
                            color: Theme.text
                            font: Theme.bold
                        }
                        Label {
                            visible: cell.info !== ""
                            width: (parent.width - 8) / 2
                            topPadding: 2
                            text: cell.info
                            elide: Text.ElideRight
                            color: Theme.text
                            font: Theme.small
                        }
                    }
                }
            }
        }
    }

    // Strips along the top and bottom edge scroll the list while a dragged entry is held there.
    Repeater {
        model: [false, true]
        delegate: DropArea {
            required property bool modelData
            anchors.left: parent.left
            anchors.right: parent.right
            y: modelData ? root.height - 32 : 0
            height: 32
            enabled: root.draggedRow >= 0
            onEntered: root.browser.edgeScrollStart(modelData)
            onExited: root.browser.edgeScrollEnd()
            onDropped: root.browser.edgeScrollEnd()
        }
    }
}
