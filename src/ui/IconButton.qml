import QtQuick
import QtQuick.Controls
import Choralink.Ui

// A button that shows a symbol instead of a word: its hint is its name for screen readers and
// its tooltip when the pointer rests on it. Enter presses it when the keyboard is on it (Space
// is the window's play/pause).
ToolButton {
    id: control
    property string hint

    Accessible.role: Accessible.Button
    Accessible.name: hint
    ToolTip.text: hint
    ToolTip.visible: hovered && hint !== ""
    ToolTip.delay: Hints.toolTipDelay
    Keys.onPressed: event => {
        if (KeyGestures.of(event.key, event.modifiers) === KeyGestures.Tap) {
            event.accepted = true
            control.clicked()
        }
    }
}
