import QtQuick
import Choralink.Ui
import Choralink.Browser

// A cover of the grid: the picture and the caption. A tap opens the entry, a long press its
// popup. Plain items only, and the picture loads in the background behind a placeholder: the
// grid makes and reuses these on every frame of a fling.
Item {
    id: cell
    required property int index
    required property string caption
    required property string image
    readonly property BrowserGrid grid: GridView.view as BrowserGrid
    readonly property ChoralinkBrowserState browser: grid ? grid.browser : null

    width: grid ? grid.cellWidth : 0
    height: grid ? grid.cellHeight : 0
    Accessible.role: Accessible.Button
    Accessible.name: caption

    Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.cardMargin
        color: Theme.surface
        radius: Theme.radiusXl
        opacity: 0.8
        Rectangle {
            objectName: "coverPlaceholder"
            anchors.fill: cover
            visible: cover.status !== Image.Ready
            radius: Theme.radiusM
            color: Theme.placeholder
        }
        Image {
            id: cover
            objectName: "cover"
            anchors.top: parent.top
            anchors.topMargin: Theme.spacingS
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(cell.browser ? cell.browser.coverWidth : 0,
                            parent.width - 2 * Theme.spacingS)
            height: parent.height - 2 * Theme.spacingS - Theme.tileCaptionHeight
            source: cell.image
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width
            sourceSize.height: height
            visible: status === Image.Ready
        }
        Text {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Theme.spacingXs
            anchors.rightMargin: Theme.spacingXs
            anchors.bottomMargin: Theme.tileCaptionBottom
            text: cell.caption
            elide: Text.ElideRight
            color: Theme.text
            font: Theme.small
            horizontalAlignment: Text.AlignHCenter
        }
        MouseArea {
            anchors.fill: parent
            onClicked: cell.browser.tapEntry(cell.index)
            onPressAndHold: cell.browser.longPressCover(cell.index)
        }
    }
}
