import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A dividing line.
Rectangle {
    required property DialogEntry entry
    width: entry.width
    height: Theme.hairline
    color: Theme.divider
}
