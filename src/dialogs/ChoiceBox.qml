import QtQuick
import Choralink.Ui

// The closed drop-down of a choice: the option shown, an arrow and an underline. Pressed, it
// asks for the list of options.
Item {
    id: control
    property string text
    property string name
    signal clicked()

    implicitHeight: 36
    activeFocusOnTab: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: name
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Keys.onSpacePressed: control.clicked()
    Keys.onDownPressed: control.clicked()

    readonly property color accent: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.75)

    Text {
        anchors.left: parent.left
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: control.text
        color: Theme.primaryDark
        font: Theme.entry
    }
    // A small downward triangle.
    Item {
        id: arrow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 12
        clip: true
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: -6
            width: 12
            height: 12
            rotation: 45
            color: control.accent
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: control.accent
    }
    MouseArea {
        anchors.fill: parent
        onClicked: control.clicked()
    }
    FocusFrame { shown: control.activeFocus }
}
