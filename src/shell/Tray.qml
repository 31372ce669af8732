import QtQuick
import Qt.labs.platform as Platform
import Choralink.Shell

// The tray icon and its menu, as the tray's state decides. SystemTray makes it after the
// window's first frame where the desktop has a tray: the platform's own icon and menu (on Linux
// a StatusNotifierItem with its menu on the session bus), so the program needs no widgets.
Platform.SystemTrayIcon {
    id: trayIcon
    required property SystemTray tray

    visible: true
    icon.source: "qrc:/assets/app/choralink-256.png"
    tooltip: trayIcon.tray.toolTip
    // A click shows or hides the window; the menu comes with the other button.
    onActivated: reason => {
        if (reason === Platform.SystemTrayIcon.Trigger)
            trayIcon.tray.click()
    }

    menu: Platform.Menu {
        Platform.MenuItem {
            objectName: "trayPlayPause"
            text: trayIcon.tray.playPauseText
            enabled: trayIcon.tray.playPauseEnabled
            onTriggered: trayIcon.tray.playPause()
        }
        Platform.MenuItem {
            objectName: "trayNext"
            text: trayIcon.tray.nextText
            enabled: trayIcon.tray.nextEnabled
            onTriggered: trayIcon.tray.next()
        }
        Platform.MenuItem {
            objectName: "trayMute"
            text: trayIcon.tray.muteText
            enabled: trayIcon.tray.muteEnabled
            checkable: true
            checked: trayIcon.tray.muted
            // The item toggles itself when triggered; the room's state decides the mark.
            onTriggered: {
                trayIcon.tray.mute()
                checked = Qt.binding(() => trayIcon.tray.muted)
            }
        }
        Platform.MenuSeparator {}
        Platform.MenuItem {
            objectName: "trayQuit"
            text: trayIcon.tray.quitText
            onTriggered: trayIcon.tray.quit()
        }
    }
}
