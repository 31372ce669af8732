import QtQuick
import QtQuick.Controls

// The main screen: the start screen at the bottom, the main frame above it once connected, and
// the menu and dialog layers on top.
Item {
    id: root
    required property var shell
    readonly property var model: shell.model
    readonly property var main: shell.main
    readonly property int textRevision: shell.textRevision

    function t(key) { return shell.text(key, textRevision) }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0.0; color: "#10181c" }
            GradientStop { position: 1.0; color: "#000000" }
        }
    }

    SplashScreen {
        id: splash
        anchors.fill: parent
        shell: root.shell
        opacity: root.model.connected ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 500 } }
    }

    Loader {
        id: frameLoader
        objectName: "mainFrame"
        anchors.fill: parent
        active: root.model.mainScreenVisible
        opacity: active ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 500 } }
        sourceComponent: MainFrame { shell: root.shell }
    }

    // The user, room and zone menu.
    Rectangle {
        objectName: "popupMenuLayer"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        opacity: root.model.popupMenuVisible ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Label {
            anchors.centerIn: parent
            text: "User, room and zone menu"
            color: Theme.text
        }
        MouseArea { anchors.fill: parent; onClicked: root.main.closePopupMenu() }
    }

    // The dialog layer for server popups.
    Rectangle {
        objectName: "dialogLayer"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        opacity: root.model.dialogVisible && root.model.popup !== 3 ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 48
            height: 200
            radius: 12
            color: Theme.dialogBackground
            Label {
                anchors.centerIn: parent
                text: "Dialog"
                color: Theme.text
            }
        }
    }

    // Transient messages at the bottom of the screen.
    ToolTip {
        id: toast
        objectName: "toast"
        x: (root.width - width) / 2
        y: root.height - height - 24
        background: Rectangle { color: Theme.primary; radius: 6 }
        contentItem: Label { text: toast.text; color: Theme.text; wrapMode: Text.Wrap }
    }

    Connections {
        target: root.main
        function onToastRequested(text, durationMs) { toast.show(text, durationMs) }
        function onQuitMessageRequested(text, durationMs) { toast.show(text, durationMs) }
    }
}
