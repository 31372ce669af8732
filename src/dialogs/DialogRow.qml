import QtQuick
import Choralink.Dialogs

// One entry of the dialog's column: the view of its kind, with the entry's margins above and
// below. Every kind has a typed view that is handed the entry. The view is made once the entry
// is due: the entries below the first screenful after the dialog's first frame, in the
// background over the frames that follow.
Item {
    id: row
    required property DialogEntry modelData

    width: parent ? parent.width : 0
    height: loader.height + modelData.topMargin + modelData.bottomMargin

    function viewFor(kind: int): Component {
        switch (kind) {
        case DialogEntry.Action: return actionView
        case DialogEntry.Text: return textView
        case DialogEntry.Slider: return sliderView
        case DialogEntry.Event: return eventView
        case DialogEntry.Choice: return choiceView
        case DialogEntry.Button: return buttonView
        case DialogEntry.Edit: return editView
        case DialogEntry.Spacer: return spacerView
        case DialogEntry.Rocker: return rockerView
        case DialogEntry.Login: return loginView
        case DialogEntry.Check: return checkView
        case DialogEntry.Url: return urlView
        }
        return emptyView
    }

    Loader {
        id: loader
        objectName: "dialogRowView"
        anchors.horizontalCenter: parent.horizontalCenter
        y: row.modelData.topMargin
        asynchronous: row.modelData.madeLater
        active: row.modelData.made
        sourceComponent: row.viewFor(row.modelData.kind)
    }

    // The views name the row's entry. The linter follows a name out of a component only in a
    // bound one (pragma ComponentBehavior: Bound), and a Loader of Qt 6.4 cannot make a bound
    // component (it makes its item in a context of its own); an Instantiator can, but reports
    // a view it was still making when the dialog closes as a failure on the console. So these
    // stay unbound, and the linter is told that `row` is found at run time; it still checks
    // each kind's view and the properties it is given.
    // qmllint disable unqualified
    Component { id: actionView; ActionEntry { entry: row.modelData } }
    Component { id: textView; TextEntry { entry: row.modelData } }
    Component { id: sliderView; SliderEntry { entry: row.modelData } }
    Component { id: eventView; EventEntry { entry: row.modelData } }
    Component { id: choiceView; ChoiceEntry { entry: row.modelData } }
    Component { id: buttonView; ButtonEntry { entry: row.modelData } }
    Component { id: editView; EditEntry { entry: row.modelData } }
    Component { id: spacerView; SpacerEntry { entry: row.modelData } }
    Component { id: rockerView; RockerEntry { entry: row.modelData } }
    Component { id: loginView; LoginEntry { entry: row.modelData } }
    Component { id: checkView; CheckEntry { entry: row.modelData } }
    Component { id: urlView; UrlEntry { entry: row.modelData } }
    Component { id: emptyView; EmptyEntry { entry: row.modelData } }
    // qmllint enable unqualified
}
