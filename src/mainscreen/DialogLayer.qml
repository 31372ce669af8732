import QtQuick
import Choralink.Ui
import Choralink.MainScreen

// The dialog layer for the server's dialogs: their entries, one per line, and a way to close.
ModalLayer {
    id: layer
    objectName: "dialogLayer"
    required property DialogLayerState dialogLayer

    shown: dialogLayer.shown
    fadeMs: 100
    onDimmedTapped: dialogLayer.close()
    onFadeEnded: dialogLayer.fadeEnded()
    card.height: Math.min(layer.height - 160, rows.contentHeight + closeButton.height + 36)

    ListView {
        id: rows
        objectName: "dialogRows"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: closeButton.top
        anchors.margins: 12
        clip: true
        model: layer.dialogLayer.items
        delegate: Text {
            required property string caption
            required property string text
            width: ListView.view.width
            height: 36
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: caption !== "" ? caption : text
            color: Theme.text
            font: Theme.entry
        }
    }

    Rectangle {
        id: closeButton
        objectName: "dialogCloseButton"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 12
        width: 120
        height: 36
        radius: 18
        color: Theme.primary
        Accessible.role: Accessible.Button
        Accessible.name: closeLabel.text
        Text {
            id: closeLabel
            anchors.centerIn: parent
            text: Texts.text("Cancel", Texts.revision)
            color: Theme.text
            font: Theme.bold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: layer.dialogLayer.close()
        }
    }
}
