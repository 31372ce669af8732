import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A slider with its caption above and its value beside it.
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
    DialogSlider {
        objectName: "dialogSlider" + row.entry.position
        anchors.left: parent.left
        anchors.right: value.left
        y: 22
        height: 30
        from: row.entry.min
        to: row.entry.max
        value: row.entry.pos
        name: row.entry.accessibleName
        onMoved: (v) => row.entry.slide(v)
        onReleased: row.entry.releaseSlider()
    }
    Text {
        id: value
        anchors.right: parent.right
        y: 22
        width: 24
        height: 30
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: row.entry.posText
        color: Theme.text
        font: Theme.entry
    }
}
