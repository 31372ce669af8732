import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A picture of the grid; a tap closes the dialog and sends the picture's action. A picture that
// cannot be loaded is shown crossed out.
Item {
    id: cell
    required property string modelData
    required property int index
    readonly property ImageGrid grid: GridView.view as ImageGrid

    objectName: "imageCell" + index
    width: grid ? grid.cellWidth : 0
    height: grid ? grid.cellHeight : 0
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: grid ? grid.dialog.imageNames[index] : ""
    Accessible.onPressAction: cell.grid.dialog.tapImage(cell.index)
    Keys.onReturnPressed: cell.grid.dialog.tapImage(cell.index)
    Keys.onEnterPressed: cell.grid.dialog.tapImage(cell.index)
    Keys.onSpacePressed: cell.grid.dialog.tapImage(cell.index)

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: Theme.spacingXs
        radius: Theme.radiusL
        color: "transparent"
        border.width: Theme.hairline
        border.color: cell.activeFocus ? Theme.foreground : Theme.outlineFaint
        clip: true
        Image {
            id: picture
            anchors.fill: parent
            anchors.margins: Theme.hairline
            source: cell.modelData
            sourceSize.width: Theme.imageCellPictureSize
            sourceSize.height: Theme.imageCellPictureSize
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        CrossedPicture {
            anchors.centerIn: parent
            visible: picture.status === Image.Error || cell.modelData === ""
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.grid.dialog.tapImage(cell.index)
    }
}
