import QtQuick
import Choralink.Ui
import Choralink.MainScreen

// The start screen: the logo while the client looks for the server, and, after a connection
// problem, the error panel with the reason, the lookup switch and the address field.
Item {
    id: root
    required property MainWidgetState main
    required property SplashScreenState splash
    readonly property ChoralinkAppModel model: main.model
    property bool firstFrameShown: false

    // Once the first frame is out, on the next turn of the event loop (so that nothing else
    // waiting for the first frame waits for this too).
    Connections {
        target: root.Window.window
        enabled: !root.firstFrameShown && !afterFirstFrame.running
        function onFrameSwapped() { afterFirstFrame.start() }
    }
    Timer {
        id: afterFirstFrame
        interval: 0
        onTriggered: root.firstFrameShown = true
    }

    Column {
        id: brand
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Theme.splashBrandLift
        spacing: Theme.spacingS

        ChoralinkLogo {
            id: logo
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.logoSize
            height: Theme.logoSize
            animateOnStart: true
            opacity: root.model.connected ? 0 : 0.75
            Behavior on opacity { NumberAnimation { duration: Theme.logoFadeMs } }
        }
        // The picture and the name come with the frames after the first: reading the picture
        // (which loads the picture format plugins) and the font configuration would only delay
        // the window's first appearance, even on a thread of its own on a two-core machine.
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: root.firstFrameShown ? "qrc:/assets/TavikLumenoLogoNew.png" : ""
            height: Theme.splashBrandHeight
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: root.firstFrameShown
            sourceComponent: Text {
                text: "Choralink"
                color: Theme.text
                font.pixelSize: Theme.fontDim
            }
        }
    }

    Connections {
        target: root.main
        function onSplashLogoAnimation(on: bool) { logo.animate(on) }
    }

    // The error panel and the setup button load their controls only when they are shown.
    Loader {
        id: errorPanel
        objectName: "errorPanel"
        active: root.splash.errorPanelVisible
        visible: active
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: brand.bottom
        anchors.topMargin: Theme.splashPanelGap
        // With a fixed address the panel holds the "Try again" row too.
        height: Theme.splashPanelHeight
                + (root.splash.fixedAddress ? Theme.splashRetryHeight + Theme.spacingXs : 0)
        Component.onCompleted: setSource("SplashErrorPanel.qml", {
            "splash": root.splash,
            "addressText": root.splash.serverIpTextController
        })
    }

    Loader {
        objectName: "setupButton"
        active: root.splash.setupButtonVisible
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingL
        Component.onCompleted: setSource("SetupButton.qml", { "splash": root.splash })
    }
}
