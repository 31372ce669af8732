import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.MainScreen

// The title bar: the leading control, the active user and room (or the search bar while a
// search is shown, or the warning that all users are offline), and the search button.
Rectangle {
    id: bar
    objectName: "titleBar"
    required property TitleBarState titleState
    required property SearchControl search
    // The user and the room caption with their glyphs, in the bar's coordinates (empty while
    // they are hidden): the menu each opens hangs below it.
    readonly property rect userAnchor: userRoomRow.visible
        ? Qt.rect(userRoomRow.x + userGlyph.x, 0, userCaption.x + userCaption.width - userGlyph.x,
                  height)
        : Qt.rect(0, 0, 0, 0)
    readonly property rect roomAnchor: userRoomRow.visible
        ? Qt.rect(userRoomRow.x + roomGlyph.x, 0, roomCaption.x + roomCaption.width - roomGlyph.x,
                  height)
        : Qt.rect(0, 0, 0, 0)
    color: Theme.primary
    Binding { target: bar.titleState; property: "barWidth"; value: bar.width }

    IconButton {
        id: leading
        objectName: "leadingButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        font.family: bar.titleState.leadingUsesIconFont ? Glyphs.fontFamily : ""
        font.pixelSize: Theme.glyphBar
        text: bar.titleState.leadingGlyph
        hint: bar.titleState.leadingName
        onClicked: bar.titleState.leadingTap()
    }

    Row {
        id: userRoomRow
        objectName: "userRoomRow"
        visible: bar.titleState.userRowVisible && !bar.titleState.searchShown
        anchors.left: leading.right
        anchors.right: searchButton.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.titleBarSpacing
        readonly property real captionWidth: bar.titleState.captionWidth

        Label {
            id: userGlyph
            font.family: Glyphs.fontFamily
            font.pixelSize: Theme.iconSize
            text: Glyphs.user
            color: Theme.text
            anchors.verticalCenter: parent.verticalCenter
        }
        TitleCaption {
            id: userCaption
            objectName: "userCaption"
            width: parent.captionWidth
            anchors.verticalCenter: parent.verticalCenter
            text: bar.titleState.userCaption
            onTapped: bar.titleState.userTap()
            onHeld: bar.titleState.userLongPress()
        }
        Label {
            id: roomGlyph
            font.family: Glyphs.fontFamily
            font.pixelSize: Theme.iconSize
            text: bar.titleState.roomGlyph
            color: Theme.text
            anchors.verticalCenter: parent.verticalCenter
        }
        TitleCaption {
            id: roomCaption
            objectName: "roomCaption"
            width: parent.captionWidth
            anchors.verticalCenter: parent.verticalCenter
            text: bar.titleState.roomCaption
            onTapped: bar.titleState.roomTap()
            onHeld: bar.titleState.roomLongPress()
        }
        Label {
            visible: bar.titleState.roomHasAlarm
            font.family: Glyphs.fontFamily
            font.pixelSize: Theme.glyphTitleAlarm
            text: Glyphs.alarm
            color: Theme.text
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Label {
        objectName: "usersOffline"
        visible: bar.titleState.usersOffline && !bar.titleState.searchShown
        anchors.centerIn: parent
        text: Glyphs.warning + " " + bar.titleState.usersOfflineText
        color: Theme.alert
        font: Theme.bold
    }

    TextField {
        id: searchField
        objectName: "searchField"
        visible: bar.titleState.searchShown
        anchors.left: leading.right
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacingS
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: bar.titleState.searchPlaceholder
        color: Theme.text
        text: bar.search.text.text
        Accessible.name: bar.titleState.searchPlaceholder
        onTextEdited: bar.search.text.text = text
        onAccepted: bar.search.submit(text)
        onVisibleChanged: if (visible) forceActiveFocus()
    }

    IconButton {
        id: searchButton
        objectName: "searchButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.titleState.searchButtonVisible
        width: visible ? implicitWidth : 0
        font.family: Glyphs.fontFamily
        font.pixelSize: Theme.glyphBar
        text: Glyphs.search
        hint: bar.titleState.searchButtonTooltip
        onClicked: bar.titleState.searchTap()
    }
}
