import QtQuick
import Choralink.Ui

// One line that scrolls when it does not fit: it speeds up, runs at a steady speed, slows
// down, pauses, and comes round again after a blank gap. A line that fits stands centred.
Item {
    id: marquee
    property string text
    property font font: Theme.entry
    required property int pixelsPerSecond
    required property int gap
    required property int rampMs
    required property int pauseMs
    readonly property bool scrolling: metrics.advanceWidth > width
    // How far the scrolling line has moved; the animation drives it, so the strip's place
    // stays a binding.
    property real offset: 0

    clip: true
    implicitHeight: Theme.nowPlayingLineHeight

    TextMetrics {
        id: metrics
        font: marquee.font
        text: marquee.text
    }
    Row {
        id: strip
        objectName: "marqueeStrip"
        anchors.verticalCenter: parent.verticalCenter
        spacing: marquee.gap
        x: marquee.scrolling ? marquee.offset : (marquee.width - metrics.advanceWidth) / 2
        Text {
            text: marquee.text
            font: marquee.font
            color: Theme.text
        }
        Text {
            visible: marquee.scrolling
            text: marquee.text
            font: marquee.font
            color: Theme.text
        }
    }
    SequentialAnimation {
        running: marquee.scrolling && marquee.visible
        loops: Animation.Infinite
        onRunningChanged: if (!running) marquee.offset = 0
        NumberAnimation {
            target: marquee
            property: "offset"
            from: 0
            to: -(metrics.advanceWidth + marquee.gap)
            duration: Math.max(2 * marquee.rampMs,
                               1000 * (metrics.advanceWidth + marquee.gap) / marquee.pixelsPerSecond)
            easing.type: Easing.InOutSine
        }
        PauseAnimation { duration: marquee.pauseMs }
    }
}
