import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A caption with a switch; the switch shows its new state at once.
Item {
    id: row
    required property DialogEntry entry
    width: entry.width
    height: 38
    Text {
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 8
        y: 0
        height: 32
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
        y: (32 - height) / 2
        name: row.entry.accessibleName
        checked: row.entry.checked
        onToggled: (on) => row.entry.toggle(on)
    }
}
