import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A button: its action is sent (a further dialog may follow), then the dialog closes.
Rectangle {
    id: box
    required property DialogEntry entry
    width: entry.width
    height: Theme.dialogLineHeight
    radius: Theme.radiusS
    color: "transparent"
    border.width: Theme.lineWidth
    border.color: Theme.buttonOutline
    DialogButton {
        objectName: "dialogButton" + box.entry.position
        anchors.fill: parent
        anchors.margins: Theme.lineWidth
        text: box.entry.caption
        onClicked: box.entry.tap()
    }
}
