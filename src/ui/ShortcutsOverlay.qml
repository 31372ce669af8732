import QtQuick
import Choralink.Ui

// The list of the window's keyboard shortcuts over a dimmed window, shown while the table says
// so (F1 or Ctrl+? opens and closes it, Escape closes it). It takes the pointer while shown.
Rectangle {
    id: overlay
    objectName: "shortcutsOverlay"
    visible: ShortcutTable.overlayShown
    color: Qt.rgba(0, 0, 0, 0.7)
    z: 1000

    MouseArea {
        objectName: "shortcutsOverlayArea"
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: Texts.text("Cancel", Texts.revision)
        onClicked: ShortcutTable.overlayShown = false
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 24, table.width + 32)
        height: Math.min(parent.height - 24, table.height + 32)
        radius: 8
        color: Theme.dialogBackground
        clip: true
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text

        Column {
            id: table
            x: 16
            y: 16
            spacing: 8
            Text {
                id: title
                objectName: "shortcutsTitle"
                text: Texts.text("Keyboard shortcuts", Texts.revision)
                color: Theme.text
                font: Theme.largeBold
            }
            Repeater {
                objectName: "shortcutRows"
                model: ShortcutTable.count
                delegate: ShortcutRow {}
            }
        }
    }
}
