import QtQuick
import Choralink.Ui

// The outline around the item the keyboard reached (Tab): it is put into that item, so it moves
// and resizes with it, and hides while no such item is there.
Rectangle {
    id: ring
    objectName: "focusRing"
    required property KeyboardFocus keyboardFocus
    required property Item home

    parent: keyboardFocus.ringItem !== null ? keyboardFocus.ringItem : home
    visible: keyboardFocus.ringItem !== null
    anchors.fill: parent
    z: 1000
    radius: Theme.radiusS
    color: "transparent"
    border.width: Theme.lineWidth
    border.color: Theme.focusRing
}
