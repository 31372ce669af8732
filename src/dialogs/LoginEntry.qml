import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A sign-in: user name and password (masked). Enter in the user name goes to the password;
// Enter in the password, or OK, answers.
Column {
    id: column
    required property DialogEntry entry
    width: entry.width
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: column.entry.caption
        color: Theme.text
        font: Theme.entry
    }
    Item {
        width: parent.width
        height: Theme.spacingS
    }
    Row {
        width: parent.width
        Text {
            width: Theme.loginLabelWidth
            height: Theme.fieldHeight
            verticalAlignment: Text.AlignVCenter
            text: column.entry.userNameLabel
            color: Theme.text
            font: Theme.entry
        }
        DialogTextField {
            id: user
            objectName: "loginUser" + column.entry.position
            width: parent.width - Theme.loginLabelWidth - Theme.spacingL
            textEntry: column.entry.userNameEntry
            name: column.entry.userNameLabel + " " + column.entry.caption
            inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            onAccepted: {
                column.entry.submitUserName()
                password.focusField()
            }
            Component.onCompleted: if (column.entry.takesFocus) user.focusField()
        }
    }
    Row {
        width: parent.width
        Text {
            width: Theme.loginLabelWidth
            height: Theme.fieldHeight
            verticalAlignment: Text.AlignVCenter
            text: column.entry.passwordLabel
            color: Theme.text
            font: Theme.entry
        }
        DialogTextField {
            id: password
            objectName: "loginPassword" + column.entry.position
            width: parent.width - Theme.loginLabelWidth - Theme.spacingL
            textEntry: column.entry.passwordEntry
            name: column.entry.passwordLabel + " " + column.entry.caption
            password: true
            maskCharacter: column.entry.maskCharacter
            inputHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                        | Qt.ImhNoAutoUppercase
            onAccepted: column.entry.submitLogin(true)
        }
    }
    Item {
        width: parent.width
        height: Theme.spacingL
    }
    Rectangle {
        width: parent.width
        height: Theme.loginButtonHeight
        radius: Theme.radiusS
        color: "transparent"
        border.width: Theme.hairline
        border.color: Theme.foreground
        DialogButton {
            objectName: "loginOk" + column.entry.position
            anchors.fill: parent
            anchors.margins: Theme.spacingS
            fill: Theme.surface
            text: column.entry.okLabel
            onClicked: column.entry.submitLogin(false)
        }
    }
    Item {
        width: parent.width
        height: Theme.spacingXs
    }
}
