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
    // In a wide window the card keeps a readable width in the middle of the list.
    width: view ? Math.min(view.width - view.barSpace, Theme.contentMaxWidth) : 0
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.horizontalCenterOffset: view ? -view.barSpace / 2 : 0
    height: content.height + 2 * Theme.spacingS

    function changeColor(changed: bool): color {
        return changed ? Theme.accentText : Theme.text
    }

    Item {
        anchors.fill: parent
        anchors.margins: Theme.spacingXs
        opacity: 0.65

        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusXl
            color: Theme.surface
        }

        Column {
            id: content
            x: Theme.spacingS
            y: Theme.spacingXs
            width: parent.width - 2 * Theme.spacingS

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: card.title
                color: Theme.text
                font: Theme.entry
            }
            Label {
                objectName: "roomState"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.stateText
                color: Theme.text
                font: Theme.entry
            }
            Item {
                width: parent.width
                height: Theme.roomCardLineHeight
                Label {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.rightMargin: Theme.spacingXs
                    text: card.linkText
                    color: Theme.text
                    font: Theme.small
                }
                Label {
                    anchors.centerIn: parent
                    visible: card.streaming
                    text: card.latencyText
                    color: Theme.text
                    font: Theme.small
                }
                Label {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.streaming
                    text: card.castText
                    color: Theme.text
                    font: Theme.small
                }
            }
            LatencyGauge {
                width: parent.width
                height: Theme.gaugeHeight
                visible: card.streaming
                position: card.gaugePosition
                inBand: card.gaugeInBand
                clamped: card.gaugeClamped
            }
            Item {
                // The gauge's place while the room does not stream.
                width: parent.width
                height: Theme.gaugeHeight
                visible: !card.streaming
            }
            Row {
                width: parent.width
                height: card.streaming ? Theme.roomCardLineHeight : Theme.roomCardIdleLineHeight
                Label {
                    width: parent.width / 3
                    visible: card.streaming
                    text: card.latencyUsText
                    color: Theme.text
                    font: Theme.small
                }
                Label {
                    width: parent.width / 3
                    visible: card.streaming
                    horizontalAlignment: Text.AlignHCenter
                    text: card.sampleRateText
                    color: Theme.text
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
                height: Theme.roomCardLineHeight
                Label {
                    objectName: "interruptsValue"
                    width: parent.width / 4
                    text: card.interruptsText
                    color: card.changeColor(card.interruptsChanged)
                    font.pixelSize: Theme.fontSmall
                    font.bold: card.interruptsChanged
                }
                Label {
                    objectName: "lostValue"
                    width: parent.width / 4
                    horizontalAlignment: Text.AlignHCenter
                    text: card.lostText
                    color: card.changeColor(card.lostChanged)
                    font.pixelSize: Theme.fontSmall
                    font.bold: card.lostChanged
                }
                Label {
                    width: parent.width / 4
                    horizontalAlignment: Text.AlignHCenter
                    text: card.insertsText
                    color: card.changeColor(card.insertsChanged)
                    font.pixelSize: Theme.fontSmall
                }
                Label {
                    width: parent.width / 4
                    horizontalAlignment: Text.AlignRight
                    text: card.requestsText
                    color: card.changeColor(card.requestsChanged)
                    font.pixelSize: Theme.fontSmall
                }
            }
            HistoryChart {
                width: parent.width
                height: Theme.roomChartHeight
                history: card.history
            }
        }
    }

    Rectangle {
        objectName: "faultMark"
        visible: card.faultMark
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.faultMarkMargin
        width: Theme.gaugeKnobSize
        height: Theme.gaugeKnobSize
        radius: width / 2
        color: Theme.fault
        Accessible.role: Accessible.Indicator
        Accessible.name: card.lostText + " " + card.interruptsText
    }
}
