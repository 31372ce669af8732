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
