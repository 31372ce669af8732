import QtQuick
import Choralink.Ui
import Choralink.MainScreen
import Choralink.Shell

// The root application: the window and the main screen. A plain window, so that the first frame
// (the start screen's logo) needs no control library; controls load with the parts that use
// them. The control colours come from the application palette set at start-up.
Window {
    id: window
    required property ClientShell shell

    title: "Choralink"
    width: 400
    height: 820
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    color: Theme.background


    MainWidget {
        anchors.fill: parent
        shell: window.shell
    }
}
