import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.MainScreen

// The playlist's list view. Its cards reach the playlist header's state through it
// (ListView.view), so that they use nothing outside their own file. Tab reaches the list as
// one stop; the keys then move between its cards and Enter plays one.
ListView {
    id: list
    required property PlaylistHeaderState playlistHeader
    // Beside the cards, the room a pointer's scroll bar takes, so that it covers none of them.
    readonly property real barSpace: ScrollBars.pointer ? Theme.scrollBarWidthPointer : 0

    activeFocusOnTab: true
    keyNavigationEnabled: false
    Keys.onPressed: event => {
        event.accepted = listKeys.handle(event.key, event.modifiers, list.currentIndex)
    }
    ListKeyHandler {
        id: listKeys
        count: list.count
        pageRows: list.height / Theme.playlistCardHeight
        onMoveRequested: row => {
            list.currentIndex = row
            list.positionViewAtIndex(row, ListView.Contain)
        }
        onActivateRequested: row => list.playlistHeader.entryTap(row)
    }
    ScrollBar.vertical: ListScrollBar {}

    // Another list starts at its top; its rows are changed in place rather than reset, so the
    // view would keep the old list's position by itself.
    Connections {
        target: list.playlistHeader.items
        function onListReplaced() {
            list.cancelFlick()
            list.forceLayout()
            list.contentY = list.originY - list.topMargin
            list.currentIndex = 0
        }
    }
}
