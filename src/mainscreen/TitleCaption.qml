import QtQuick
import QtQuick.Controls
import Choralink.Ui

// The active user's or room's name in the title bar: a tap opens its menu, a long press the
// drawer with its section open. The keyboard reaches it with Tab: Enter taps, the context-menu
// key (or Shift+F10) is the long press; Space stays the window's play/pause. A plain item
// around the text, so that screen readers meet a button (they read a text item as text).
Item {
    id: caption
    property alias text: label.text
    readonly property alias truncated: label.truncated
    signal tapped()
    signal held()

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: caption.tapped()

    Keys.onPressed: event => {
        const gesture = KeyGestures.of(event.key, event.modifiers)
        event.accepted = gesture !== KeyGestures.NoGesture
        if (gesture === KeyGestures.Tap)
            caption.tapped()
        else if (gesture === KeyGestures.Menu)
            caption.held()
    }

    Label {
        id: label
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: Theme.text
        font: Theme.bold
    }

    MouseArea {
        objectName: caption.objectName + "Area"
        anchors.fill: parent
        onClicked: caption.tapped()
        onPressAndHold: caption.held()
    }
}
