pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Choralink.RoomDebug
import Choralink.Shell
import Choralink.BleSetup
import Choralink.Settings

// The one stack of screens: the main screen at the bottom and the side screens pushed over it,
// as the navigation state decides.
StackView {
    id: stack
    objectName: "navigationHost"
    required property ClientShell shell
    required property Item mainScreen

    initialItem: mainScreen

    function pageFor(screen: int): Component {
        switch (screen) {
        case NavigationState.Settings: return settingsPage
        case NavigationState.SpeakerSetup: return speakerSetupPage
        case NavigationState.RoomDiagnostics: return roomDiagnosticsPage
        }
        return null
    }

    // Side screens opened before the host was made are on the stack already.
    Component.onCompleted: {
        for (let i = 1; i < stack.shell.navigation.depth; ++i)
            stack.push(stack.pageFor(stack.shell.navigation.screenAt(i)),
                       { "navigation": stack.shell.navigation }, StackView.Immediate)
    }

    Connections {
        target: stack.shell.navigation
        function onPushed(screen: int) {
            stack.push(stack.pageFor(screen), { "navigation": stack.shell.navigation })
        }
        function onPopped() { stack.pop() }
    }

    Component {
        id: settingsPage
        AppSettings {
            // Every page is pushed with the navigation.
            required property NavigationState navigation
            settings: stack.shell.settings
            onBackRequested: navigation.close("")
        }
    }
    Component {
        id: speakerSetupPage
        BleConnect {
            objectName: "speakerSetupPage"
            // Every page is pushed with the navigation; the screen closes through its state.
            required property NavigationState navigation
            setup: stack.shell.bleSetup
        }
    }
    Component {
        id: roomDiagnosticsPage
        RoomDebugPage {
            objectName: "roomDiagnosticsPage"
            // Every page is pushed with the navigation.
            required property NavigationState navigation
            roomDebug: stack.shell.roomDebug
            onBackRequested: navigation.close("")
        }
    }
}
