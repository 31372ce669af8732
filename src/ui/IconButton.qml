import QtQuick
import QtQuick.Controls
import Choralink.Ui

// A button that shows a symbol instead of a word: its hint is its name for screen readers and
// its tooltip when the pointer rests on it.
ToolButton {
    id: control
    property string hint

    Accessible.role: Accessible.Button
    Accessible.name: hint
    ToolTip.text: hint
    ToolTip.visible: hovered && hint !== ""
    ToolTip.delay: Hints.toolTipDelay
}
