import QtQuick
import Choralink.Dialogs

// A row of controls of one entry; the controls made by a Repeater in it reach the entry through
// it (their parent).
Row {
    required property DialogEntry entry
}
