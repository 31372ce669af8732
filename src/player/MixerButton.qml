import QtQuick
import Choralink.Ui

// A round 34x34 button of the volume row with one icon-font glyph that cross-fades when the
// glyph changes.
IconButton {
    id: button
    property string glyph
    property bool shown: true

    width: 34
    height: 34
    padding: 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 250 } }
    background: Rectangle {
        radius: 16
        color: button.pressed ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
    }
    contentItem: Text {
        text: button.glyph
        font.family: Glyphs.fontFamily
        font.pixelSize: 22
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Behavior on text {
            SequentialAnimation {
                NumberAnimation { target: button.contentItem; property: "opacity"; to: 0; duration: 125 }
                PropertyAction {}
                NumberAnimation { target: button.contentItem; property: "opacity"; to: 1; duration: 125 }
            }
        }
    }
}
