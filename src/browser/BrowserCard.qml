import QtQuick
import Choralink.Ui
import Choralink.Browser

// A card of the browse list or the favourites: number, type, "more" button and picture in the
// top row, caption and info below. Favourites are dragged after a long press and take drops:
// on the card (reorder) or on its type picture (into or as a folder).
//
// A long list makes and reuses these cards on every frame of a fling, so a card is plain items
// only: texts, no controls, no loaders, no animations. Its picture loads in the background
// behind a placeholder.
Item {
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
    readonly property BrowserGrid grid: GridView.view as BrowserGrid
    readonly property ChoralinkBrowserState browser: grid ? grid.browser : null
    readonly property bool favorite: browser ? browser.isFavorite : false

    width: grid ? grid.cellWidth : 0
    height: grid ? grid.cellHeight : 0
    Accessible.role: Accessible.Button
    Accessible.name: caption

    // A favourite card takes every dragged entry: dropping reorders. It lies under the card's
    // content, so that the card's type picture, a folder target, gets the drop first when the
    // entry is held over it.
    DropArea {
        objectName: "cardDropArea"
        anchors.fill: parent
        enabled: cell.favorite
        onEntered: cell.browser.cardDragEntered(cell.index)
        onExited: cell.browser.cardDragLeft(cell.index)
        onDropped: cell.browser.cardDropped(cell.browser.draggedRow, cell.index)
    }

    Rectangle {
        id: cardBox
        objectName: "card"
        x: Theme.cardMargin
        y: Theme.cardMargin
        width: parent.width - 2 * Theme.cardMargin
        height: parent.height - 2 * Theme.cardMargin
        radius: Theme.radiusXl
        color: cell.checked === 2 ? Theme.surfaceActive : Theme.surface
        opacity: cell.cardOpacity

        Drag.active: dragArea.drag.active
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2

        MouseArea {
            id: dragArea
            anchors.fill: parent
            property bool pressAndHoldFired: false
            // Favourites are dragged after a long press; other cards only tap.
            drag.target: cell.favorite && pressAndHoldFired ? cardBox : undefined
            pressAndHoldInterval: Theme.longPressMs
            onPressAndHold: {
                if (cell.favorite) {
                    pressAndHoldFired = true
                    cell.browser.draggedRow = cell.index
                }
            }
            onReleased: {
                if (pressAndHoldFired) {
                    cardBox.Drag.drop()
                    pressAndHoldFired = false
                    cell.browser.draggedRow = -1
                    cardBox.x = Theme.cardMargin
                    cardBox.y = Theme.cardMargin
                }
            }
            onClicked: if (cell.tapEnabled) cell.browser.tapEntry(cell.index)
        }

        Row {
            id: top
            anchors.left: parent.left
            anchors.right: parent.right
            height: Theme.cardTopRowHeight
            Item {
                width: Theme.cardTopRowHeight
                height: Theme.cardTopRowHeight
                Text {
                    visible: cell.favorite
                    anchors.centerIn: parent
                    font.family: Glyphs.fontFamily
                    font.pixelSize: Theme.glyphFavorite
                    text: Glyphs.favorite
                    color: Theme.text
                }
                Text {
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: cell.favorite ? Theme.favoriteNumberOffsetX : 0
                    anchors.verticalCenterOffset: cell.favorite ? Theme.favoriteNumberOffsetY : 0
                    text: cell.numberText
                    color: Theme.text
                    font.pixelSize: cell.favorite ? Theme.fontSmall : Theme.fontEntry
                }
            }
            Rectangle {
                id: typeBox
                width: parent.width - Theme.cardTopRowHeight - Theme.cardTrailingWidth
                height: Theme.cardTopRowHeight
                radius: Theme.radiusM
                color: cell.checked === 3 ? Theme.primaryLight : "transparent"
                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    Image {
                        visible: cell.folderTarget
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: cell.folderTarget ? cell.typeImage : ""
                        height: Theme.cardTypeImageHeight
                        fillMode: Image.PreserveAspectFit
                        // Decoded at the height shown, whatever the picture's own size.
                        sourceSize.height: height
                        asynchronous: true
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: cell.typeLabel
                        color: Theme.text
                        font.pixelSize: Theme.fontCaption
                    }
                }
                DropArea {
                    objectName: "folderDropArea"
                    anchors.fill: parent
                    enabled: cell.folderTarget
                    onEntered: (drag) => {
                        if (!cell.browser.folderLabelWillAccept(cell.browser.draggedRow, cell.index))
                            drag.accepted = false
                    }
                    onExited: cell.browser.folderLabelLeft(cell.index)
                    onDropped: cell.browser.folderLabelDropped(cell.browser.draggedRow, cell.index)
                }
            }
            Row {
                width: Theme.cardTrailingWidth
                height: Theme.cardTopRowHeight
                layoutDirection: Qt.RightToLeft
                spacing: Theme.spacingXs
                // An inactive button still takes its taps (and does nothing), so that they do
                // not reach the card below.
                Item {
                    objectName: "moreButton"
                    width: Theme.cardMoreSize
                    height: Theme.cardMoreSize
                    anchors.verticalCenter: parent.verticalCenter
                    opacity: cell.moreActive ? 1 : 0.1
                    Accessible.role: Accessible.Button
                    Accessible.name: cell.caption + ", more"
                    Text {
                        anchors.centerIn: parent
                        text: Glyphs.more
                        font.pixelSize: Theme.glyphMore
                        color: Theme.text
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: cell.browser.tapMore(cell.index)
                    }
                }
                Item {
                    width: Theme.cardCoverWidth
                    height: Theme.cardCoverHeight
                    anchors.verticalCenter: parent.verticalCenter
                    Rectangle {
                        objectName: "coverPlaceholder"
                        anchors.fill: parent
                        anchors.leftMargin: Theme.spacingXs
                        visible: cover.status !== Image.Ready
                        radius: Theme.coverPlaceholderRadius
                        color: Theme.placeholder
                    }
                    Image {
                        id: cover
                        objectName: "cover"
                        anchors.fill: parent
                        anchors.leftMargin: Theme.spacingXs
                        source: cell.image
                        asynchronous: true
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: width
                        sourceSize.height: height
                        visible: status === Image.Ready
                    }
                }
            }
        }
        Row {
            anchors.top: top.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.spacingS
            anchors.rightMargin: Theme.spacingS
            height: Theme.cardTextRowHeight
            spacing: Theme.spacingS
            Text {
                width: cell.info === "" ? parent.width : (parent.width - Theme.spacingS) / 2
                text: cell.caption
                elide: Text.ElideRight
                color: Theme.text
                font: Theme.bold
            }
            Text {
                visible: cell.info !== ""
                width: (parent.width - Theme.spacingS) / 2
                topPadding: Theme.spacingXxs
                text: cell.info
                elide: Text.ElideRight
                color: Theme.text
                font: Theme.small
            }
        }
    }
}
