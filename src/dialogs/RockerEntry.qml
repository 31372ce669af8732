import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A rocker with its caption above: pulled right it sends "plus" steps, left "minus".
Item {
    id: row
    required property DialogEntry entry
    width: entry.width
    height: 54
    Text {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 20
        elide: Text.ElideRight
        text: row.entry.caption
        color: Theme.text
        font: Theme.entry
    }
    ChoralinkRocker {
        objectName: "dialogRocker" + row.entry.position
        anchors.left: parent.left
        anchors.right: parent.right
        y: 22
        rocker: row.entry.rocker
        name: row.entry.accessibleName
    }
}
