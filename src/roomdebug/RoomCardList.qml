import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.RoomDebug

// The list of room cards. Its cards reach the screen's state through it (ListView.view), so
// that they use nothing outside their own file.
ListView {
    required property RoomDebugState roomDebug

    ScrollBar.vertical: ListScrollBar {}
}
