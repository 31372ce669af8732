import QtQuick
import Choralink.Ui
import QtQuick.Controls

// The theme's switch: a white thumb on the primary colour when on, on the primary colour at 70%
// when off.
Switch {
    id: control
    indicator: Rectangle {
        implicitWidth: 44
        implicitHeight: 24
        x: control.leftPadding
        y: parent.height / 2 - height / 2
        radius: 12
        color: control.checked ? Theme.primary : Theme.unselected
        border.color: Qt.rgba(1, 1, 1, 0.25)
        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: 20
            height: 20
            radius: 10
            color: "white"
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
}
