import QtQuick
import Choralink.Ui
import Choralink.MainScreen
import QtQuick.Controls

// The start screen's panel after a connection problem: the error, the switch between server
// lookup and a fixed address, and the address field.
Page {
    id: root
    property var shell
    padding: 0
    background: null
    palette.window: Theme.background
    palette.windowText: Theme.text
    palette.base: Theme.background
    palette.text: Theme.text
    palette.button: Theme.primary
    palette.buttonText: Theme.text
    palette.highlight: Theme.primary
    palette.highlightedText: Theme.text
    palette.placeholderText: Theme.dimText
    readonly property var model: shell ? shell.model : null
    readonly property var splash: shell ? shell.splash : null
    readonly property int textRevision: shell ? shell.textRevision : 0
    function t(key) { return shell ? shell.text(key, textRevision) : "" }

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
            ChoralinkSwitch {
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
