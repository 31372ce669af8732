import QtQuick
import Choralink.Ui

// The ring drawn around a control that has the keyboard focus.
Rectangle {
    property bool shown: false
    anchors.fill: parent
    anchors.margins: -Theme.lineWidth
    radius: Theme.radiusS
    color: "transparent"
    border.width: Theme.lineWidth
    border.color: Theme.primaryLight
    visible: shown
}
