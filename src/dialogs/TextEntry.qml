import QtQuick
import Choralink.Ui
import Choralink.Dialogs

// A text, centred, that can be selected and copied.
TextEdit {
    id: label
    required property DialogEntry entry
    width: entry.width
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    horizontalAlignment: TextEdit.AlignHCenter
    text: entry.caption
    color: Theme.text
    selectionColor: Theme.primary
    font: Theme.entry
    Accessible.role: Accessible.StaticText
    Accessible.name: entry.caption
}
