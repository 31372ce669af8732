import QtQuick
import Choralink.Ui
import Choralink.BleSetup

// The speaker setup screen: the side screens' header with the way back, the turning logo while
// a step runs, the entries to tap, the status line along the bottom and the entry popup over
// everything.
Item {
    id: screen
    required property BleSetupState setup
    objectName: "bleConnect"

    // Whenever the state turns busy or idle, the logo starts or stops.
    readonly property bool busy: setup.busy
    onBusyChanged: logo.animate(busy)
    Component.onCompleted: logo.animate(busy)

    ScreenBackground {
        anchors.fill: parent
    }

    ScreenHeader {
        id: titleBar
        width: parent.width
        backName: "bleBackButton"
        glyph: Glyphs.bluetooth
        title: screen.setup.title
        onBackClicked: screen.setup.back()
    }

    ChoralinkLogo {
        id: logo
        objectName: "bleLogo"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -Theme.bleLogoLift
        width: Theme.bleLogoSize
        height: Theme.bleLogoSize
        opacity: screen.setup.busy ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.logoFadeMs } }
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
        height: Theme.bleStatusHeight
        color: Theme.surface
        Text {
            objectName: "bleStatus"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: screen.setup.status
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontEntry
        }
    }

    BleEntryPopup {
        anchors.fill: parent
        visible: screen.setup.popupVisible
        setup: screen.setup
    }
}
