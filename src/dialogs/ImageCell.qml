import QtQuick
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
        anchors.margins: 4
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: cell.activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.25)
        clip: true
        Image {
            id: picture
            anchors.fill: parent
            anchors.margins: 1
            source: cell.modelData
            sourceSize.width: 60
            sourceSize.height: 60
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
