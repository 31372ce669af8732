import QtQuick
import Choralink.Dialogs

// Day `index` (0 = Sunday) of a timer entry: framed while the server has it set; a press asks
// the server to switch it.
DayButton {
    id: day
    required property string modelData
    required property int index
    readonly property EntryRow days: parent as EntryRow
    readonly property DialogEntry entry: days ? days.entry : null

    objectName: entry ? "eventDay" + entry.position + "_" + index : ""
    label: modelData
    name: entry ? entry.dayNames[index] : ""
    set: entry ? entry.days[index] : false
    onClicked: if (day.entry) day.entry.tapDay(day.index)
}
