import QtQuick
import Choralink.Ui

// A row button that draws a plain symbol (the power symbols, the arrows of a section) instead
// of a glyph.
RowButton {
    id: button
    property string symbol

    PlainSymbol {
        anchors.centerIn: parent
        width: button.glyphSize
        height: button.glyphSize
        symbol: button.symbol
        color: button.color
        opacity: button.active ? 1 : 0.45
    }
}
