import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// The dialog's header: a round close button and the caption, on a bar with rounded upper
// corners.
Item {
    id: header
    required property ChoralinkPopUpDialogState dialog
    height: Theme.dialogLineHeight

    Rectangle {
        anchors.fill: parent
        radius: Theme.dialogRadius
        color: Theme.dialogHeader
    }
    // Square lower corners.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.dialogRadius
        color: Theme.dialogHeader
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
        x: Theme.spacingXs
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.dialogCloseSize
        height: Theme.dialogCloseSize
        radius: width / 2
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
            radius: width / 2
            color: Theme.ripple
            opacity: 0
        }
        Text {
            anchors.centerIn: parent
            text: header.dialog.closeGlyph
            font.family: Glyphs.fontFamily
            font.pixelSize: Theme.iconSize
            color: Theme.closeGlyph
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
            duration: Theme.rippleMs
        }
        FocusFrame { shown: close.activeFocus }
    }
    Text {
        anchors.left: close.right
        anchors.leftMargin: Theme.spacingXs + Theme.dialogTitleLeft
        anchors.right: parent.right
        anchors.rightMargin: Theme.dialogTitleRight
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: header.dialog.headerText
        color: Theme.text
        font: Theme.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
