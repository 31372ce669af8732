import QtQuick
import Choralink.Ui

// A tab of the room and zone menu.
Rectangle {
    id: tab
    property string label
    property bool selected: false
    signal tapped()

    width: 120
    height: 36
    radius: 18
    color: selected ? Theme.primary : "transparent"
    border.color: Theme.primary
    Accessible.role: Accessible.PageTab
    Accessible.name: label

    Text {
        anchors.centerIn: parent
        text: tab.label
        color: Theme.text
        font: Theme.bold
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tab.tapped()
    }
}
