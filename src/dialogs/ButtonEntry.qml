import QtQuick
import Choralink.Dialogs

// A button: its action is sent (a further dialog may follow), then the dialog closes.
Rectangle {
    id: box
    required property DialogEntry entry
    width: entry.width
    height: 32
    radius: 4
    color: "transparent"
    border.width: 2
    border.color: Qt.rgba(1, 1, 1, 0.65)
    DialogButton {
        objectName: "dialogButton" + box.entry.position
        anchors.fill: parent
        anchors.margins: 2
        text: box.entry.caption
        onClicked: box.entry.tap()
    }
}
