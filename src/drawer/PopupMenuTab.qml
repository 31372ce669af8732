import QtQuick
import Choralink.Ui

// A tab of the room and zone menu: a glyph and a label. The tab of the list shown is bright and
// takes no taps; the other one is faint and switches to its list.
Item {
    id: tab
    property string glyph
    property string label
    property int spacing: 8
    property bool centred: true
    property bool active: false
    property int fadeMs: 150
    signal tapped()

    width: 101
    height: 37
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selected: active
    Accessible.onPressAction: if (!tab.active) tab.tapped()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: area.pressed && !tab.active ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
    }
    Row {
        x: tab.centred ? (tab.width - width) / 2 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: tab.spacing
        Text {
            anchors.verticalCenter: parent.verticalCenter
            font.family: Glyphs.fontFamily
            font.pixelSize: 28
            text: tab.glyph
            color: "white"
            opacity: tab.active ? 1 : 0.6
            Behavior on opacity { NumberAnimation { duration: tab.fadeMs } }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.label
            color: "white"
            opacity: tab.active ? 1 : 0.6
            font.pixelSize: 14
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: if (!tab.active) tab.tapped()
    }
}
