import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.MainScreen

// One entry of the playlist: a white card with the caption and, when there is one, the info
// below it. A tap plays it.
Item {
    id: card
    required property int index
    required property string caption
    required property string info
    required property real cardOpacity
    required property int bottomMargin
    readonly property PlaylistView view: ListView.view as PlaylistView

    width: view ? view.width - view.barSpace : 0
    height: Theme.playlistCardHeight + bottomMargin
    Accessible.role: Accessible.Button
    Accessible.name: caption

    Rectangle {
        width: parent.width
        height: Theme.playlistCardHeight
        radius: Theme.radiusS
        color: Theme.lightSurface
        opacity: card.cardOpacity
        Column {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacingS
            Label { text: card.caption; font: Theme.bold; color: Theme.textOnLight }
            Label {
                text: card.info
                visible: card.info !== ""
                font: Theme.small
                color: Theme.textOnLight
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: card.view.playlistHeader.entryTap(card.index)
        }
    }
}
