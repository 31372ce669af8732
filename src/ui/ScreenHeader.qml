import QtQuick
import Choralink.Ui

// The header of a side screen (settings, speaker setup, room debug): the way back, the screen's
// glyph and title, and at the right end the screen's own buttons (the header's children). The
// bar lies over the screen's background, or is filled with the primary colour.
Rectangle {
    id: header
    // The object names of the back button and of the title, for the screen's tests.
    property string backName
    property string titleName
    property string glyph
    property string title
    property bool filled: false
    default property alias trailing: trailingRow.data
    signal backClicked()

    height: Theme.titleBarHeight
    color: filled ? Theme.primary : "transparent"
    // Its buttons, the screen's too: a white glyph on no box, a light veil while pressed, and
    // white also while the keyboard is on one (the focus ring shows that).
    palette.button: "transparent"
    palette.mid: Theme.buttonPressed
    palette.buttonText: Theme.text
    palette.highlight: Theme.text

    IconButton {
        id: back
        objectName: header.backName
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        font.family: Glyphs.fontFamily
        font.pixelSize: Theme.glyphBack
        text: Glyphs.back
        focusPolicy: Qt.StrongFocus
        hint: Texts.text("Back to Main", Texts.revision)
        onClicked: header.backClicked()
    }
    Text {
        id: symbol
        anchors.left: back.right
        anchors.leftMargin: Theme.spacingXs
        anchors.verticalCenter: parent.verticalCenter
        text: header.glyph
        font.family: Glyphs.fontFamily
        font.pixelSize: Theme.glyphHeader
        color: Theme.foreground
    }
    Text {
        objectName: header.titleName
        anchors.left: symbol.right
        anchors.leftMargin: Theme.spacingS
        anchors.right: trailingRow.left
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: header.title
        color: Theme.text
        font: Theme.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: Theme.screenHeaderEndMargin
        anchors.verticalCenter: parent.verticalCenter
    }
}
