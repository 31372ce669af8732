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
    readonly property real inset: Theme.gaugeInset
    readonly property real trackWidth: width - 2 * inset

    Rectangle {
        x: gauge.inset
        anchors.verticalCenter: parent.verticalCenter
        width: gauge.position * gauge.trackWidth
        height: Theme.lineWidth
        color: gauge.inBand ? Theme.foreground : Theme.fault
    }
    Rectangle {
        x: gauge.inset + gauge.position * gauge.trackWidth
        anchors.verticalCenter: parent.verticalCenter
        width: gauge.trackWidth - gauge.position * gauge.trackWidth
        height: Theme.lineWidth
        color: gauge.inBand ? Theme.primaryDark : Theme.alert
    }
    Rectangle {
        objectName: "gaugeKnob"
        x: gauge.inset + gauge.position * gauge.trackWidth - width / 2
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.gaugeKnobSize
        height: Theme.gaugeKnobSize
        radius: width / 2
        color: gauge.clamped ? "transparent" : (gauge.inBand ? Theme.foreground : Theme.fault)
        border.width: gauge.clamped ? Theme.lineWidth : 0
        border.color: gauge.inBand ? Theme.foreground : Theme.fault
    }
}
