import QtQuick
import Choralink.Dialogs

// One entry of the dialog's column: the view of its kind, with the entry's margins above and
// below.
Item {
    id: row
    required property DialogEntry modelData

    width: parent ? parent.width : 0
    height: loader.height + modelData.topMargin + modelData.bottomMargin

    function fileFor(kind: int): string {
        switch (kind) {
        case DialogEntry.Action: return "ActionEntry.qml"
        case DialogEntry.Text: return "TextEntry.qml"
        case DialogEntry.Slider: return "SliderEntry.qml"
        case DialogEntry.Event: return "EventEntry.qml"
        case DialogEntry.Choice: return "ChoiceEntry.qml"
        case DialogEntry.Button: return "ButtonEntry.qml"
        case DialogEntry.Edit: return "EditEntry.qml"
        case DialogEntry.Spacer: return "SpacerEntry.qml"
        case DialogEntry.Rocker: return "RockerEntry.qml"
        case DialogEntry.Login: return "LoginEntry.qml"
        case DialogEntry.Check: return "CheckEntry.qml"
        case DialogEntry.Url: return "UrlEntry.qml"
        }
        return "EmptyEntry.qml"
    }

    Loader {
        id: loader
        objectName: "dialogRowView"
        anchors.horizontalCenter: parent.horizontalCenter
        y: row.modelData.topMargin
        asynchronous: row.modelData.madeLater
        active: row.modelData.made
        Component.onCompleted: setSource(row.fileFor(row.modelData.kind), { "entry": row.modelData })
    }
}
