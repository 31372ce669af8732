import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A text to enter: the prompt, the field (Enter submits) and OK. Empty text sends nothing.
Column {
    id: column
    required property DialogEntry entry
    width: entry.width
    Text {
        width: parent.width
        visible: text !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: column.entry.info
        color: Theme.text
        font: Theme.entry
    }
    DialogTextField {
        id: field
        objectName: "dialogEdit" + column.entry.position
        width: parent.width
        textEntry: column.entry.textEntry
        name: column.entry.accessibleName
        onAccepted: column.entry.submit()
        Component.onCompleted: if (column.entry.takesFocus) field.focusField()
    }
    Item {
        width: parent.width
        height: Theme.spacingL
    }
    Rectangle {
        width: parent.width
        height: Theme.dialogLineHeight
        radius: Theme.radiusS
        color: "transparent"
        border.width: Theme.hairline
        border.color: Theme.foreground
        DialogButton {
            objectName: "dialogEditOk" + column.entry.position
            anchors.fill: parent
            anchors.margins: Theme.hairline
            text: column.entry.okLabel
            onClicked: column.entry.submit()
        }
    }
    Item {
        width: parent.width
        height: Theme.spacingXs
    }
}
