import QtQuick
import Choralink.Dialogs

// A dividing line.
Rectangle {
    required property DialogEntry entry
    width: entry.width
    height: 1
    color: "#424242"
}
