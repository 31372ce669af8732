import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.RoomDebug

// The list of room cards. Its cards reach the screen's state through it (ListView.view), so
// that they use nothing outside their own file.
ListView {
    required property RoomDebugState roomDebug
    // Beside the cards, the room a pointer's scroll bar takes, so that it covers none of them.
    readonly property real barSpace: ScrollBars.pointer ? Theme.scrollBarWidthPointer : 0

    ScrollBar.vertical: ListScrollBar {}
}
