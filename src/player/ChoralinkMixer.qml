import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Player

// The volume row: mute button (or the value while it changes), the volume slider or the
// rocker, and the user-volume button. Every decision is the state's; the slider stands at the
// server's value, except under the finger.
Item {
    id: row
    required property ChoralinkMixerState mixer

    implicitHeight: Theme.mixerHeight
    opacity: mixer.enabled ? 1 : 0.1
    Behavior on opacity { NumberAnimation { duration: Theme.mixerFadeMs } }

    Item {
        id: leftPlace
        anchors.left: parent.left
        anchors.leftMargin: Theme.mixerSideMargin
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.mixerButtonSize
        height: Theme.mixerButtonSize
        MixerButton {
            objectName: "muteButton"
            anchors.fill: parent
            glyph: row.mixer.leftGlyph
            shown: !row.mixer.blink && !row.mixer.showValue
            enabled: row.mixer.leftActive
            hint: Texts.text("Mute", Texts.revision)
            onClicked: row.mixer.leftTap()
        }
        Label {
            objectName: "volumeValue"
            anchors.centerIn: parent
            text: row.mixer.valueText
            color: Theme.text
            font: Theme.bold
            opacity: row.mixer.showValue ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.mixerFadeMs } }
        }
    }

    ChoralinkSlider {
        id: slider
        objectName: "volumeSlider"
        visible: !row.mixer.isRocker
        anchors.left: leftPlace.right
        anchors.right: rightPlace.left
        anchors.verticalCenter: parent.verticalCenter
        height: Theme.mixerHeight
        from: row.mixer.min
        to: row.mixer.max
        enabled: row.mixer.enabled
        focusPolicy: Qt.StrongFocus
        Accessible.name: row.mixer.accessibleName
        // The knob stands at the server's value and follows its confirmations, except under
        // the finger.
        Binding on value {
            when: !slider.pressed
            value: row.mixer.value
        }
        onPressedChanged: pressed ? row.mixer.sliderPressed() : row.mixer.sliderReleased()
        onMoved: row.mixer.sliderMoved(value)
        Keys.onUpPressed: row.mixer.step(true)
        Keys.onRightPressed: row.mixer.step(true)
        Keys.onDownPressed: row.mixer.step(false)
        Keys.onLeftPressed: row.mixer.step(false)
        // One step per notch of the wheel; presses go through to the slider.
        MouseArea {
            objectName: "volumeWheel"
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: (wheel) => row.mixer.wheel(wheel.angleDelta.y)
        }
    }

    ChoralinkRocker {
        objectName: "volumeRocker"
        visible: row.mixer.isRocker
        enabled: row.mixer.enabled
        anchors.left: leftPlace.right
        anchors.right: rightPlace.left
        anchors.verticalCenter: parent.verticalCenter
        rocker: row.mixer.rocker
        name: row.mixer.accessibleName
    }

    MixerButton {
        id: rightPlace
        objectName: "userVolumeButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.mixerSideMargin
        anchors.verticalCenter: parent.verticalCenter
        glyph: row.mixer.rightGlyph
        shown: !row.mixer.muted
        enabled: row.mixer.rightActive
        hint: Texts.text("Group volume", Texts.revision)
        onClicked: row.mixer.rightTap()
    }
}
