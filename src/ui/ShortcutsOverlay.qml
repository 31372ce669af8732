import QtQuick
import Choralink.Ui

// The list of the window's keyboard shortcuts over a dimmed window, shown while the table says
// so (F1 or Ctrl+? opens and closes it, Escape closes it). It takes the pointer while shown.
// The table's texts are made when the overlay is first shown: laid out with the window, they
// would read the font configuration and the fonts before the first frame, which shows no text.
Rectangle {
    id: overlay
    objectName: "shortcutsOverlay"
    visible: ShortcutTable.overlayShown
    color: Theme.overlayScrim
    z: 1000

    MouseArea {
        objectName: "shortcutsOverlayArea"
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: Texts.text("Cancel", Texts.revision)
        onClicked: ShortcutTable.overlayShown = false
    }

    // Latched: once made, the table stays.
    property bool tableWanted: false
    onVisibleChanged: if (visible) tableWanted = true

    Loader {
        anchors.fill: parent
        active: overlay.tableWanted
        sourceComponent: Component {
            Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2 * Theme.spacingM,
                                    table.width + 2 * Theme.spacingL)
                    height: Math.min(parent.height - 2 * Theme.spacingM,
                                     table.height + 2 * Theme.spacingL)
                    radius: Theme.radiusM
                    color: Theme.dialogBackground
                    clip: true
                    Accessible.role: Accessible.Dialog
                    Accessible.name: title.text

                    Column {
                        id: table
                        x: Theme.spacingL
                        y: Theme.spacingL
                        spacing: Theme.spacingS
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
        }
    }
}
