import QtQuick
import Choralink.Ui

// The slider of the dialogs. It stands at `value`, the server's value, and reports where the
// finger (or an arrow key) would put it; it moves when the server confirms a new value.
Item {
    id: control
    property real from: 0
    property real to: 100
    property real value: 0
    property string name
    signal moved(real value)
    signal released()

    readonly property real inset: Theme.dialogSliderInset
    readonly property real span: Math.max(1, width - 2 * inset)
    readonly property real fraction: to > from ? Math.max(0, Math.min(1, (value - from) / (to - from))) : 0

    implicitHeight: Theme.dialogSliderHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: name
    Accessible.onIncreaseAction: control.step(1)
    Accessible.onDecreaseAction: control.step(-1)
    Keys.onLeftPressed: control.step(-1)
    Keys.onDownPressed: control.step(-1)
    Keys.onRightPressed: control.step(1)
    Keys.onUpPressed: control.step(1)

    function step(delta: int) {
        control.moved(Math.max(control.from, Math.min(control.to, control.value + delta)))
        control.released()
    }
    function valueAt(x: real): real {
        const f = Math.max(0, Math.min(1, (x - control.inset) / control.span))
        return control.from + f * (control.to - control.from)
    }

    Rectangle {
        x: control.inset
        anchors.verticalCenter: parent.verticalCenter
        width: control.span
        height: Theme.lineWidth
        color: Theme.dialogSliderTrack
    }
    Rectangle {
        x: control.inset
        anchors.verticalCenter: parent.verticalCenter
        width: control.span * control.fraction
        height: Theme.lineWidth
        color: Theme.foreground
    }
    Rectangle {
        x: control.inset + control.span * control.fraction - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.dialogSliderThumbSize
        height: Theme.dialogSliderThumbSize
        radius: width / 2
        color: Theme.foreground
        Rectangle {
            anchors.centerIn: parent
            width: Theme.dialogSliderHaloSize
            height: Theme.dialogSliderHaloSize
            radius: width / 2
            color: Theme.dialogSliderHalo
            visible: mouse.pressed || control.activeFocus
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        preventStealing: true
        onPressed: (event) => control.moved(control.valueAt(event.x))
        onPositionChanged: (event) => { if (pressed) control.moved(control.valueAt(event.x)) }
        onReleased: control.released()
        onCanceled: control.released()
    }
}
