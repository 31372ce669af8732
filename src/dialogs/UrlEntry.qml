import QtQuick
import Choralink.Dialogs

// A web address to sign in with: the dialog closes and the page opens in the browser.
Rectangle {
    id: box
    required property DialogEntry entry
    width: entry.width
    height: 32
    radius: 8
    color: "transparent"
    border.width: 1
    border.color: "white"
    DialogButton {
        objectName: "dialogUrl" + box.entry.position
        anchors.fill: parent
        anchors.margins: 2
        fill: Qt.rgba(0, 0, 0, 0.26)
        text: box.entry.caption
        onClicked: box.entry.tap()
    }
}
