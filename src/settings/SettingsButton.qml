import QtQuick
import QtQuick.Controls
import Choralink.Ui

// A button of the settings screen: the caption centred in bold on the dark primary colour.
Button {
    id: button
    required property string caption
    property int cornerRadius: Theme.radiusXl
    text: button.caption
    focusPolicy: Qt.StrongFocus
    Accessible.name: button.caption
    contentItem: Text {
        text: button.caption
        color: Theme.text
        font: Theme.bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: button.cornerRadius
        color: Theme.primaryDark
        border.color: button.activeFocus ? Theme.text : "transparent"
    }
}
