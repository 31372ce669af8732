import QtQuick
import Choralink.MainScreen

// The playlist's list view. Its cards reach the playlist header's state through it
// (ListView.view), so that they use nothing outside their own file.
ListView {
    required property PlaylistHeaderState playlistHeader
}
