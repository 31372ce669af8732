import QtQuick
import QtQuick.Controls

// An entry of the drawer's tools.
ItemDelegate {
    Accessible.name: text
}
