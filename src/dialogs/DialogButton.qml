import QtQuick
import Choralink.Ui

// A raised button of a dialog: a label on a filled box, pressed by mouse, Enter or Space.
Rectangle {
    id: control
    property string text
    property color fill: Theme.buttonFill
    signal clicked()

    activeFocusOnTab: true
    radius: Theme.radiusS
    color: mouse.pressed ? Qt.lighter(fill, 1.6) : fill
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Keys.onSpacePressed: control.clicked()

    Text {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacingS
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: control.text
        color: Theme.text
        font: Theme.entry
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: control.clicked()
    }
    FocusFrame { shown: control.activeFocus }
}
