import QtQuick
import Choralink.Ui

// The latency gauge of a streaming room: a track with a knob at the room's latency plus offset,
// on a scale from 0 to twice its latency. White while the offset is within its band, red
// outside it. A value off the scale puts a hollow knob at the scale's end. It only shows; a
// touch changes nothing.
Item {
    id: gauge
    property real position: 0
    property bool inBand: true
    property bool clamped: false
    readonly property real inset: 12
    readonly property real trackWidth: width - 2 * inset

    Rectangle {
        x: gauge.inset
        anchors.verticalCenter: parent.verticalCenter
        width: gauge.position * gauge.trackWidth
        height: 2
        color: gauge.inBand ? "white" : "#F44336"
    }
    Rectangle {
        x: gauge.inset + gauge.position * gauge.trackWidth
        anchors.verticalCenter: parent.verticalCenter
        width: gauge.trackWidth - gauge.position * gauge.trackWidth
        height: 2
        color: gauge.inBand ? Theme.primaryDark : "#FF5252"
    }
    Rectangle {
        objectName: "gaugeKnob"
        x: gauge.inset + gauge.position * gauge.trackWidth - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        radius: 6
        color: gauge.clamped ? "transparent" : (gauge.inBand ? "white" : "#F44336")
        border.width: gauge.clamped ? 2 : 0
        border.color: gauge.inBand ? "white" : "#F44336"
    }
}
