import QtQuick
import Choralink.BleSetup

// One entry of the speaker setup: a rounded black card with its symbol, caption and info.
// A tap runs the entry's step.
Item {
    id: card
    required property int index
    required property string caption
    required property string info
    required property string choice
    readonly property BleEntryList list: ListView.view as BleEntryList

    objectName: "bleEntry" + index
    width: list ? list.width : 0
    height: 80 + topGap + bottomGap
    readonly property int topGap: index === 0 ? 32 : 8
    readonly property int bottomGap: list && index === list.count - 1 ? 32 : 8
    Accessible.role: Accessible.Button
    Accessible.name: caption

    Rectangle {
        id: body
        x: 16
        y: card.topGap
        width: card.width - 32
        height: 80
        radius: 12
        color: "black"
        opacity: 0.65
    }
    BleEntrySymbol {
        id: symbol
        x: body.x + 8
        anchors.verticalCenter: body.verticalCenter
        width: 32
        height: 32
        symbol: card.choice
    }
    Column {
        anchors.left: symbol.right
        anchors.leftMargin: 8
        anchors.right: body.right
        anchors.rightMargin: 16
        anchors.verticalCenter: body.verticalCenter
        Text {
            width: parent.width
            leftPadding: 16
            bottomPadding: 2
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: card.caption
            color: "white"
            font.pixelSize: 14
        }
        Text {
            width: parent.width
            leftPadding: 16
            topPadding: 2
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            visible: text.length > 0
            text: card.info
            color: "white"
            font.pixelSize: 12
        }
    }
    MouseArea {
        anchors.fill: body
        onClicked: card.list.setup.tapEntry(card.index)
    }
}
