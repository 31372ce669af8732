import QtQuick
import Choralink.Dialogs

// An entry without a view of its own: the header's caption, a kind unknown to dialogs, a
// timer that only carries its switch's state.
Item {
    required property DialogEntry entry
    width: entry.width
    height: 0
}
