import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Browser
import Choralink.Drawer
import Choralink.MainScreen

// The main screen frame (a page, so that its controls take the theme's palette): title bar,
// browser with the list logo, bottom panel with playlist, player footer, mixer and player
// panel, and the path line; while an entry is dragged, the delete target; the drawer over all.
Page {
    id: root
    required property MainWidgetState main
    required property TitleBarState titleBar
    required property PlayerFooterState playerFooter
    required property PlaylistHeaderState playlistHeader
    required property ChoralinkBrowserState browser
    readonly property ChoralinkAppModel model: main.model
    readonly property int titleBarHeight: Theme.titleBarHeight

    padding: 0
    background: null
    palette.window: Theme.background
    palette.windowText: Theme.text
    palette.base: Theme.background
    palette.text: Theme.text
    palette.button: Theme.primary
    palette.buttonText: Theme.text
    palette.highlight: Theme.primary
    palette.highlightedText: Theme.text
    palette.placeholderText: Theme.dimText

    TitleBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.titleBarHeight
        titleState: root.titleBar
        search: root.main.search
    }
    // The user, room and zone menu opens below the caption that opened it; the bar lies at the
    // top left of the screen, as the menu's layer does.
    Binding { target: root.main.menus.menu; property: "usersAnchor"; value: titleBar.userAnchor }
    Binding { target: root.main.menus.menu; property: "roomsAnchor"; value: titleBar.roomAnchor }

    // Browser and the list logo over it.
    ChoralinkBrowser {
        id: browser
        objectName: "browser"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomPanel.top
        browser: root.browser
        covered: root.main.playerBar.expanded
    }
    ChoralinkLogo {
        id: listLogo
        objectName: "listLogo"
        anchors.centerIn: browser
        width: Theme.logoSize
        height: Theme.logoSize
        opacity: root.model.busy ? 0.65 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.logoFadeMs } }
    }
    Connections {
        target: root.main
        function onListLogoAnimation(on: bool) { listLogo.animate(on) }
    }

    BottomPanel {
        id: bottomPanel
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        expandedHeight: root.height - root.titleBarHeight
        main: root.main
        footer: root.playerFooter
        header: root.playlistHeader
        titleBar: root.titleBar
        browser: root.browser
    }

    // While an entry is dragged, a drop on the trash deletes it.
    Rectangle {
        id: deleteTarget
        objectName: "deleteTarget"
        visible: root.browser.dragging
        anchors.right: parent.right
        anchors.bottom: bottomPanel.top
        anchors.margins: Theme.spacingL
        width: Theme.deleteTargetSize
        height: Theme.deleteTargetSize
        radius: width / 2
        color: deleteArea.containsDrag ? Theme.danger : Theme.primary
        Accessible.role: Accessible.Button
        Accessible.name: "Delete"
        PlainSymbol {
            anchors.centerIn: parent
            width: Theme.trashWidth
            height: Theme.trashHeight
            symbol: "trash"
        }
        DropArea {
            id: deleteArea
            anchors.fill: parent
            onExited: root.browser.deleteTargetLeft()
            onDropped: root.browser.deleteTargetDropped()
        }
    }

    ChoralinkDrawer {
        id: drawerView
        anchors.fill: parent
        drawer: root.main.drawer.state
        onShownChanged: root.main.drawer.setShown(shown)
        onCloseRequested: root.main.drawer.close()
    }
    Connections {
        target: root.main.drawer
        function onOpenRequested() { drawerView.open() }
        function onCloseRequested() { drawerView.close() }
    }
    // The side-panel key of desktop programs opens and closes the drawer.
    TableShortcut {
        objectName: "drawerShortcut"
        action: ShortcutTable.Drawer
        onActivated: root.main.navigation.toggleDrawer()
    }
}
