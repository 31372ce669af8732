import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// The dialog's header: a round close button and the caption, on a bar with rounded upper
// corners.
Item {
    id: header
    required property ChoralinkPopUpDialogState dialog
    height: 32

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "#424242"
    }
    // Square lower corners.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 8
        color: "#424242"
    }
    // A tap on the bar that the button does not take keeps the dialog open.
    MouseArea {
        anchors.fill: parent
        Accessible.ignored: true
        onClicked: header.dialog.insideTapped()
    }
    Rectangle {
        id: close
        objectName: "dialogClose"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: 14
        color: "transparent"
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: header.dialog.closeName
        Accessible.onPressAction: header.dialog.closeTapped()
        Keys.onReturnPressed: header.dialog.closeTapped()
        Keys.onEnterPressed: header.dialog.closeTapped()
        Keys.onSpacePressed: header.dialog.closeTapped()
        Rectangle {
            id: ripple
            anchors.fill: parent
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.3)
            opacity: 0
        }
        Text {
            anchors.centerIn: parent
            text: header.dialog.closeGlyph
            font.family: Glyphs.fontFamily
            font.pixelSize: 20
            color: Qt.rgba(1, 1, 1, 0.9)
        }
        MouseArea {
            anchors.fill: parent
            onPressed: rippleAnimation.restart()
            onClicked: header.dialog.closeTapped()
        }
        NumberAnimation {
            id: rippleAnimation
            target: ripple
            property: "opacity"
            from: 1
            to: 0
            duration: 200
        }
        FocusFrame { shown: close.activeFocus }
    }
    Text {
        anchors.left: close.right
        anchors.leftMargin: 4 + 10
        anchors.right: parent.right
        anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: header.dialog.headerText
        color: Theme.text
        font: Theme.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
