import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.MainScreen

// The start screen's panel after a connection problem: the error and its reason, the switch
// between server lookup and a fixed address, the address field and, with a fixed address (whose
// connection waits after an error), "Try again", which does what Enter in the field does.
Page {
    id: root
    required property SplashScreenState splash
    required property TextEntryState addressText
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

    Rectangle { anchors.fill: parent; color: Theme.surface; opacity: 0.75 }

    Column {
        anchors.fill: parent
        anchors.margins: Theme.spacingM
        spacing: Theme.spacingXs
        opacity: 0.75

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.splash.errorTitle
            color: Theme.text
            font: Theme.largeBold
        }
        Label {
            objectName: "errorReason"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.splash.errorReason
            color: Theme.secondaryText
            font: Theme.small
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacingM
            Label {
                id: lookupLabel
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.text("Menu Server IP lookup off/on", Texts.revision)
                color: Theme.text
            }
            ChoralinkSwitch {
                objectName: "lookupSwitch"
                checked: root.splash.fixedAddress
                Accessible.name: lookupLabel.text
                onToggled: root.splash.setFixedAddress(checked)
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacingM
            Label {
                id: addressLabel
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.text("IP address ", Texts.revision)
                color: Theme.text
            }
            TextField {
                objectName: "addressField"
                width: Theme.splashAddressWidth
                horizontalAlignment: TextInput.AlignHCenter
                enabled: root.splash.fixedAddress
                opacity: enabled ? 1 : 0.4
                placeholderText: root.splash.addressHint
                text: root.addressText.text
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                color: Theme.text
                Accessible.name: addressLabel.text
                onTextEdited: root.addressText.text = text
                onAccepted: root.splash.submitAddress(text)
            }
        }
        Button {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            height: Theme.splashRetryHeight
            visible: root.splash.fixedAddress
            // The darker blue keeps the label readable through the panel's translucency.
            palette.button: Theme.primaryDark
            text: Texts.text("Try again", Texts.revision)
            Accessible.name: text
            onClicked: root.splash.retry()
            Keys.onReturnPressed: root.splash.retry()
            Keys.onEnterPressed: root.splash.retry()
        }
        Label {
            objectName: "addressReason"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: text.length > 0
            text: root.splash.addressReason
            color: Theme.secondaryText
            font: Theme.small
        }
    }
}
