import QtQuick
import QtQuick.Controls

// The theme's slider: a thin white track inset by 12 at both ends, the part before the thumb
// fully white and the rest at half strength, a white round thumb, and a soft halo while pressed.
Slider {
    id: control
    leftPadding: 12
    rightPadding: 12

    background: Item {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: Math.max(1, 0.75)
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            color: "white"
        }
    }

    handle: Item {
        x: control.leftPadding + control.visualPosition * control.availableWidth - width / 2
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: 32
        height: 32
        Rectangle {
            anchors.centerIn: parent
            width: 32
            height: 32
            radius: 16
            color: Qt.rgba(1, 1, 1, 0.25)
            visible: control.pressed
        }
        Rectangle {
            anchors.centerIn: parent
            width: 12
            height: 12
            radius: 6
            color: control.enabled ? "white" : Qt.rgba(1, 1, 1, 0.1)
        }
    }
}
