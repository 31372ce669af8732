import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// One column of the time picker (hours or minutes): a value with a step up above and a step
// down below. An arrow held down repeats its step; digits typed, the wheel and the arrow keys
// change the value too. The picker decides; the column only hands it the input.
Item {
    id: column
    required property TimePickerState picker
    required property int column
    property string text
    property string name

    width: Theme.timeColumnWidth
    height: Theme.timeColumnHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.SpinBox
    Accessible.name: name + " " + text
    Accessible.onIncreaseAction: column.picker.step(column.column, 1)
    Accessible.onDecreaseAction: column.picker.step(column.column, -1)
    Keys.onUpPressed: column.picker.step(column.column, 1)
    Keys.onDownPressed: column.picker.step(column.column, -1)
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageUp) {
            column.picker.stepPage(column.column, 1)
            event.accepted = true
        } else if (event.key === Qt.Key_PageDown) {
            column.picker.stepPage(column.column, -1)
            event.accepted = true
        } else {
            event.accepted = column.picker.type(column.column, event.text)
        }
    }
    onActiveFocusChanged: if (!activeFocus) column.picker.endTyping()

    // Under the arrows, which leave the wheel to it: the wheel anywhere on the column.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => column.picker.wheel(column.column, wheel.angleDelta.y)
    }
    Rectangle {
        id: up
        objectName: column.objectName + "Up"
        width: parent.width
        height: Theme.timeStepHeight
        radius: Theme.radiusS
        color: upMouse.pressed ? Theme.highlight : "transparent"
        PlainSymbol {
            objectName: column.objectName + "UpArrow"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: Theme.timeArrowOffset
            width: Theme.timeArrowSize
            height: Theme.timeArrowSize
            symbol: "chevronUp"
        }
        MouseArea {
            id: upMouse
            anchors.fill: parent
            onPressed: column.picker.pressArrow(column.column, 1)
            onReleased: column.picker.releaseArrow()
            onCanceled: column.picker.releaseArrow()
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
        PlainSymbol {
            objectName: column.objectName + "DownArrow"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -Theme.timeArrowOffset
            width: Theme.timeArrowSize
            height: Theme.timeArrowSize
            symbol: "chevronDown"
        }
        MouseArea {
            id: downMouse
            anchors.fill: parent
            onPressed: column.picker.pressArrow(column.column, -1)
            onReleased: column.picker.releaseArrow()
            onCanceled: column.picker.releaseArrow()
        }
    }
    FocusFrame { shown: column.activeFocus }
}
