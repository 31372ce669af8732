import QtQuick
import QtQuick.Controls
import Choralink.Ui

// The theme's slider: a thin white track inset at both ends, the part before the thumb fully
// white and the rest at half strength, a white round thumb, and a soft halo while pressed.
Slider {
    id: control
    leftPadding: Theme.sliderInset
    rightPadding: Theme.sliderInset

    background: Item {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: control.availableWidth
        height: Theme.sliderTrackHeight
        Rectangle {
            anchors.fill: parent
            color: Theme.sliderTrackInactive
        }
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            color: Theme.foreground
        }
    }

    handle: Item {
        x: control.leftPadding + control.visualPosition * control.availableWidth - width / 2
        y: control.topPadding + control.availableHeight / 2 - height / 2
        width: Theme.sliderHaloSize
        height: Theme.sliderHaloSize
        Rectangle {
            anchors.centerIn: parent
            width: Theme.sliderHaloSize
            height: Theme.sliderHaloSize
            radius: width / 2
            color: Theme.highlight
            visible: control.pressed
        }
        Rectangle {
            anchors.centerIn: parent
            width: Theme.sliderThumbSize
            height: Theme.sliderThumbSize
            radius: width / 2
            color: control.enabled ? Theme.foreground : Theme.sliderThumbDisabled
        }
    }
}
