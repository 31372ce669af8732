import QtQuick
import Choralink.Ui

// A round 34x34 button of the volume row with one icon-font glyph that cross-fades when the
// glyph changes.
IconButton {
    id: button
    property string glyph
    property bool shown: true

    width: Theme.mixerButtonSize
    height: Theme.mixerButtonSize
    padding: 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.mixerFadeMs } }
    background: Rectangle {
        radius: Theme.mixerButtonRadius
        color: button.pressed ? Theme.buttonPressed : "transparent"
    }
    contentItem: Text {
        text: button.glyph
        font.family: Glyphs.fontFamily
        font.pixelSize: Theme.glyphBar
        color: Theme.foreground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Behavior on text {
            SequentialAnimation {
                // Out and in again, each half the row's fade.
                NumberAnimation {
                    target: button.contentItem; property: "opacity"; to: 0
                    duration: Theme.mixerFadeMs / 2
                }
                PropertyAction {}
                NumberAnimation {
                    target: button.contentItem; property: "opacity"; to: 1
                    duration: Theme.mixerFadeMs / 2
                }
            }
        }
    }
}
