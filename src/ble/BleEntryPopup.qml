import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.BleSetup

// The entry popup of the speaker setup: the network name or the passphrase, over a dimmed
// screen. The passphrase is masked unless shown with the eye beside it; the state owns both
// texts. An empty text is refused by the state.
Rectangle {
    id: popup
    required property BleSetupState setup
    readonly property TextEntryState entry: setup.popupEntry

    objectName: "blePopup"
    color: Qt.rgba(0, 0, 0, 0.6)

    // Takes every click, so nothing reaches the list below.
    MouseArea {
        anchors.fill: parent
    }

    onVisibleChanged: if (visible) field.forceActiveFocus()

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 340)
        height: content.implicitHeight + 32
        radius: 8
        color: Theme.dialogBackground

        Column {
            id: content
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: popup.setup.popupTitle
                color: Theme.text
                font: Theme.bold
            }
            Row {
                width: parent.width
                spacing: 8
                TextField {
                    id: field
                    objectName: "blePopupField"
                    width: parent.width - (showButton.visible ? showButton.width + 8 : 0)
                    text: popup.entry ? popup.entry.text : ""
                    echoMode: popup.setup.popupMasked && !popup.setup.passphraseShown
                              ? TextInput.Password : TextInput.Normal
                    inputMethodHints: popup.setup.popupMasked
                                      ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                                        | Qt.ImhNoAutoUppercase
                                      : Qt.ImhNoAutoUppercase
                    onTextEdited: if (popup.entry) popup.entry.text = field.text
                    onAccepted: popup.setup.submitPopup()
                }
                IconButton {
                    id: showButton
                    objectName: "blePopupShow"
                    visible: popup.setup.popupMasked
                    width: 40
                    height: field.height
                    hint: popup.setup.passphraseShown ? "hide" : "show"
                    contentItem: BleEntrySymbol {
                        implicitWidth: 24
                        implicitHeight: 24
                        symbol: popup.setup.passphraseShown ? "eyeClosed" : "eye"
                    }
                    onClicked: popup.setup.togglePassphraseShown()
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                Button {
                    objectName: "blePopupCancel"
                    text: Texts.text("Cancel", Texts.revision)
                    onClicked: popup.setup.closePopup()
                }
                Button {
                    objectName: "blePopupOk"
                    text: Texts.text("OK", Texts.revision)
                    enabled: field.text.length > 0
                    onClicked: popup.setup.submitPopup()
                }
            }
        }
    }
}
