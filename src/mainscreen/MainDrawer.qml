import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.MainScreen

// The side drawer. Until its sections are built it offers the tools that lead somewhere: the
// settings, the room diagnostics, the free-text action and quitting.
Drawer {
    id: drawer
    objectName: "drawer"
    required property MainWidgetState main

    Overlay.modal: Rectangle { color: Qt.rgba(0x1B / 255, 0x6C / 255, 0x90 / 255, 0.5) }
    background: Rectangle { color: "#101010" }
    onOpened: main.drawer.setShown(true)
    onClosed: main.drawer.setShown(false)

    Connections {
        target: drawer.main.drawer
        function onOpenRequested() { drawer.open() }
        function onCloseRequested() { drawer.close() }
    }

    Column {
        anchors.fill: parent
        anchors.topMargin: 24
        DrawerTool {
            objectName: "drawerEntry-settings"
            width: drawer.width
            text: Texts.text("Settings", Texts.revision)
            onClicked: drawer.choose(drawer.main.drawer.settingsId)
        }
        DrawerTool {
            objectName: "drawerEntry-debug"
            width: drawer.width
            text: Texts.text("Room Debug", Texts.revision)
            onClicked: drawer.choose(drawer.main.drawer.roomDebugId)
        }
        DrawerTool {
            objectName: "drawerEntry-action-server"
            width: drawer.width
            text: Texts.text("Send Action", Texts.revision)
            onClicked: drawer.choose(drawer.main.drawer.sendActionId)
        }
        DrawerTool {
            objectName: "drawerEntry-exit"
            width: drawer.width
            text: Texts.text("Quit", Texts.revision)
            onClicked: drawer.choose(drawer.main.drawer.exitId)
        }
    }

    function choose(id: string) {
        drawer.close()
        drawer.main.onDrawerItemTap(id)
    }
}
