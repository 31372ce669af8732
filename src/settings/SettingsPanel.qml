import QtQuick
import Choralink.Ui

// One panel of the settings screen: a dark box with a shadow and a title over its rows.
Item {
    id: panel
    required property string title
    default property alias rows: column.data

    implicitHeight: box.height + Theme.panelShadowDrop

    Rectangle {
        // The shadow, 2 below the box.
        x: box.x - Theme.hairline
        y: box.y + Theme.panelShadowDrop
        width: box.width + 2 * Theme.hairline
        height: box.height + Theme.hairline
        radius: Theme.radiusL
        color: Theme.panelShadow
    }
    Rectangle {
        id: box
        width: panel.width
        height: column.implicitHeight + Theme.panelPaddingTop + Theme.panelPaddingBottom
        radius: Theme.radiusL
        color: Theme.panelSurface
        clip: true
        Behavior on height { NumberAnimation { duration: Theme.panelResizeMs } }

        Column {
            id: column
            x: Theme.spacingL
            y: Theme.panelPaddingTop
            width: box.width - 2 * Theme.spacingL
            spacing: 0
            Text {
                width: parent.width
                bottomPadding: Theme.spacingS
                text: panel.title
                color: Theme.text
                font: Theme.largeBold
                Accessible.role: Accessible.Heading
                Accessible.name: panel.title
            }
        }
    }
}
