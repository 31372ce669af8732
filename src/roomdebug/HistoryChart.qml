import QtQuick
import QtQuick.Shapes
import Choralink.Ui
import Choralink.RoomDebug

// A room's last minutes: its latency as a white line (the room's own latency is the faint line
// in the middle, the top twice that), and a red bar for every moment it lost packets or was
// interrupted.
HistoryTraces {
    id: traces

    Rectangle {
        y: Math.round(traces.height / 2)
        width: traces.width
        height: Theme.hairline
        color: Theme.chartGuide
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Theme.alert
            strokeWidth: Theme.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathSvg { path: traces.faultPath }
        }
        ShapePath {
            strokeColor: Theme.foreground
            strokeWidth: Theme.chartLineWidth
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: traces.latencyPath }
        }
    }
}
