import QtQuick
import Choralink.Ui

// The closed drop-down of a choice: the option shown, an arrow and an underline. Pressed, it
// asks for the list of options.
Item {
    id: control
    property string text
    property string name
    signal clicked()

    implicitHeight: Theme.fieldHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: name
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Keys.onSpacePressed: control.clicked()
    Keys.onDownPressed: control.clicked()

    Text {
        anchors.left: parent.left
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: control.text
        color: Theme.accentText
        font: Theme.entry
    }
    // A small downward triangle.
    Item {
        id: arrow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.choiceArrowWidth
        height: Theme.choiceArrowSize
        clip: true
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: -height / 2
            width: Theme.choiceArrowSize
            height: Theme.choiceArrowSize
            rotation: 45
            color: Theme.accent
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.hairline
        color: Theme.accent
    }
    MouseArea {
        anchors.fill: parent
        onClicked: control.clicked()
    }
    FocusFrame { shown: control.activeFocus }
}
