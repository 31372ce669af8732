import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Drawer

// The entries of the user, room and zone menu. Its entries reach the menu's state through it
// (ListView.view), so that they use nothing outside their own file. Up and Down move between
// the entries (the delegate is set by the panel, so that the two files do not import each
// other), Left and Right between the controls of one, Enter and Space use the control, Tab
// switches between the rooms and the zones.
ListView {
    id: list
    required property ChoralinkPopupMenuState menu
    property string keyControl: "entry"

    model: menu.entries
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: menu.draggedEntry < 0
    keyNavigationEnabled: false
    currentIndex: -1
    Accessible.role: Accessible.List

    function moveKey(step: int) {
        const next = menu.nextEntry(currentIndex, step)
        if (next >= 0) {
            currentIndex = next
            keyControl = "entry"
            positionViewAtIndex(currentIndex, ListView.Contain)
        }
    }
    function moveControl(step: int) {
        const next = menu.nextKeyControl(currentIndex, keyControl, step)
        if (next !== "")
            keyControl = next
    }

    onActiveFocusChanged: if (activeFocus && currentIndex < 0) moveKey(1)
    onCountChanged: if (currentIndex >= count) currentIndex = count - 1
    Keys.onUpPressed: moveKey(-1)
    Keys.onDownPressed: moveKey(1)
    Keys.onLeftPressed: moveControl(-1)
    Keys.onRightPressed: moveControl(1)
    Keys.onReturnPressed: menu.activate(currentIndex, keyControl)
    Keys.onEnterPressed: menu.activate(currentIndex, keyControl)
    Keys.onSpacePressed: menu.activate(currentIndex, keyControl)
    Keys.onTabPressed: {
        menu.tapTab(menu.roomsTabActive ? menu.zonesWindow : menu.roomsWindow)
        currentIndex = -1
        moveKey(1)
    }

    ScrollBar.vertical: ListScrollBar {}
}
