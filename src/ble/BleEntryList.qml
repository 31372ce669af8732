import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.BleSetup

// The entries of the speaker setup. Its cards reach the setup's state through it (ListView.view),
// so that they use nothing outside their own file.
ListView {
    id: list
    required property BleSetupState setup

    // Another list starts at its top; its rows are changed in place rather than reset, so the
    // view would keep the old list's position by itself.
    Connections {
        target: list.setup.entries
        function onListReplaced() {
            list.cancelFlick()
            list.forceLayout()
            list.contentY = list.originY - list.topMargin
        }
    }

    ScrollBar.vertical: ListScrollBar {}
}
