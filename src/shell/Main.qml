import QtQuick
import Choralink.Ui
import Choralink.MainScreen
import Choralink.Shell

// The window. A plain window, so that the first frame (the start screen's logo) needs no control
// library: the main screen is shown directly until the navigation host, a StackView, is needed
// (once the main frame with its controls shows, or a side screen opens); the host then takes
// the main screen as its first page.
Window {
    id: window
    required property ClientShell shell

    title: "Choralink"
    width: Theme.windowWidth
    height: Theme.windowHeight
    minimumWidth: Theme.windowMinimumWidth
    minimumHeight: Theme.windowMinimumHeight
    visible: true
    color: Theme.background

    // Latches: once wanted, the host stays.
    property bool hostWanted: false
    readonly property bool hostNeeded: shell.model.mainScreenVisible || shell.navigation.depth > 1
    onHostNeededChanged: if (hostNeeded) hostWanted = true

    MainWidget {
        id: mainWidget
        objectName: "mainWidget"
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        main: window.shell.main
        titleBar: window.shell.titleBar
        playerFooter: window.shell.playerFooter
        playlistHeader: window.shell.playlistHeader
        splash: window.shell.splash
        browser: window.shell.browser
    }

    Loader {
        id: host
        anchors.fill: parent
        active: window.hostWanted
        Component.onCompleted: setSource("NavigationHost.qml",
                                         { "shell": window.shell, "mainScreen": mainWidget })
    }

    // Transient messages stand over every screen: a notice the server sends while a side screen
    // is open (the refusal of a remote-access login) is seen there, not under it.
    // Made with the first message.
    Loader {
        id: toast
        objectName: "toastLoader"
        anchors.fill: parent
        active: false
        sourceComponent: Component { Toast {} }
        function show(text: string, durationMs: int) {
            active = true
            const shown = item as Toast
            shown.show(text, durationMs)
        }
    }
    Connections {
        target: window.shell.main.dialogLayer
        function onToastRequested(text: string, durationMs: int) { toast.show(text, durationMs) }
    }
    Connections {
        target: window.shell.settings
        function onToastRequested(text: string, durationMs: int) { toast.show(text, durationMs) }
    }
    Connections {
        target: window.shell.main.navigation
        function onQuitMessageRequested(text: string, durationMs: int) {
            toast.show(text, durationMs)
        }
    }

    ShortcutsOverlay {
        anchors.fill: parent
    }

    // A clicked button gives the keyboard back; Tab shows where the keyboard is.
    KeyboardFocus {
        id: keyboardFocus
        window: window
    }
    FocusRing {
        keyboardFocus: keyboardFocus
        home: window.contentItem
    }

    // Back: Escape on the desktop, the system Back key on phones; it closes the shortcuts
    // overlay first.
    TableShortcut {
        objectName: "backShortcut"
        action: ShortcutTable.Back
        onActivated: if (!ShortcutTable.closeOverlay()) window.shell.navigation.back()
    }
    TableShortcut {
        objectName: "quitShortcut"
        action: ShortcutTable.Quit
        onActivated: window.shell.navigation.quit()
    }
    TableShortcut {
        objectName: "overlayShortcut"
        action: ShortcutTable.Overlay
        onActivated: ShortcutTable.overlayShown = !ShortcutTable.overlayShown
    }
}
