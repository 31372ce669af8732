import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// The time picker of a timer entry, over the dialog: hours and minutes, OK and Cancel. Enter
// confirms and Escape cancels (Escape closes only the picker, not the dialog).
FocusScope {
    id: picker
    required property TimePickerState picker

    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape }
    Keys.onEscapePressed: picker.picker.cancel()
    Keys.onReturnPressed: picker.picker.confirm()
    Keys.onEnterPressed: picker.picker.confirm()
    Keys.onTabPressed: (event) => { event.accepted = false }

    Component.onCompleted: hours.forceActiveFocus()
    Connections {
        target: picker.picker
        function onMinutesNext() { minutes.forceActiveFocus() }
    }

    // Around the panel: a tap cancels.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: picker.picker.cancel()
        onWheel: (wheel) => { wheel.accepted = true }
    }
    Rectangle {
        id: panel
        objectName: "timePicker"
        anchors.centerIn: parent
        width: Theme.timePickerSize
        height: Theme.timePickerSize
        radius: Theme.radiusM
        color: Theme.popupSurface
        border.color: Theme.outlineFaint
        Accessible.role: Accessible.Dialog
        Accessible.name: picker.picker.title
        MouseArea {
            anchors.fill: parent
        }
        Text {
            x: Theme.spacingL
            y: Theme.spacingM
            text: picker.picker.title
            color: Theme.text
            font: Theme.bold
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.timePickerColumnsTop
            spacing: Theme.spacingS
            TimeColumn {
                id: hours
                objectName: "pickerHours"
                picker: picker.picker
                column: TimePickerState.Hours
                text: picker.picker.hoursText
                name: picker.picker.title
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: ":"
                color: Theme.text
                font.pixelSize: Theme.fontTimeDigits
                font.bold: true
            }
            TimeColumn {
                id: minutes
                objectName: "pickerMinutes"
                picker: picker.picker
                column: TimePickerState.Minutes
                text: picker.picker.minutesText
                name: picker.picker.title
            }
        }
        Row {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spacingM
            spacing: Theme.spacingS
            DialogButton {
                objectName: "pickerCancel"
                width: Theme.timePickerButtonWidth
                height: Theme.dialogLineHeight
                text: Texts.text("Cancel", Texts.revision)
                onClicked: picker.picker.cancel()
            }
            DialogButton {
                objectName: "pickerOk"
                width: Theme.timePickerButtonWidth
                height: Theme.dialogLineHeight
                fill: Theme.primary
                text: Texts.text("OK", Texts.revision)
                onClicked: picker.picker.confirm()
            }
        }
    }
}
