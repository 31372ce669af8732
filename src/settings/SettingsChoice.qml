import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Settings

// A row of the settings screen with a label and a drop-down of the row's options. The drop-down
// shows the option the row has: a choice asks the row, and the new option is shown once the
// state (or the server) has it.
Item {
    id: row
    required property string label
    required property SettingsRow setting

    property alias control: box
    implicitHeight: Theme.settingsChoiceHeight
    width: parent ? parent.width : 0
    visible: setting.shown

    Text {
        anchors.left: parent.left
        anchors.right: box.left
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: Theme.text
        font: Theme.entry
        wrapMode: Text.WordWrap
    }
    ComboBox {
        id: box
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(Theme.settingsChoiceWidth, row.width / 2)
        model: row.setting.options
        currentIndex: row.setting.selected
        focusPolicy: Qt.StrongFocus
        Accessible.name: row.label
        background: Rectangle {
            color: box.activeFocus ? Theme.highlight : "transparent"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Theme.hairline
                color: Theme.primary
            }
        }
        contentItem: Text {
            leftPadding: Theme.spacingXs
            text: box.displayText
            color: Theme.text
            font: Theme.entry
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        popup.background: Rectangle { color: Theme.primaryDark }
        onActivated: (index) => {
            // Back to the state's value; the state decides what is shown.
            box.currentIndex = Qt.binding(() => row.setting.selected)
            row.setting.choose(index)
        }
    }
}
