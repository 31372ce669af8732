import QtQuick
import QtQuick.Controls
import Choralink.Ui

// A small button of a drawer row or menu entry showing a glyph (SymbolButton draws a plain
// symbol instead).
// An inactive button shows its glyph faintly and still takes its taps (doing nothing), so that
// they do not reach the row below.
Item {
    id: button
    property string glyph
    // The glyph is drawn in the icon font unless this is cleared (a symbol of the text font).
    property bool iconFont: true
    property int glyphSize: Theme.iconSize
    property color color: Theme.foreground
    property bool active: true
    property bool keyFocused: false
    property string name
    property string tip
    signal activated()

    width: Theme.rowButtonWidth
    height: Theme.drawerRowHeight
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.ignored: !visible
    Accessible.onPressAction: if (button.active) button.activated()

    Rectangle {
        anchors.centerIn: parent
        width: Theme.rowButtonWidth
        height: Theme.rowButtonWidth
        radius: width / 2
        color: area.pressed && button.active ? Theme.roundButtonPressed : "transparent"
        border.color: Theme.foreground
        border.width: button.keyFocused ? Theme.hairline : 0
    }
    Text {
        visible: button.glyph !== ""
        anchors.centerIn: parent
        font.family: button.iconFont ? Glyphs.fontFamily : ""
        font.pixelSize: button.glyphSize
        text: button.glyph
        color: button.color
        opacity: button.active ? 1 : 0.45
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (button.active) button.activated()
    }
    // The tip, or else the name, when the pointer rests on it.
    ToolTip.visible: area.containsMouse && ToolTip.text !== ""
    ToolTip.text: button.tip !== "" ? button.tip : button.name
    ToolTip.delay: Hints.toolTipDelay
}
