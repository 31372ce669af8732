import QtQuick
import Choralink.Ui

// A transient message at the bottom of the screen.
Item {
    id: layer
    readonly property string text: toastText.text

    function show(message: string, durationMs: int) {
        toastText.text = message
        toastTimer.interval = durationMs
        toastTimer.restart()
        toast.opacity = 1
    }

    Rectangle {
        id: toast
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacingXl
        width: Math.min(layer.width - 2 * Theme.spacingL,
                        toastText.implicitWidth + 2 * Theme.spacingL)
        height: toastText.implicitHeight + 2 * Theme.toastPaddingY
        radius: Theme.toastRadius
        color: Theme.primary
        opacity: 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Theme.toastFadeMs } }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: toastText.text

        Text {
            id: toastText
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spacingL
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.text
            font: Theme.entry
        }
        Timer { id: toastTimer; onTriggered: toast.opacity = 0 }
    }
}
