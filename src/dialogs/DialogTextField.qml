import QtQuick
import Choralink.Ui

// A one-line text field of a dialog bound to one of the host's text entries, so that its text
// outlives the dialog: bold, centred, underlined (in the primary colour while focused).
Item {
    id: control
    required property TextEntryState textEntry
    property string name
    property bool password: false
    property string maskCharacter
    property int inputHints: Qt.ImhNone
    signal accepted()

    implicitHeight: Theme.fieldHeight
    Accessible.role: Accessible.EditableText
    Accessible.name: name
    Accessible.passwordEdit: password

    function focusField() { input.forceActiveFocus() }

    TextInput {
        id: input
        objectName: control.objectName + "Input"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: TextInput.AlignHCenter
        clip: true
        activeFocusOnTab: true
        color: Theme.text
        selectionColor: Theme.primary
        selectedTextColor: Theme.text
        font: Theme.bold
        echoMode: control.password ? TextInput.Password : TextInput.Normal
        passwordCharacter: control.maskCharacter
        inputMethodHints: control.inputHints
        text: control.textEntry.text
        onTextEdited: control.textEntry.text = text
        onAccepted: control.accepted()
        Component.onCompleted: select(control.textEntry.selectionStart,
                                      control.textEntry.selectionEnd)
        // The host fills the field after the row may already exist (a dialog's edit entry
        // starts with its text, all selected, ready to be typed over).
        Connections {
            target: control.textEntry
            function onSelectionChanged() {
                input.select(control.textEntry.selectionStart, control.textEntry.selectionEnd)
            }
        }
        Accessible.role: Accessible.EditableText
        Accessible.name: control.name
        // Qt gives a password field no name; its label is read as the description.
        Accessible.description: control.name
        Accessible.passwordEdit: control.password
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: input.activeFocus ? Theme.lineWidth : Theme.hairline
        color: input.activeFocus ? Theme.accent : Theme.outlineFaint
    }
}
