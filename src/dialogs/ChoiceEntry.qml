import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A choice: the option shown in a drop-down; second to last, with the switch of the entry that
// follows it.
Item {
    id: row
    required property DialogEntry entry
    width: entry.width
    height: Theme.dialogRowHeight
    ChoiceBox {
        objectName: "dialogChoice" + row.entry.position
        anchors.left: parent.left
        anchors.right: row.entry.hasSwitch ? toggle.left : parent.right
        anchors.rightMargin: row.entry.hasSwitch ? Theme.spacingM : 0
        anchors.verticalCenter: parent.verticalCenter
        text: row.entry.shownText
        name: row.entry.accessibleName
        onClicked: row.entry.openOptions()
    }
    DialogSwitch {
        id: toggle
        objectName: "choiceSwitch" + row.entry.position
        visible: row.entry.hasSwitch
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: row.entry.switchName
        checked: row.entry.switchOn
        onToggled: (on) => row.entry.setSwitch(on)
    }
}
