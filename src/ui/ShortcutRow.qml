import QtQuick
import Choralink.Ui

// One row of the shortcuts overlay: the keys and what they do.
Row {
    id: row
    required property int index
    spacing: Theme.spacingL

    Text {
        width: Theme.shortcutKeysWidth
        text: ShortcutTable.keysText(row.index)
        color: Theme.text
        font: Theme.bold
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        width: Theme.shortcutTextWidth
        wrapMode: Text.WordWrap
        text: Texts.text(ShortcutTable.description(row.index), Texts.revision)
        color: Theme.text
        font: Theme.entry
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
