import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// An action: a box showing caption and info; a tap closes the dialog and sends the action.
Rectangle {
    id: box
    required property DialogEntry entry
    objectName: "dialogAction" + entry.position
    width: entry.width
    height: 40
    radius: 4
    color: mouse.pressed ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.8)
                         : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.5)
    border.width: 1
    border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: entry.accessibleName
    Accessible.onPressAction: box.entry.tap()
    Keys.onReturnPressed: box.entry.tap()
    Keys.onEnterPressed: box.entry.tap()
    Keys.onSpacePressed: box.entry.tap()

    Text {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 4
        anchors.bottomMargin: 4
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
