import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Drawer

// The drawer's scrolling column. Its rows reach the drawer's state through it (ListView.view),
// so that they use nothing outside their own file; the drawer sets the delegate, so that the
// list and its row do not import each other. Up and Down move between the rows that do
// something, Left and Right between the controls of a row, Enter and Space use the control.
ListView {
    id: list
    required property ChoralinkDrawerState drawer
    // The control of the current row that the keyboard uses.
    property string keyControl: "row"

    // The rows are made only once they are wanted (the drawer's first opening).
    property bool rowsWanted: true
    model: rowsWanted ? drawer.rows : null
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: drawer.draggedRow < 0
    keyNavigationEnabled: false
    currentIndex: -1
    Accessible.role: Accessible.List
    Accessible.name: "Drawer"

    add: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: list.drawer.sectionMs }
    }
    remove: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: list.drawer.sectionMs }
    }
    displaced: Transition {
        NumberAnimation { property: "y"; duration: list.drawer.sectionMs }
    }

    function moveKey(step: int) {
        const next = drawer.nextKeyRow(currentIndex, step)
        if (next !== currentIndex) {
            currentIndex = next
            keyControl = drawer.firstKeyControl(currentIndex)
            positionViewAtIndex(currentIndex, ListView.Contain)
        }
    }
    function moveControl(step: int) {
        const next = drawer.nextKeyControl(currentIndex, keyControl, step)
        if (next !== "")
            keyControl = next
    }

    // A view given its model starts on its first row; the keyboard starts on the first row
    // that does something.
    onModelChanged: currentIndex = -1
    onActiveFocusChanged: if (activeFocus && currentIndex < 0) moveKey(1)
    Keys.onUpPressed: moveKey(-1)
    Keys.onDownPressed: moveKey(1)
    Keys.onLeftPressed: moveControl(-1)
    Keys.onRightPressed: moveControl(1)
    Keys.onReturnPressed: drawer.activate(currentIndex, keyControl)
    Keys.onEnterPressed: drawer.activate(currentIndex, keyControl)
    Keys.onSpacePressed: drawer.activate(currentIndex, keyControl)

    ScrollBar.vertical: ListScrollBar {}
}
