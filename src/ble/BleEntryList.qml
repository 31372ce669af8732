import QtQuick
import Choralink.BleSetup

// The entries of the speaker setup. Its cards reach the setup's state through it (ListView.view),
// so that they use nothing outside their own file.
ListView {
    required property BleSetupState setup
}
