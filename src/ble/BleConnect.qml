import QtQuick
import Choralink.Ui
import Choralink.BleSetup

// The speaker setup screen: a title bar with the way back, the turning logo while a step runs,
// the entries to tap, the status line along the bottom and the entry popup over everything.
Item {
    id: screen
    required property BleSetupState setup
    objectName: "bleConnect"

    // Whenever the state turns busy or idle, the logo starts or stops.
    readonly property bool busy: setup.busy
    onBusyChanged: logo.animate(busy)
    Component.onCompleted: logo.animate(busy)

    // The background: dark grey, lighter across the middle, from the top left to the bottom
    // right (a vertical gradient turned by 45 degrees, cut to the screen).
    Item {
        anchors.fill: parent
        clip: true
        Rectangle {
            anchors.centerIn: parent
            width: Math.hypot(parent.width, parent.height)
            height: width
            rotation: -45
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#222222" }
                GradientStop { position: 0.5; color: "#444444" }
                GradientStop { position: 1.0; color: "#222222" }
            }
        }
    }

    Item {
        id: titleBar
        width: parent.width
        height: 50
        Text {
            id: backButton
            objectName: "bleBackButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: Glyphs.back
            color: "white"
            font.family: Glyphs.fontFamily
            font.pixelSize: 26
            Accessible.role: Accessible.Button
            Accessible.name: Texts.text("Back to Main", Texts.revision)
            MouseArea {
                anchors.fill: parent
                onClicked: screen.setup.back()
            }
        }
        Row {
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            Text {
                rightPadding: 3
                text: Glyphs.bluetooth
                color: "white"
                font.family: Glyphs.fontFamily
                font.pixelSize: 24
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: screen.setup.title
                color: "white"
                font.bold: true
                font.pixelSize: 14
            }
        }
    }

    ChoralinkLogo {
        id: logo
        objectName: "bleLogo"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -32
        width: 82
        height: 82
        opacity: screen.setup.busy ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    BleEntryList {
        objectName: "bleEntries"
        anchors.top: titleBar.bottom
        anchors.bottom: statusBar.top
        width: parent.width
        clip: true
        setup: screen.setup
        model: screen.setup.entries
        delegate: BleEntryCard {}
    }

    Rectangle {
        id: statusBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 24
        color: "black"
        Text {
            objectName: "bleStatus"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: screen.setup.status
            color: "white"
            font.bold: true
            font.pixelSize: 14
        }
    }

    BleEntryPopup {
        anchors.fill: parent
        visible: screen.setup.popupVisible
        setup: screen.setup
    }
}
