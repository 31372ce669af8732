import QtQuick
import QtQuick.Controls
import Choralink

// The browser: the entries of the browse or favourites window as a cover grid or as cards.
// The browser state decides the layout, the held-back list, the scroll target and every command.
Item {
    id: root
    required property var shell
    readonly property var browser: shell.browser
    readonly property int textRevision: shell.textRevision

    GridView {
        id: grid
        objectName: "browserList"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        clip: true
        topMargin: 32
        bottomMargin: 32
        model: root.shell.browserItems
        opacity: root.browser.fadedOut ? 0 : 1
        Behavior on opacity {
            NumberAnimation {
                duration: 250
                onRunningChanged: if (!running) root.browser.fadeAnimationEnded()
            }
        }
        readonly property int columns: root.browser.isGridView ? root.browser.gridColumns(root.width)
                                                               : root.browser.cardColumns(root.width)
        cellWidth: width / columns
        cellHeight: root.browser.isGridView ? cellWidth + 16 : 92 + 16
        reuseItems: true
        cacheBuffer: 400

        onContentYChanged: root.browser.setScrollOffset(contentY + topMargin)
        onContentHeightChanged: root.shell.reportBrowseExtent(contentY + topMargin, Math.max(0, contentHeight - height))

        Connections {
            target: root.browser
            function onScrollRequested(offset, durationMs) {
                scrollAnimation.to = offset - grid.topMargin
                scrollAnimation.duration = durationMs
                scrollAnimation.restart()
            }
        }
        NumberAnimation { id: scrollAnimation; target: grid; property: "contentY"; easing.type: Easing.Linear }

        delegate: Item {
            id: cell
            required property int index
            required property string caption
            required property string info
            required property string action
            required property string popupAction
            required property string image
            required property string icon
            required property string type
            required property string state
            required property int checked
            width: grid.cellWidth
            height: grid.cellHeight

            Loader {
                anchors.fill: parent
                anchors.margins: 8
                sourceComponent: root.browser.isGridView ? tile : card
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
                        width: parent.width - 24
                        height: width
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
                        anchors.bottomMargin: 6
                        text: cell.caption
                        elide: Text.ElideRight
                        color: Theme.text
                        font: Theme.small
                        horizontalAlignment: Text.AlignHCenter
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.browser.actionTap(cell.action)
                        onPressAndHold: root.browser.popUpTap(cell.popupAction)
                    }
                }
            }

            Component {
                id: card
                Rectangle {
                    radius: 12
                    color: cell.checked === 2 ? "#303030" : "black"
                    opacity: root.browser.cardOpacity(cell.icon)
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
                                text: root.browser.numberText(cell.index)
                                color: Theme.text
                                font.pixelSize: root.browser.isFavorite ? 12 : 14
                            }
                        }
                        Label {
                            width: parent.width - 60 - 180
                            height: 60
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: root.textRevision >= 0 ? root.browser.typeLabel(cell.type) : ""
                            color: Theme.text
                            font.pixelSize: 10
                        }
                        Row {
                            width: 180
                            height: 60
                            layoutDirection: Qt.RightToLeft
                            ToolButton {
                                width: 40
                                height: 40
                                anchors.verticalCenter: parent.verticalCenter
                                text: "\u22EE"
                                font.pixelSize: 30
                                enabled: root.browser.hasPopup(cell.popupAction)
                                opacity: enabled ? 1 : 0.1
                                onClicked: root.browser.moreTap(cell.popupAction)
                            }
                            Image {
                                width: 78
                                height: 56
                                anchors.verticalCenter: parent.verticalCenter
                                source: cell.image
                                asynchronous: true
                                fillMode: Image.PreserveAspectFit
                                opacity: status === Image.Ready ? 1 : 0
                                Behavior on opacity { NumberAnimation { duration: 200 } }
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
                            width: cell.info === "" ? parent.width : parent.width / 2
                            text: cell.caption
                            elide: Text.ElideRight
                            color: Theme.text
                            font: Theme.bold
                        }
                        Label {
                            visible: cell.info !== ""
                            width: parent.width / 2 - 8
                            topPadding: 2
                            text: cell.info
                            elide: Text.ElideRight
                            color: Theme.text
                            font: Theme.small
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        z: -1
                        enabled: root.browser.isTappable(cell.action)
                        onClicked: root.browser.actionTap(cell.action)
                    }
                }
            }
        }
    }
}
