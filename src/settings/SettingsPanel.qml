import QtQuick
import Choralink.Ui

// One panel of the settings screen: a dark box with a shadow and a title over its rows.
Item {
    id: panel
    required property string title
    default property alias rows: column.data

    implicitHeight: box.height + 2

    Rectangle {
        // The shadow, 2 below the box.
        x: box.x - 1
        y: box.y + 2
        width: box.width + 2
        height: box.height + 1
        radius: 10
        color: Qt.rgba(0x21 / 255, 0x21 / 255, 0x21 / 255, 0.5)
    }
    Rectangle {
        id: box
        width: panel.width
        height: column.implicitHeight + 28
        radius: 10
        color: Qt.rgba(0, 0, 0, 0.65)
        clip: true
        Behavior on height { NumberAnimation { duration: 250 } }

        Column {
            id: column
            x: 16
            y: 20
            width: box.width - 32
            spacing: 0
            Text {
                width: parent.width
                bottomPadding: 8
                text: panel.title
                color: Theme.text
                font: Theme.largeBold
                Accessible.role: Accessible.Heading
                Accessible.name: panel.title
            }
        }
    }
}
