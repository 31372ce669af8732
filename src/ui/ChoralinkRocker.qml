import QtQuick
import Choralink.Ui

// The rocker: a knob on a thin track, dragged right for up and left for down. Where the knob
// stands, its colour and when a step is reported are the state's; this view reports the finger
// and moves the knob. The arrow keys step once per press (and repeat while held).
Item {
    id: control
    required property ChoralinkRockerState rocker
    property string name

    implicitHeight: Theme.rockerHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: name
    Accessible.onIncreaseAction: control.rocker.step(true)
    Accessible.onDecreaseAction: control.rocker.step(false)
    Keys.onRightPressed: control.rocker.step(true)
    Keys.onUpPressed: control.rocker.step(true)
    Keys.onLeftPressed: control.rocker.step(false)
    Keys.onDownPressed: control.rocker.step(false)

    Binding {
        target: control.rocker
        property: "width"
        value: control.width
    }

    Rectangle {
        anchors.centerIn: parent
        width: control.rocker.trackWidth
        height: Theme.rockerTrackHeight
        radius: Theme.radiusS
        color: control.rocker.trackColor
    }
    Rectangle {
        id: knob
        objectName: "rockerKnob"
        x: control.rocker.knobX
        anchors.verticalCenter: parent.verticalCenter
        width: control.rocker.knobWidth
        height: control.rocker.knobHeight
        radius: Theme.radiusXs
        color: control.rocker.knobColor
        // Chevrons at both ends: two strokes each.
        Repeater {
            model: 2
            delegate: Item {
                id: chevron
                required property int index
                x: index === 0 ? Theme.spacingXs : parent.width - width - Theme.spacingXs
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.rockerChevronWidth
                height: Theme.rockerChevronHeight
                rotation: index === 0 ? 0 : 180
                // Two strokes meeting at the chevron's middle, one above and one below it.
                Rectangle {
                    x: Theme.rockerChevronStrokeX
                    y: (chevron.height - Theme.rockerChevronStroke) / 2 - height / 2
                    width: Theme.rockerChevronStroke
                    height: Theme.lineWidth
                    rotation: -45
                    color: Theme.foreground
                }
                Rectangle {
                    x: Theme.rockerChevronStrokeX
                    y: (chevron.height + Theme.rockerChevronStroke) / 2 - height / 2
                    width: Theme.rockerChevronStroke
                    height: Theme.lineWidth
                    rotation: 45
                    color: Theme.foreground
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            // Screen positions: the knob moves under the finger.
            onPressed: (event) => control.rocker.dragStart(mapToItem(null, event.x, event.y).x)
            onPositionChanged: (event) => control.rocker.dragUpdate(mapToItem(null, event.x, event.y).x)
            onReleased: control.rocker.dragEnd()
            onCanceled: control.rocker.dragEnd()
        }
    }
    FocusFrame { shown: control.activeFocus }
}
