import QtQuick
import Choralink.Ui

// The logo: ten grey balls in a triangle pointing right and one blue ball that travels from
// corner to corner while the logo animates. The state decides every position; this file draws.
Item {
    id: root
    property alias animateOnStart: logoState.animateOnStart
    readonly property alias logoState: logoState

    function animate(on: bool) { logoState.animate(on) }

    ChoralinkLogoState {
        id: logoState
        area: Qt.size(root.width, root.height)
    }

    Item {
        width: logoState.side
        height: logoState.side
        anchors.centerIn: parent

        Repeater {
            model: logoState.greyBalls
            delegate: Rectangle {
                required property rect modelData
                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                radius: width / 2
                color: Theme.logoGrey
            }
        }

        Rectangle {
            id: blue
            // Where the ball is heading; every change becomes a move, and the end of each move
            // tells the state, which may send the ball on.
            property point place: logoState.blueBallOffset
            Behavior on place {
                PropertyAnimation {
                    duration: logoState.moveDuration
                    easing.type: Easing.OutCubic
                    onRunningChanged: if (!running) logoState.moveEnded()
                }
            }
            x: place.x + logoState.ballMargin
            y: place.y + logoState.ballMargin
            width: logoState.ballSize
            height: width
            radius: logoState.ballRadius
            color: Theme.logoBlue
            // A soft glow of the same blue.
            Rectangle {
                anchors.centerIn: parent
                width: parent.width * 1.6
                height: width
                radius: width / 2
                color: Theme.logoBlue
                opacity: 0.25
                z: -1
            }
        }
    }
}
