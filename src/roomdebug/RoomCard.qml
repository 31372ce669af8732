import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.RoomDebug

// One room's card: its name and state, its link, the latency gauge and figures while it
// streams, its counters (a value that changed since the card was drawn before stands out), and
// the chart of its last minutes. A red mark: it lost packets or was interrupted a moment ago.
Item {
    id: card
    required property string alias
    required property string title
    required property string stateText
    required property bool streaming
    required property string linkText
    required property string castText
    required property string latencyText
    required property real gaugePosition
    required property bool gaugeInBand
    required property bool gaugeClamped
    required property string latencyUsText
    required property string sampleRateText
    required property string pllText
    required property bool pllChanged
    required property string interruptsText
    required property bool interruptsChanged
    required property string lostText
    required property bool lostChanged
    required property string insertsText
    required property bool insertsChanged
    required property string requestsText
    required property bool requestsChanged
    required property bool faultMark
    required property RoomHistory history
    readonly property RoomCardList view: ListView.view as RoomCardList

    objectName: "roomCard-" + alias
    width: view ? view.width : 0
    height: content.height + 8 + 8

    function changeColor(changed: bool): color {
        return changed ? Theme.primary : "white"
    }

    Item {
        anchors.fill: parent
        anchors.margins: 4
        opacity: 0.65

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "black"
        }

        Column {
            id: content
            x: 8
            y: 4
            width: parent.width - 16

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: card.title
                color: "white"
                font: Theme.entry
            }
            Label {
                objectName: "roomState"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.stateText
                color: "white"
                font: Theme.entry
            }
            Item {
                width: parent.width
                height: 16
                Label {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.rightMargin: 4
                    text: card.linkText
                    color: "white"
                    font: Theme.small
                }
                Label {
                    anchors.centerIn: parent
                    visible: card.streaming
                    text: card.latencyText
                    color: "white"
                    font: Theme.small
                }
                Label {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.streaming
                    text: card.castText
                    color: "white"
                    font: Theme.small
                }
            }
            LatencyGauge {
                width: parent.width
                height: 24
                visible: card.streaming
                position: card.gaugePosition
                inBand: card.gaugeInBand
                clamped: card.gaugeClamped
            }
            Item {
                // The gauge's place while the room does not stream.
                width: parent.width
                height: 24
                visible: !card.streaming
            }
            Row {
                width: parent.width
                height: card.streaming ? 16 : 12
                Label {
                    width: parent.width / 3
                    visible: card.streaming
                    text: card.latencyUsText
                    color: "white"
                    font: Theme.small
                }
                Label {
                    width: parent.width / 3
                    visible: card.streaming
                    horizontalAlignment: Text.AlignHCenter
                    text: card.sampleRateText
                    color: "white"
                    font: Theme.small
                }
                Label {
                    width: parent.width / 3
                    visible: card.streaming
                    horizontalAlignment: Text.AlignRight
                    text: card.pllText
                    color: card.changeColor(card.pllChanged)
                    font: Theme.small
                }
            }
            Row {
                width: parent.width
                height: 16
                Label {
                    objectName: "interruptsValue"
                    width: parent.width / 4
                    text: card.interruptsText
                    color: card.changeColor(card.interruptsChanged)
                    font.pixelSize: 12
                    font.bold: card.interruptsChanged
                }
                Label {
                    objectName: "lostValue"
                    width: parent.width / 4
                    horizontalAlignment: Text.AlignHCenter
                    text: card.lostText
                    color: card.changeColor(card.lostChanged)
                    font.pixelSize: 12
                    font.bold: card.lostChanged
                }
                Label {
                    width: parent.width / 4
                    horizontalAlignment: Text.AlignHCenter
                    text: card.insertsText
                    color: card.changeColor(card.insertsChanged)
                    font.pixelSize: 12
                }
                Label {
                    width: parent.width / 4
                    horizontalAlignment: Text.AlignRight
                    text: card.requestsText
                    color: card.changeColor(card.requestsChanged)
                    font.pixelSize: 12
                }
            }
            HistoryChart {
                width: parent.width
                height: 36
                history: card.history
            }
        }
    }

    Rectangle {
        objectName: "faultMark"
        visible: card.faultMark
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 10
        width: 12
        height: 12
        radius: 6
        color: "#F44336"
        Accessible.role: Accessible.Indicator
        Accessible.name: card.lostText + " " + card.interruptsText
    }
}
