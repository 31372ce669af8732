import QtQuick
import Choralink.Ui

// Stands in for a picture that could not be loaded: a picture frame, crossed out.
Item {
    width: Theme.brokenPictureSize
    height: Theme.brokenPictureSize
    Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.spacingXs
        color: "transparent"
        border.width: Theme.lineWidth
        border.color: Theme.foreground
        radius: Theme.radiusXs
    }
    Rectangle {
        anchors.centerIn: parent
        width: parent.width * 1.2
        height: Theme.lineWidth
        rotation: -45
        color: Theme.foreground
    }
}
