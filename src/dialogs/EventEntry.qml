import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A timer: its time (a tap opens the picker) and on/off switch, the seven day buttons from
// Sunday, and its wake-up volume.
Item {
    id: row
    required property DialogEntry entry
    width: entry.width
    height: Theme.spacingS + Theme.dialogLineHeight + Theme.dayButtonHeight
            + Theme.eventVolumeHeight

    Item {
        id: timeRow
        y: Theme.spacingS
        width: parent.width
        height: Theme.dialogLineHeight
        Text {
            id: timeText
            objectName: "eventTime" + row.entry.position
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: row.entry.timeLabel
            color: Theme.text
            font: Theme.entry
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: row.entry.timeLabel
            Accessible.onPressAction: row.entry.openTimePicker()
            Keys.onReturnPressed: row.entry.openTimePicker()
            Keys.onEnterPressed: row.entry.openTimePicker()
            Keys.onSpacePressed: row.entry.openTimePicker()
            MouseArea {
                anchors.fill: parent
                anchors.margins: -Theme.touchExtra
                onClicked: row.entry.openTimePicker()
            }
            FocusFrame { shown: timeText.activeFocus }
        }
        DialogSwitch {
            objectName: "eventMode" + row.entry.position
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: row.entry.timeLabel
            checked: row.entry.modeOn
            onToggled: (on) => row.entry.setMode(on)
        }
    }
    DayRow {
        id: dayRow
        anchors.top: timeRow.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        entry: row.entry
    }
    Item {
        anchors.top: dayRow.bottom
        x: Theme.spacingXxs
        width: parent.width - Theme.spacingS
        height: Theme.eventVolumeHeight
        Text {
            id: volumeLabel
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: row.entry.volumeLabel
            color: Theme.text
            font: Theme.small
        }
        DialogSlider {
            objectName: "eventVolume" + row.entry.position
            anchors.left: volumeLabel.right
            anchors.leftMargin: Theme.spacingXs
            anchors.right: volumeValue.left
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.eventVolumeHeight
            from: 0
            to: row.entry.volumeMax
            value: row.entry.volume
            name: row.entry.volumeLabel
            onMoved: (v) => row.entry.slideVolume(v)
            onReleased: row.entry.releaseVolume()
        }
        Text {
            id: volumeValue
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.eventVolumeValueWidth
            horizontalAlignment: Text.AlignRight
            text: row.entry.volumeText
            color: Theme.text
            font: Theme.small
        }
    }
}
