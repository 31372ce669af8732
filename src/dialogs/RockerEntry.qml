import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A rocker with its caption above: pulled right it sends "plus" steps, left "minus".
Item {
    id: row
    required property DialogEntry entry
    width: entry.width
    height: Theme.dialogSliderRowHeight
    Text {
        anchors.left: parent.left
        anchors.right: parent.right
        height: Theme.dialogCaptionHeight
        elide: Text.ElideRight
        text: row.entry.caption
        color: Theme.text
        font: Theme.entry
    }
    ChoralinkRocker {
        objectName: "dialogRocker" + row.entry.position
        anchors.left: parent.left
        anchors.right: parent.right
        y: Theme.dialogControlTop
        rocker: row.entry.rocker
        name: row.entry.accessibleName
    }
}
