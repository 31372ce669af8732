import QtQuick
import QtQuick.Shapes
import Choralink.Ui

// The background of a side screen (settings, speaker setup, room debug): a diagonal gradient
// from the top left corner to the bottom right one, dark grey, lighter in the middle, dark grey
// again.
Shape {
    id: background
    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: background.width
            y2: background.height
            GradientStop { position: 0.0; color: Theme.screenGradientEdge }
            GradientStop { position: 0.5; color: Theme.screenGradientMiddle }
            GradientStop { position: 1.0; color: Theme.screenGradientEdge }
        }
        startX: 0
        startY: 0
        PathLine { x: background.width; y: 0 }
        PathLine { x: background.width; y: background.height }
        PathLine { x: 0; y: background.height }
        PathLine { x: 0; y: 0 }
    }
}
