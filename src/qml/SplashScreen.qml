import QtQuick
import QtQuick.Controls

// The start screen: the logo while the client looks for the server, and, after a connection
// problem, the error panel with the lookup switch and the address field.
Item {
    id: root
    required property var shell
    readonly property var model: shell.model
    readonly property var splash: shell.splash
    readonly property int textRevision: shell.textRevision
    function t(key) { return shell.text(key, textRevision) }

    Column {
        id: brand
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -60
        spacing: 8

        ChoralinkLogo {
            id: logo
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 78
            height: 78
            animateOnStart: true
            opacity: root.model.connected ? 0 : 0.75
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/assets/TavikLumenoLogoNew.png"
            height: 30
            fillMode: Image.PreserveAspectFit
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Choralink"
            color: Theme.text
            font.pixelSize: 15
        }
    }

    Connections {
        target: root.shell.main
        function onSplashLogoAnimation(on) { logo.animate(on) }
    }

    Item {
        id: errorPanel
        objectName: "errorPanel"
        visible: root.splash.errorPanelVisible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: brand.bottom
        anchors.topMargin: 40
        height: 120

        Rectangle { anchors.fill: parent; color: "black"; opacity: 0.75 }

        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 4
            opacity: 0.75

            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.t("Connection Error")
                color: Theme.text
                font: Theme.largeBold
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.t("Menu Server IP lookup off/on")
                    color: Theme.text
                }
                Switch {
                    objectName: "lookupSwitch"
                    checked: root.splash.fixedAddress
                    onToggled: root.splash.setFixedAddress(checked)
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.t("IP address ")
                    color: Theme.text
                }
                TextField {
                    objectName: "addressField"
                    width: 160
                    horizontalAlignment: TextInput.AlignHCenter
                    enabled: root.splash.fixedAddress
                    opacity: enabled ? 1 : 0.4
                    placeholderText: root.splash.addressHint
                    text: root.model.serverIpTextController.text
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    color: Theme.text
                    onAccepted: root.splash.submitAddress(text)
                }
            }
        }
    }

    RoundButton {
        objectName: "setupButton"
        visible: root.splash.setupButtonVisible
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        font.family: Theme.iconFont
        font.pixelSize: 24
        text: Theme.glyph(0xE812)
        onClicked: root.shell.main.startBleConnect()
    }
}
