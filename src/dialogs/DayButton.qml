import QtQuick
import Choralink.Ui

// A day button of a timer entry: a letter, framed when the day is set.
Item {
    id: control
    property string label
    property string name
    property bool set: false
    signal clicked()

    width: 36
    height: 52
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: name
    Accessible.checkable: true
    Accessible.checked: set
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Keys.onSpacePressed: control.clicked()

    Rectangle {
        id: box
        x: 2
        y: 12
        width: 32
        height: 32
        radius: 5
        color: "transparent"
        border.width: control.set ? 1 : 0
        border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 191 / 255)
        Text {
            anchors.centerIn: parent
            text: control.label
            color: Theme.text
            font: Theme.small
        }
        MouseArea {
            anchors.fill: parent
            onClicked: control.clicked()
        }
        FocusFrame { shown: control.activeFocus }
    }
}
