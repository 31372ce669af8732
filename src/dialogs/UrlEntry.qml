import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A web address to sign in with: the dialog closes and the page opens in the browser.
Rectangle {
    id: box
    required property DialogEntry entry
    width: entry.width
    height: Theme.dialogLineHeight
    radius: Theme.radiusM
    color: "transparent"
    border.width: Theme.hairline
    border.color: Theme.foreground
    DialogButton {
        objectName: "dialogUrl" + box.entry.position
        anchors.fill: parent
        anchors.margins: Theme.spacingXxs
        fill: Theme.linkButtonFill
        text: box.entry.caption
        onClicked: box.entry.tap()
    }
}
