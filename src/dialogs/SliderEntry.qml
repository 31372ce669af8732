import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A slider with its caption above and its value beside it.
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
    DialogSlider {
        objectName: "dialogSlider" + row.entry.position
        anchors.left: parent.left
        anchors.right: value.left
        y: Theme.dialogControlTop
        height: Theme.dialogSliderAreaHeight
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
        y: Theme.dialogControlTop
        width: Theme.dialogSliderValueWidth
        height: Theme.dialogSliderAreaHeight
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        text: row.entry.posText
        color: Theme.text
        font: Theme.entry
    }
}
