import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Dialogs

// A server-defined dialog over the whole screen: the screen dimmed, and a card with the header
// (when the first item is a caption), the entries one per item, and the picture grid. A tap on
// the dimmed screen closes it; a tap inside the card that no control takes does not. The time
// picker and a choice's options open over it.
//
// Keyboard: Tab and Shift+Tab go round the dialog's controls (they do not leave it), Enter or
// Space presses, the arrow keys move sliders and rockers; Escape is the host's (the window's
// back), except while the picker or the options are open, which it closes.
FocusScope {
    id: root
    objectName: "popUpDialog"
    required property ChoralinkPopUpDialogState dialog

    Binding {
        target: root.dialog
        property: "screenWidth"
        value: root.width
    }
    Binding {
        target: root.dialog
        property: "screenHeight"
        value: root.height
    }
    Binding {
        target: root.dialog
        property: "frameSource"
        value: root.Window.window
    }

    Keys.onTabPressed: root.focusFirst()
    Keys.onBacktabPressed: root.focusLast()

    function holds(ancestor: Item, item: Item): bool {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }
    function focusFirst() {
        const next = trapStart.nextItemInFocusChain(true)
        if (next && next !== trapEnd && root.holds(root, next))
            next.forceActiveFocus(Qt.TabFocusReason)
        else
            root.focusNothing()
    }
    function focusLast() {
        const previous = trapEnd.nextItemInFocusChain(false)
        if (previous && previous !== trapStart && root.holds(root, previous))
            previous.forceActiveFocus(Qt.BacktabFocusReason)
        else
            root.focusNothing()
    }
    function focusNothing() {
        trapStart.focus = false
        trapEnd.focus = false
        root.forceActiveFocus()
    }

    // Tab from the last control reaches trapEnd and goes round to the first; Shift+Tab from
    // the first reaches trapStart and goes round to the last.
    Item {
        id: trapStart
        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus) root.focusLast()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.dialogScrim
    }
    MouseArea {
        objectName: "dialogOutside"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        Accessible.role: Accessible.Button
        Accessible.name: Texts.text("Close", Texts.revision)
        onClicked: root.dialog.outsideTapped()
        onWheel: (wheel) => { wheel.accepted = true }
    }

    Column {
        id: card
        objectName: "dialogCard"
        anchors.centerIn: parent
        width: root.dialog.cardWidth

        DialogHeader {
            width: parent.width
            visible: root.dialog.hasHeader
            dialog: root.dialog
        }
        Item {
            id: body
            width: parent.width
            height: Math.min(root.dialog.bodyMaxHeight, content.height)

            // The shadow: black at a quarter, a pixel below and around the body.
            Rectangle {
                x: -Theme.dialogShadowSpread
                y: 0
                width: parent.width + 2 * Theme.dialogShadowSpread
                height: parent.height + 2 * Theme.dialogShadowSpread
                radius: Theme.dialogRadius + Theme.dialogShadowSpread
                color: Theme.dialogShadow
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.dialogRadius
                color: Theme.background
                // Square upper corners under the header.
                Rectangle {
                    visible: root.dialog.hasHeader
                    width: parent.width
                    height: Theme.dialogRadius
                    color: Theme.background
                }
            }
            Flickable {
                id: flick
                objectName: "dialogBody"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: content.height
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ListScrollBar {}

                // A tap in the card that no control takes keeps the dialog open.
                MouseArea {
                    objectName: "dialogInside"
                    // It only keeps taps from closing the dialog; nothing to announce.
                    Accessible.ignored: true
                    width: flick.width
                    height: Math.max(flick.height, content.height)
                    onClicked: root.dialog.insideTapped()
                }
                Column {
                    id: content
                    width: flick.width
                    topPadding: Theme.spacingL
                    bottomPadding: Theme.spacingL
                    Repeater {
                        objectName: "dialogEntries"
                        model: root.dialog.entries
                        delegate: DialogRow {}
                    }
                    Item {
                        visible: root.dialog.hasImageGrid
                        width: parent.width
                        height: visible ? grid.height : 0
                        ImageGrid {
                            id: grid
                            objectName: "imageGrid"
                            anchors.horizontalCenter: parent.horizontalCenter
                            dialog: root.dialog
                            width: root.dialog.entryWidth
                            height: root.dialog.imageGridHeight
                            cellWidth: root.dialog.imageCellSize
                            cellHeight: root.dialog.imageCellSize
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: root.dialog.images
                            delegate: ImageCell {}
                        }
                    }
                }
            }
        }
    }

    // The focused control is scrolled into view.
    readonly property Item focused: Window.activeFocusItem
    onFocusedChanged: {
        if (!focused || !root.holds(content, focused))
            return
        const top = focused.mapToItem(content, 0, 0).y
        const bottom = top + focused.height
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top - Theme.spacingS)
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(content.height - flick.height,
                                      bottom - flick.height + Theme.spacingS)
    }

    Item {
        id: trapEnd
        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus) root.focusFirst()
    }

    // The time picker and a choice's options are made while open, and gone when closed.
    Loader {
        objectName: "timePickerLoader"
        anchors.fill: parent
        readonly property bool wanted: root.dialog.timePicker.open
        onWantedChanged: {
            if (wanted) {
                setSource("TimePicker.qml", { "picker": root.dialog.timePicker })
            } else {
                setSource("")
                root.focusNothing()
            }
        }
    }
    Loader {
        objectName: "optionListLoader"
        anchors.fill: parent
        readonly property bool wanted: root.dialog.optionList.open
        onWantedChanged: {
            if (wanted) {
                setSource("OptionOverlay.qml", { "optionList": root.dialog.optionList,
                                                 "maxWidth": root.dialog.cardWidth })
            } else {
                setSource("")
                root.focusNothing()
            }
        }
    }
}
