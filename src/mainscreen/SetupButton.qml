import QtQuick
import Choralink.Ui
import Choralink.MainScreen
import QtQuick.Controls

// The start screen's device setup button.
RoundButton {
    font.family: Theme.iconFont
    font.pixelSize: 24
    text: Theme.glyph(0xE812)
}
