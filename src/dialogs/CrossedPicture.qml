import QtQuick

// Stands in for a picture that could not be loaded: a picture frame, crossed out.
Item {
    width: 32
    height: 32
    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        color: "transparent"
        border.width: 2
        border.color: "white"
        radius: 2
    }
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 1.2
        height: 2
        rotation: -45
        color: "white"
    }
}
