import QtQuick
import Choralink.Ui

// The ring drawn around a control that has the keyboard focus.
Rectangle {
    property bool shown: false
    anchors.fill: parent
    anchors.margins: -2
    radius: 4
    color: "transparent"
    border.width: 2
    border.color: Theme.primaryLight
    visible: shown
}
