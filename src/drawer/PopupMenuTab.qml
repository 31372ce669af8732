import QtQuick
import Choralink.Ui

// A tab of the room and zone menu: a glyph and a label. The tab of the list shown is bright and
// takes no taps; the other one is faint and switches to its list.
Item {
    id: tab
    property string glyph
    property string label
    property int spacing: Theme.spacingS
    property bool centred: true
    property bool active: false
    required property int fadeMs
    signal tapped()

    width: Theme.menuTabWidth
    height: Theme.menuTabHeight
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selected: active
    Accessible.onPressAction: if (!tab.active) tab.tapped()

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusM
        color: area.pressed && !tab.active ? Theme.entryPressed : "transparent"
    }
    Row {
        x: tab.centred ? (tab.width - width) / 2 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: tab.spacing
        Text {
            anchors.verticalCenter: parent.verticalCenter
            font.family: Glyphs.fontFamily
            font.pixelSize: Theme.glyphLarge
            text: tab.glyph
            color: Theme.foreground
            opacity: tab.active ? 1 : Theme.inactiveOpacity
            Behavior on opacity { NumberAnimation { duration: tab.fadeMs } }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: tab.label
            color: Theme.text
            opacity: tab.active ? 1 : Theme.inactiveOpacity
            font.pixelSize: Theme.fontEntry
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: if (!tab.active) tab.tapped()
    }
}
