import QtQuick
import Choralink.Ui
import Choralink.Dialogs
import Choralink.MainScreen

// The main screen's dialog layer: the server's dialogs (popup, timer, bluetooth, group volume)
// and "Send Action", drawn by the popup dialog over the whole screen. The layer keeps every
// click, wheel and key from the page below while shown, fades in and out, and reports the end
// of the fade. A tap on the dimmed screen is the dialog's: it closes with its console line.
ModalLayer {
    id: layer
    objectName: "dialogLayer"
    required property DialogLayerState dialogLayer

    shown: dialogLayer.shown
    fadeMs: Theme.dialogFadeMs
    dimColor: "transparent"
    onFadeEnded: dialogLayer.fadeEnded()
    card.width: layer.width
    card.height: layer.height
    card.radius: 0
    card.color: "transparent"

    ChoralinkPopUpDialog {
        width: layer.width
        height: layer.height
        focus: true
        dialog: layer.dialogLayer.dialog
    }
}
