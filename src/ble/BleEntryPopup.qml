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
    color: Theme.scrim

    // Takes every click, so nothing reaches the list below.
    MouseArea {
        anchors.fill: parent
    }

    onVisibleChanged: if (visible) field.forceActiveFocus()

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacingXl, Theme.blePopupWidth)
        height: content.implicitHeight + 2 * Theme.spacingL
        radius: Theme.radiusM
        color: Theme.dialogBackground

        Column {
            id: content
            anchors.fill: parent
            anchors.margins: Theme.spacingL
            spacing: Theme.spacingM

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: popup.setup.popupTitle
                color: Theme.text
                font: Theme.bold
            }
            Row {
                width: parent.width
                spacing: Theme.spacingS
                TextField {
                    id: field
                    objectName: "blePopupField"
                    width: parent.width
                           - (showButton.visible ? showButton.width + Theme.spacingS : 0)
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
                    width: Theme.blePopupShowWidth
                    height: field.height
                    hint: popup.setup.passphraseShown ? "hide" : "show"
                    // A click leaves the keyboard in the field, so that Enter still submits;
                    // Tab reaches the eye, and Enter there submits as well.
                    focusPolicy: Qt.TabFocus
                    Keys.onReturnPressed: popup.setup.submitPopup()
                    Keys.onEnterPressed: popup.setup.submitPopup()
                    contentItem: BleEntrySymbol {
                        implicitWidth: Theme.glyphHeader
                        implicitHeight: Theme.glyphHeader
                        symbol: popup.setup.passphraseShown ? "eyeClosed" : "eye"
                    }
                    onClicked: popup.setup.togglePassphraseShown()
                }
            }
            Row {
                anchors.right: parent.right
                spacing: Theme.spacingS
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
