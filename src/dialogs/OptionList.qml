import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Dialogs

// The open list of a choice's options. Its rows reach the list's state through it
// (ListView.view).
ListView {
    required property OptionListState options

    ScrollBar.vertical: ListScrollBar {}
}
