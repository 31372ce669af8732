import QtQuick
import Choralink.Ui
import Choralink.MainScreen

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
        // Loaded by address, so that its controls are compiled only when it is shown.
        Component.onCompleted: setSource("MainFrame.qml", { "shell": root.shell })
    }

    // The user, room and zone menu.
    Rectangle {
        objectName: "popupMenuLayer"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        opacity: root.model.popupMenuVisible ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Text {
            anchors.centerIn: parent
            text: "User, room and zone menu"
            color: Theme.text
        }
        MouseArea { anchors.fill: parent; onClicked: root.model.popupMenuVisible = false }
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
            Text {
                anchors.centerIn: parent
                text: "Dialog"
                color: Theme.text
            }
        }
    }

    // Transient messages at the bottom of the screen.
    Rectangle {
        id: toast
        objectName: "toast"
        property alias text: toastText.text
        function show(message, durationMs) {
            text = message
            toastTimer.interval = durationMs
            toastTimer.restart()
            opacity = 1
        }
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(root.width - 32, toastText.implicitWidth + 32)
        height: toastText.implicitHeight + 20
        radius: 6
        color: Theme.primary
        opacity: 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
        Text {
            id: toastText
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.text
            font: Theme.entry
        }
        Timer { id: toastTimer; onTriggered: toast.opacity = 0 }
    }

    Connections {
        target: root.main
        function onToastRequested(text, durationMs) { toast.show(text, durationMs) }
        function onQuitMessageRequested(text, durationMs) { toast.show(text, durationMs) }
    }
}
