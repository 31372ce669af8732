import QtQuick
import QtQuick.Shapes

// The screen's background: a diagonal gradient from the top left to the bottom right, dark grey,
// lighter in the middle, dark grey again.
Shape {
    id: background
    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: background.width
            y2: background.height
            GradientStop { position: 0.0; color: "#222222" }
            GradientStop { position: 0.5; color: "#444444" }
            GradientStop { position: 1.0; color: "#222222" }
        }
        startX: 0
        startY: 0
        PathLine { x: background.width; y: 0 }
        PathLine { x: background.width; y: background.height }
        PathLine { x: 0; y: background.height }
        PathLine { x: 0; y: 0 }
    }
}
