import QtQuick
import QtQuick.Controls
import Choralink.Ui

// A small button of a drawer row or menu entry: a glyph of the icon font, or a plain symbol.
// An inactive button shows its glyph faintly and still takes its taps (doing nothing), so that
// they do not reach the row below.
Item {
    id: button
    property string glyph
    property string symbol
    // The glyph is drawn in the icon font unless this is cleared (a symbol of the text font).
    property bool iconFont: true
    property int glyphSize: 20
    property color color: "white"
    property bool active: true
    property bool keyFocused: false
    property string name
    property string tip
    signal activated()

    width: 34
    height: 46
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.ignored: !visible
    Accessible.onPressAction: if (button.active) button.activated()

    Rectangle {
        anchors.centerIn: parent
        width: 34
        height: 34
        radius: 17
        color: area.pressed && button.active ? Qt.rgba(1, 1, 1, 0.18) : "transparent"
        border.color: "white"
        border.width: button.keyFocused ? 1 : 0
    }
    Text {
        visible: button.symbol === ""
        anchors.centerIn: parent
        font.family: button.iconFont ? Glyphs.fontFamily : ""
        font.pixelSize: button.glyphSize
        text: button.glyph
        color: button.color
        opacity: button.active ? 1 : 0.45
    }
    // Made only for a symbol: most buttons are glyphs, and a drawn symbol costs more.
    Loader {
        active: button.symbol !== ""
        anchors.centerIn: parent
        sourceComponent: PlainSymbol {
            width: button.glyphSize
            height: button.glyphSize
            symbol: button.symbol
            color: button.color
            opacity: button.active ? 1 : 0.45
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: button.tip !== ""
        onClicked: if (button.active) button.activated()
    }
    Loader {
        active: area.containsMouse && button.tip !== ""
        sourceComponent: ToolTip {
            visible: true
            text: button.tip
        }
    }
}
