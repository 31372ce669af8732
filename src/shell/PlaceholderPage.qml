import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Shell

// A side screen that is not built yet: its title and the way back.
Page {
    id: page
    required property NavigationState navigation

    background: Rectangle { color: Theme.background }

    header: Rectangle {
        height: 50
        color: Theme.primary
        IconButton {
            id: backButton
            objectName: "pageBackButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: Glyphs.fontFamily
            font.pixelSize: 22
            text: Glyphs.back
            hint: Texts.text("Back to Main", Texts.revision)
            onClicked: page.navigation.close("")
        }
        Label {
            anchors.left: backButton.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: page.title
            elide: Text.ElideRight
            color: Theme.text
            font: Theme.largeBold
        }
    }

    Button {
        objectName: "pageCloseButton"
        anchors.centerIn: parent
        text: Texts.text("Back to Main", Texts.revision)
        onClicked: page.navigation.close("")
    }
}
