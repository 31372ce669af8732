import QtQuick
import Choralink.Ui

// A transient message at the bottom of the screen.
Rectangle {
    id: toast
    objectName: "toast"
    property real maximumWidth: 320
    readonly property string text: toastText.text

    function show(message: string, durationMs: int) {
        toastText.text = message
        toastTimer.interval = durationMs
        toastTimer.restart()
        opacity = 1
    }

    width: Math.min(maximumWidth, toastText.implicitWidth + 32)
    height: toastText.implicitHeight + 20
    radius: 6
    color: Theme.primary
    opacity: 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150 } }
    Accessible.role: Accessible.AlertMessage
    Accessible.name: toastText.text

    Text {
        id: toastText
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.text
        font: Theme.entry
    }
    Timer { id: toastTimer; onTriggered: toast.opacity = 0 }
}
