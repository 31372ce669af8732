import QtQuick
import QtQuick.Shapes
import Choralink.RoomDebug

// A room's last minutes: its latency as a white line (the room's own latency is the faint line
// in the middle, the top twice that), and a red bar for every moment it lost packets or was
// interrupted.
HistoryTraces {
    id: traces

    Rectangle {
        y: Math.round(traces.height / 2)
        width: traces.width
        height: 1
        color: Qt.rgba(1, 1, 1, 0.2)
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "#FF5252"
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathSvg { path: traces.faultPath }
        }
        ShapePath {
            strokeColor: "white"
            strokeWidth: 1.5
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: traces.latencyPath }
        }
    }
}
