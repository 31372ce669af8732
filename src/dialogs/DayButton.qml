import QtQuick
import Choralink.Ui

// A day button of a timer entry: a letter, framed when the day is set.
Item {
    id: control
    property string label
    property string name
    property bool set: false
    signal clicked()

    width: Theme.dayButtonWidth
    height: Theme.dayButtonHeight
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
        x: (control.width - width) / 2
        y: Theme.dayBoxTop
        width: Theme.dayBoxSize
        height: Theme.dayBoxSize
        radius: Theme.dayBoxRadius
        color: "transparent"
        border.width: control.set ? Theme.hairline : 0
        border.color: Theme.accent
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
