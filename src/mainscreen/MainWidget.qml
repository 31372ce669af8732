import QtQuick
import Choralink.Ui
import Choralink.Browser
import Choralink.MainScreen

// The main screen: the start screen at the bottom, the main frame above it once connected, and
// the menu and dialog layers on top. Its transient messages are the window's (Main.qml): they
// stand over the side screens too.
Item {
    id: root
    required property MainWidgetState main
    required property TitleBarState titleBar
    required property PlayerFooterState playerFooter
    required property PlaylistHeaderState playlistHeader
    required property SplashScreenState splash
    required property ChoralinkBrowserState browser
    readonly property ChoralinkAppModel model: main.model

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0.0; color: Theme.mainGradientTop }
            GradientStop { position: 1.0; color: Theme.mainGradientBottom }
        }
    }

    SplashScreen {
        id: startScreen
        anchors.fill: parent
        main: root.main
        splash: root.splash
        opacity: root.model.connected ? 0 : 1
        visible: opacity > 0
        enabled: !root.model.connected
        Behavior on opacity { NumberAnimation { duration: Theme.screenFadeMs } }
    }

    Loader {
        id: frameLoader
        objectName: "mainFrame"
        anchors.fill: parent
        active: root.model.mainScreenVisible
        opacity: active ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.screenFadeMs } }
        // Loaded by address, so that its controls are compiled only when it is shown.
        Component.onCompleted: setSource("MainFrame.qml", {
            "main": root.main,
            "titleBar": root.titleBar,
            "playerFooter": root.playerFooter,
            "playlistHeader": root.playlistHeader,
            "browser": root.browser
        })
    }

    // The layers and the message are made when first needed: nothing of them is drawn before,
    // and their texts would only delay the first frame.
    LazyLayer {
        id: menuLayer
        objectName: "menuLayerLoader"
        anchors.fill: parent
        needed: root.main.menus.shown
        url: "MenuLayer.qml"
        properties: ({ "menus": root.main.menus })
    }

    LazyLayer {
        objectName: "dialogLayerLoader"
        anchors.fill: parent
        needed: root.main.dialogLayer.shown
        url: "DialogLayer.qml"
        properties: ({ "dialogLayer": root.main.dialogLayer })
    }
}
