import QtQuick
import Choralink.MainScreen

// The playlist's list view. Its cards reach the playlist header's state through it
// (ListView.view), so that they use nothing outside their own file.
ListView {
    id: list
    required property PlaylistHeaderState playlistHeader

    // Another list starts at its top; its rows are changed in place rather than reset, so the
    // view would keep the old list's position by itself.
    Connections {
        target: list.playlistHeader.items
        function onListReplaced() {
            list.cancelFlick()
            list.forceLayout()
            list.contentY = list.originY - list.topMargin
        }
    }
}
