import QtQuick
import Choralink.Ui

// The switch of the dialogs, drawn at 70 % of a full switch. It shows `checked` as the server
// last published it and asks for the other state; it does not change by itself.
Item {
    id: control
    property bool checked: false
    property string name
    signal toggled(bool on)

    implicitWidth: Theme.dialogSwitchWidth
    implicitHeight: Theme.dialogSwitchHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: control.toggled(!control.checked)
    Accessible.onPressAction: control.toggled(!control.checked)
    Keys.onReturnPressed: control.toggled(!control.checked)
    Keys.onEnterPressed: control.toggled(!control.checked)
    Keys.onSpacePressed: control.toggled(!control.checked)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: control.checked ? Theme.primary : Theme.switchTrackOff
        Rectangle {
            x: control.checked ? parent.width - width - Theme.switchThumbInset
                               : Theme.switchThumbInset
            y: Theme.switchThumbInset
            width: parent.height - 2 * Theme.switchThumbInset
            height: width
            radius: width / 2
            color: control.checked ? Theme.foreground : Theme.switchThumbOff
        }
    }
    MouseArea {
        anchors.fill: parent
        anchors.margins: -Theme.touchExtra
        onClicked: control.toggled(!control.checked)
    }
    FocusFrame { shown: control.activeFocus }
}
