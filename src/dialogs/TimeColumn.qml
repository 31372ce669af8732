import QtQuick
import Choralink.Ui

// One column of the time picker (hours or minutes): a value with a step up above and a step
// down below; the wheel and the arrow keys step too.
Item {
    id: column
    property string text
    property string name
    signal stepped(int delta)

    width: Theme.timeColumnWidth
    height: Theme.timeColumnHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.SpinBox
    Accessible.name: name + " " + text
    Accessible.onIncreaseAction: column.stepped(1)
    Accessible.onDecreaseAction: column.stepped(-1)
    Keys.onUpPressed: column.stepped(1)
    Keys.onDownPressed: column.stepped(-1)
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageUp) {
            column.stepped(10)
            event.accepted = true
        } else if (event.key === Qt.Key_PageDown) {
            column.stepped(-10)
            event.accepted = true
        }
    }

    Rectangle {
        id: up
        objectName: column.objectName + "Up"
        width: parent.width
        height: Theme.timeStepHeight
        radius: Theme.radiusS
        color: upMouse.pressed ? Theme.highlight : "transparent"
        Rectangle {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: Theme.timeArrowOffset
            width: Theme.timeArrowSize
            height: Theme.timeArrowSize
            rotation: 45
            color: "transparent"
            border.width: Theme.lineWidth
            border.color: Theme.foreground
            clip: false
        }
        MouseArea {
            id: upMouse
            anchors.fill: parent
            onClicked: column.stepped(1)
        }
    }
    Text {
        anchors.centerIn: parent
        text: column.text
        color: Theme.text
        font.pixelSize: Theme.fontTimeDigits
        font.bold: true
    }
    Rectangle {
        id: down
        objectName: column.objectName + "Down"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Theme.timeStepHeight
        radius: Theme.radiusS
        color: downMouse.pressed ? Theme.highlight : "transparent"
        Rectangle {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -Theme.timeArrowOffset
            width: Theme.timeArrowSize
            height: Theme.timeArrowSize
            rotation: 45
            color: "transparent"
            border.width: Theme.lineWidth
            border.color: Theme.foreground
        }
        MouseArea {
            id: downMouse
            anchors.fill: parent
            onClicked: column.stepped(-1)
        }
    }
    MouseArea {
        anchors.top: up.bottom
        anchors.bottom: down.top
        width: parent.width
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => column.stepped(wheel.angleDelta.y > 0 ? 1 : -1)
    }
    FocusFrame { shown: column.activeFocus }
}
