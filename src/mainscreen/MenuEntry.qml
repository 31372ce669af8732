import QtQuick
import Choralink.Ui
import Choralink.MainScreen

// One entry of the user, room and zone menu; the active one is highlighted. A tap chooses it.
Rectangle {
    id: entry
    required property int index
    required property string caption
    required property string state
    readonly property MenuList list: ListView.view as MenuList

    objectName: "menuEntry" + index
    width: list ? list.width : 0
    height: 44
    radius: 6
    color: state === "1" ? Theme.highlight : "transparent"
    Accessible.role: Accessible.MenuItem
    Accessible.name: caption

    Text {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 12
        width: parent.width - 24
        elide: Text.ElideRight
        text: entry.caption
        color: Theme.text
        font: Theme.entry
    }
    MouseArea {
        anchors.fill: parent
        onClicked: entry.list.menus.choose(entry.index)
    }
}
