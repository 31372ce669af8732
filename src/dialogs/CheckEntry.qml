import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A caption with a switch; the switch shows its new state at once.
Item {
    id: row
    required property DialogEntry entry
    width: entry.width
    height: Theme.checkRowHeight
    Text {
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: Theme.spacingS
        y: 0
        height: Theme.dialogLineHeight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: row.entry.caption
        color: Theme.text
        font: Theme.entry
    }
    DialogSwitch {
        id: toggle
        objectName: "dialogCheck" + row.entry.position
        anchors.right: parent.right
        y: (Theme.dialogLineHeight - height) / 2
        name: row.entry.accessibleName
        checked: row.entry.checked
        onToggled: (on) => row.entry.toggle(on)
    }
}
