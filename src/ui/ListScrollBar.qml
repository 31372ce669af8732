import QtQuick
import QtQuick.Controls
import Choralink.Ui

// The vertical scroll bar of the long lists and the dialogs: with a pointer it stays beside a
// list that does not fit and can be dragged; on a touch screen it is a thin line shown while
// the list moves.
ScrollBar {
    id: bar
    objectName: "listScrollBar"
    readonly property bool pointer: ScrollBars.pointer

    policy: ScrollBars.policy(pointer, size)
    interactive: pointer
    width: pointer ? Theme.scrollBarWidthPointer : Theme.scrollBarWidth
    padding: 0
    minimumSize: Theme.scrollBarMinimumShare

    contentItem: Rectangle {
        implicitWidth: bar.width
        radius: width / 2
        color: bar.pressed || bar.hovered ? Theme.scrollHandleActive : Theme.scrollHandle
        opacity: bar.policy === Qt.ScrollBarAlwaysOn || (bar.active && bar.size < 1) ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.scrollBarFadeMs } }
    }
}
