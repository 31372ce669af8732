import QtQuick
import Choralink.MainScreen

// The entries of the user, room and zone menu. Its rows reach the menu's state through it
// (ListView.view), so that they use nothing outside their own file.
ListView {
    required property MenuLayerState menus
}
