import QtQuick
import Choralink.Ui
import Choralink.BleSetup

// One entry of the speaker setup: a rounded black card with its symbol, caption and info.
// A tap runs the entry's step; so do Enter and Space once Tab has reached the card.
Item {
    id: card
    required property int index
    required property string caption
    required property string info
    required property string choice
    readonly property BleEntryList list: ListView.view as BleEntryList

    objectName: "bleEntry" + index
    width: list ? list.width : 0
    height: Theme.bleCardHeight + topGap + bottomGap
    readonly property int topGap: index === 0 ? Theme.spacingXxl : Theme.spacingS
    readonly property int bottomGap: list && index === list.count - 1 ? Theme.spacingXxl
                                                                      : Theme.spacingS
    Accessible.role: Accessible.Button
    Accessible.name: caption
    Accessible.onPressAction: card.run()

    activeFocusOnTab: true
    Keys.onReturnPressed: card.run()
    Keys.onEnterPressed: card.run()
    Keys.onSpacePressed: card.run()
    // A card reached by Tab below the fold is scrolled into view.
    onActiveFocusChanged: if (activeFocus && list) list.positionViewAtIndex(index, ListView.Contain)

    function run() {
        card.list.setup.tapEntry(card.index)
    }

    Rectangle {
        id: body
        x: Theme.spacingL
        y: card.topGap
        width: card.width - 2 * Theme.spacingL
        height: Theme.bleCardHeight
        radius: Theme.radiusXl
        color: Theme.surface
        opacity: 0.65
    }
    BleEntrySymbol {
        id: symbol
        x: body.x + Theme.spacingS
        anchors.verticalCenter: body.verticalCenter
        width: Theme.bleSymbolSize
        height: Theme.bleSymbolSize
        symbol: card.choice
    }
    Column {
        anchors.left: symbol.right
        anchors.leftMargin: Theme.spacingS
        anchors.right: body.right
        anchors.rightMargin: Theme.spacingL
        anchors.verticalCenter: body.verticalCenter
        Text {
            width: parent.width
            leftPadding: Theme.spacingL
            bottomPadding: Theme.spacingXxs
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: card.caption
            color: Theme.text
            font.pixelSize: Theme.fontEntry
        }
        Text {
            width: parent.width
            leftPadding: Theme.spacingL
            topPadding: Theme.spacingXxs
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            visible: text.length > 0
            text: card.info
            color: Theme.text
            font.pixelSize: Theme.fontSmall
        }
    }
    MouseArea {
        anchors.fill: body
        onClicked: card.run()
    }
}
