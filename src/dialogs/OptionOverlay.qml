import QtQuick
import Choralink.Ui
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
        width: Math.min(options.maxWidth, parent.width - 2 * Theme.spacingL)
        height: Math.min(list.contentHeight + 2 * Theme.spacingS,
                         parent.height - 2 * Theme.spacingXxl)
        radius: Theme.radiusM
        color: Theme.popupSurface
        border.color: Theme.outlineFaint
        OptionList {
            id: list
            objectName: "optionList"
            anchors.fill: parent
            anchors.margins: Theme.spacingS
            clip: true
            options: options.optionList
            model: options.optionList.options
            currentIndex: options.optionList.highlighted
            delegate: OptionRow {}
        }
    }
}
