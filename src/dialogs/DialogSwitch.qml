import QtQuick
import Choralink.Ui

// The switch of the dialogs, drawn at 70 % of a full switch. It shows `checked` as the server
// last published it and asks for the other state; it does not change by itself.
Item {
    id: control
    property bool checked: false
    property string name
    signal toggled(bool on)

    implicitWidth: 34
    implicitHeight: 20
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
        color: control.checked ? Theme.primary
                               : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.35)
        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: parent.height - 4
            height: width
            radius: width / 2
            color: control.checked ? "white" : Qt.rgba(1, 1, 1, 0.7)
        }
    }
    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        onClicked: control.toggled(!control.checked)
    }
    FocusFrame { shown: control.activeFocus }
}
