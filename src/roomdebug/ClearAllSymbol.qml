import QtQuick
import QtQuick.Shapes
import Choralink.Ui

// The clear-all symbol of "Clear room data": three lines, and a cross at the end of the last.
Shape {
    id: symbol
    property color color: Theme.foreground
    readonly property real unit: Math.min(width, height) / 24

    ShapePath {
        strokeColor: symbol.color
        strokeWidth: 2 * symbol.unit
        fillColor: "transparent"
        capStyle: ShapePath.FlatCap
        PathSvg {
            path: "M %1 %2 L %3 %2 M %1 %4 L %3 %4 M %1 %5 L %6 %5"
                .arg(3 * symbol.unit).arg(6 * symbol.unit).arg(21 * symbol.unit)
                .arg(11 * symbol.unit).arg(16 * symbol.unit).arg(12 * symbol.unit)
        }
    }
    ShapePath {
        strokeColor: symbol.color
        strokeWidth: 2 * symbol.unit
        fillColor: "transparent"
        PathSvg {
            path: "M %1 %2 L %3 %4 M %3 %2 L %1 %4"
                .arg(15 * symbol.unit).arg(14 * symbol.unit).arg(21 * symbol.unit)
                .arg(20 * symbol.unit)
        }
    }
}
