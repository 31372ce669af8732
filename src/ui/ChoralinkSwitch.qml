import QtQuick
import Choralink.Ui
import QtQuick.Controls

// The theme's switch: a white thumb on the primary colour when on, on the primary colour at 70%
// when off.
Switch {
    id: control
    indicator: Rectangle {
        implicitWidth: Theme.switchWidth
        implicitHeight: Theme.switchHeight
        x: control.leftPadding
        y: parent.height / 2 - height / 2
        radius: height / 2
        color: control.checked ? Theme.primary : Theme.unselected
        border.color: Theme.outlineFaint
        Rectangle {
            x: control.checked ? parent.width - width - Theme.switchThumbInset
                               : Theme.switchThumbInset
            y: Theme.switchThumbInset
            width: Theme.switchThumbSize
            height: Theme.switchThumbSize
            radius: width / 2
            color: Theme.foreground
            Behavior on x { NumberAnimation { duration: Theme.switchMs } }
        }
    }
}
