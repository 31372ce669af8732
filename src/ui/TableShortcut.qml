import QtQuick
import Choralink.Ui

// One shortcut of the window's table: its keys come from the table, and it rests while a text
// field has the keyboard or the shortcuts overlay covers the window (the table decides which
// actions still act then). `free` is the owner's own condition.
Shortcut {
    required property int action
    property bool free: true

    sequences: Array.from(ShortcutTable.sequences(action))
    enabled: free && ShortcutTable.allows(action, ShortcutTable.typing, ShortcutTable.overlayShown)
}
