pragma ComponentBehavior: Bound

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
        // Escape closes the open list only: the window's back (Escape) would close the screen.
        Keys.onShortcutOverride: (event) => {
            if (event.key === Qt.Key_Escape && box.popup.visible)
                event.accepted = true
        }
        popup.background: Rectangle { color: Theme.optionSurface }
        // Every option in white on the list's dark blue, the highlighted one on the brand blue.
        delegate: ItemDelegate {
            id: option
            required property int index
            required property string modelData
            width: ListView.view ? ListView.view.width : 0
            text: modelData
            highlighted: box.highlightedIndex === index
            hoverEnabled: box.hoverEnabled
            contentItem: Text {
                leftPadding: Theme.spacingXs
                text: option.text
                color: Theme.text
                font.pixelSize: Theme.fontEntry
                font.bold: box.currentIndex === option.index
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                color: option.highlighted || option.down ? Theme.optionHighlight
                                                         : Theme.optionSurface
            }
        }
        onActivated: (index) => {
            // Back to the state's value; the state decides what is shown.
            box.currentIndex = Qt.binding(() => row.setting.selected)
            row.setting.choose(index)
        }
    }
}
