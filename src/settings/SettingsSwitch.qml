import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A row of the settings screen with a label and a switch. The switch shows `on` as the state
// has it and asks for the other state through `toggledTo`; whatever the state then decides
// (the server may not take it) is shown.
Item {
    id: row
    required property string label
    required property bool on
    signal toggledTo(bool value)

    property alias control: control
    implicitHeight: Theme.settingsRowHeight
    width: parent ? parent.width : 0

    Text {
        anchors.left: parent.left
        anchors.right: control.left
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: Theme.text
        font: Theme.entry
        wrapMode: Text.WordWrap
    }
    DialogSwitch {
        id: control
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: row.on
        name: row.label
        onToggled: (on) => row.toggledTo(on)
    }
}
