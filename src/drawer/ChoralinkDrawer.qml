import QtQuick
import Qt.labs.qmlmodels
import Choralink.Ui
import Choralink.Drawer

// The side drawer over the main screen: a black panel that slides in from the left over the
// dimmed screen, with the logo, the devices, users, rooms and zones, the settings, the tools and
// the information links. The state decides every row; this file slides, dims and forwards.
// Its rows are made a moment after the main screen shows (or by an earlier first opening) and
// kept while it is closed, so that opening it only slides the panel in.
Item {
    id: root
    objectName: "drawer"
    required property ChoralinkDrawerState drawer
    // 0 closed, 1 open.
    property real position: 0
    // Asked to open: the rows are made at once, so that the first frame of the slide has them.
    property bool opening: false
    readonly property bool shown: opening || position > 0 || edgeDrag.active
    // The rows are made ahead, or by a first opening before that, and kept.
    property bool rowsMade: false
    onShownChanged: if (shown) rowsMade = true
    Timer {
        interval: root.drawer.prepareMs
        running: !root.rowsMade
        onTriggered: root.rowsMade = true
    }
    // A swipe from the left edge opens the drawer.
    property bool swipeEnabled: true
    // The dimmed screen beside the panel was tapped.
    signal closeRequested()

    function open() {
        root.opening = true
        root.position = 1
        rows.forceActiveFocus()
    }
    function close() {
        root.opening = false
        root.position = 0
    }

    Behavior on position {
        enabled: !edgeDrag.active
        NumberAnimation { duration: root.drawer.slideMs; easing.type: Easing.OutCubic }
    }

    Rectangle {
        objectName: "drawerDim"
        anchors.fill: parent
        visible: root.shown
        color: Theme.primary
        opacity: 0.5 * root.position
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            Accessible.role: Accessible.Button
            Accessible.name: Texts.text("Close", Texts.revision)
            onClicked: root.closeRequested()
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }

    Rectangle {
        id: panel
        objectName: "drawerPanel"
        width: Math.min(root.drawer.panelWidth, root.width * 0.9)
        height: root.height
        x: (root.position - 1) * width
        visible: root.shown
        color: Theme.surface

        // Clicks beside the rows stay in the panel.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            // It only keeps taps from the page below; nothing to announce.
            Accessible.ignored: true
        }

        DrawerList {
            id: rows
            objectName: "drawerList"
            anchors.fill: parent
            drawer: root.drawer
            // A row of each kind is its own type with just the roles it shows.
            delegate: DelegateChooser {
                role: "kind"
                DelegateChoice {
                    roleValue: DrawerRowModel.Logo
                    DrawerLogoRow {}
                }
                DelegateChoice {
                    roleValue: DrawerRowModel.UsersOffline
                    DrawerOfflineRow {}
                }
                // The rows of the blocks: section headers, their entries and the settings row.
                DelegateChoice {
                    DrawerBlockRow {}
                }
            }
            rowsWanted: root.rowsMade
        }
    }

    // The strip along the left edge where a swipe pulls the drawer out.
    Item {
        objectName: "drawerEdge"
        width: Theme.drawerEdgeWidth
        height: root.height
        enabled: root.swipeEnabled && root.position === 0
        DragHandler {
            id: edgeDrag
            target: null
            yAxis.enabled: false
            onTranslationChanged: root.position = Math.max(0, Math.min(1, translation.x / panel.width))
            onActiveChanged: {
                if (!active) {
                    root.opening = root.position > 0.35
                    root.position = root.opening ? 1 : 0
                }
            }
        }
    }
}
