import QtQuick
import Choralink.Dialogs

// The open options of a choice, over the dialog: the arrow keys move the highlight, Enter
// chooses, Escape or a tap beside the list closes it without a choice.
FocusScope {
    id: options
    required property OptionListState optionList
    required property real maxWidth

    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Escape }
    Keys.onEscapePressed: options.optionList.cancel()
    Keys.onUpPressed: options.optionList.moveHighlight(-1)
    Keys.onDownPressed: options.optionList.moveHighlight(1)
    Keys.onReturnPressed: options.optionList.chooseHighlighted()
    Keys.onEnterPressed: options.optionList.chooseHighlighted()
    Component.onCompleted: options.forceActiveFocus()

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: options.optionList.cancel()
        onWheel: (wheel) => { wheel.accepted = true }
    }
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(options.maxWidth, parent.width - 32)
        height: Math.min(list.contentHeight + 16, parent.height - 64)
        radius: 8
        color: "#303030"
        border.color: Qt.rgba(1, 1, 1, 0.25)
        OptionList {
            id: list
            objectName: "optionList"
            anchors.fill: parent
            anchors.margins: 8
            clip: true
            options: options.optionList
            model: options.optionList.options
            currentIndex: options.optionList.highlighted
            delegate: OptionRow {}
        }
    }
}
