import QtQuick
import QtQuick.Controls

// The root application: the window, its theme and the main screen.
ApplicationWindow {
    id: window
    required property var shell

    title: "Choralink"
    width: 400
    height: 820
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    color: Theme.background

    palette.window: Theme.background
    palette.windowText: Theme.text
    palette.base: Theme.background
    palette.text: Theme.text
    palette.button: Theme.primary
    palette.buttonText: Theme.text
    palette.highlight: Theme.primary
    palette.highlightedText: Theme.text
    font.pixelSize: 14

    MainWidget {
        anchors.fill: parent
        shell: window.shell
    }
}
