import QtQuick
import Choralink.Dialogs

// The seven day buttons of a timer entry, Sunday first.
EntryRow {
    id: days

    Repeater {
        model: days.entry.dayLabels
        delegate: EventDay {}
    }
}
