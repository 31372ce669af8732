import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.MainScreen

// The start screen's speaker setup button.
RoundButton {
    id: button
    required property SplashScreenState splash
    objectName: "setupRoundButton"
    font.family: Glyphs.fontFamily
    font.pixelSize: Theme.glyphHeader
    text: splash.setupGlyph
    Accessible.role: Accessible.Button
    Accessible.name: Texts.text("Connect Tavik-Choralink device", Texts.revision)
    ToolTip.text: Accessible.name
    ToolTip.visible: hovered
    ToolTip.delay: Hints.toolTipDelay
    onClicked: splash.startSetup()
}
