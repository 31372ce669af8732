import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// An action: a box showing caption and info; a tap closes the dialog and sends the action.
Rectangle {
    id: box
    required property DialogEntry entry
    objectName: "dialogAction" + entry.position
    width: entry.width
    height: Theme.dialogRowHeight
    radius: Theme.radiusS
    color: mouse.pressed ? Theme.actionPressed : Theme.actionFill
    border.width: Theme.hairline
    border.color: Theme.actionBorder
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: entry.accessibleName
    Accessible.onPressAction: box.entry.tap()
    Keys.onReturnPressed: box.entry.tap()
    Keys.onEnterPressed: box.entry.tap()
    Keys.onSpacePressed: box.entry.tap()

    Text {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingS
        anchors.rightMargin: Theme.spacingS
        anchors.topMargin: Theme.spacingXs
        anchors.bottomMargin: Theme.spacingXs
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: box.entry.label
        color: Theme.text
        font: Theme.entry
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: box.entry.tap()
    }
    FocusFrame { shown: box.activeFocus }
}
