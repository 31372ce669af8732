import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Shell
import Choralink.BleSetup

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

    // What a page is given: the speaker setup its state, the placeholders the navigation.
    function pageProperties(screen: int): var {
        if (screen === NavigationState.SpeakerSetup)
            return { "setup": stack.shell.bleSetup }
        return { "navigation": stack.shell.navigation }
    }

    // Side screens opened before the host was made are on the stack already.
    Component.onCompleted: {
        for (let i = 1; i < stack.shell.navigation.depth; ++i)
            stack.push(stack.pageFor(stack.shell.navigation.screenAt(i)),
                       stack.pageProperties(stack.shell.navigation.screenAt(i)), StackView.Immediate)
    }

    Connections {
        target: stack.shell.navigation
        function onPushed(screen: int) {
            stack.push(stack.pageFor(screen), stack.pageProperties(screen))
        }
        function onPopped() { stack.pop() }
    }

    Component {
        id: settingsPage
        PlaceholderPage {
            objectName: "settingsPage"
            title: Texts.text("App settings", Texts.revision)
        }
    }
    Component {
        id: speakerSetupPage
        BleConnect {
            objectName: "speakerSetupPage"
        }
    }
    Component {
        id: roomDiagnosticsPage
        PlaceholderPage {
            objectName: "roomDiagnosticsPage"
            title: Texts.text("Room Debug", Texts.revision)
        }
    }
}
