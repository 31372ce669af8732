pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Dialogs
import Choralink.Settings

// The settings screen: a title bar with the way back, and three panels (the client's own
// settings, the installation's, the device's) over a diagonal gradient. Rows of the server's
// settings appear only while the server's settings window has their item. The "Apply now"
// notice stands at the bottom; the screen's own dialog covers everything while shown.
FocusScope {
    id: page
    objectName: "settingsPage"
    required property AppSettingsState settings
    signal backRequested()

    // Escape closes the screen's own dialog first; the window's back closes the screen.
    Keys.onShortcutOverride: (event) => {
        if (event.key === Qt.Key_Escape && page.settings.dialog.shown)
            event.accepted = true
    }
    Keys.onEscapePressed: page.settings.dialog.closeTapped()

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0.0; color: "#222222" }
            GradientStop { position: 0.5; color: "#444444" }
            GradientStop { position: 1.0; color: "#222222" }
        }
    }

    Rectangle {
        id: titleBar
        width: page.width
        height: 50
        color: Theme.primary
        ToolButton {
            id: backButton
            objectName: "settingsBackButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: Glyphs.fontFamily
            font.pixelSize: 26
            text: Glyphs.back
            focusPolicy: Qt.StrongFocus
            Accessible.name: Texts.text("Back to Main", Texts.revision)
            onClicked: {
                page.settings.hideNotice()
                page.backRequested()
            }
        }
        Text {
            id: titleSymbol
            anchors.left: backButton.right
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: page.settings.titleGlyph
            font.family: Glyphs.fontFamily
            font.pixelSize: 24
            color: "white"
        }
        Text {
            objectName: "settingsTitle"
            anchors.left: titleSymbol.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.text("Settings", Texts.revision)
            color: Theme.text
            font: Theme.bold
        }
    }

    Flickable {
        id: body
        objectName: "settingsBody"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: panels.height + 32
        clip: true
        ScrollBar.vertical: ScrollBar { width: 2 }

        Column {
            id: panels
            x: 16
            y: 16
            width: body.width - 32
            spacing: 16

            SettingsPanel {
                width: panels.width
                title: Texts.text("App settings", Texts.revision)

                SettingsChoice {
                    id: themeRow
                    objectName: "settingsThemeRow"
                    label: Texts.text("App Theme", Texts.revision)
                    setting: page.settings.theme
                }
                SettingsSwitch {
                    objectName: "settingsStaticIpRow"
                    label: Texts.text("Menu Server IP lookup off/on", Texts.revision)
                    on: page.settings.staticIp
                    onToggledTo: (value) => page.settings.setStaticIp(value)
                }
                Item {
                    id: addressRow
                    objectName: "settingsAddressRow"
                    width: parent.width
                    height: page.settings.staticIp ? (addressError.visible ? 56 : 32) : 2
                    opacity: page.settings.staticIp ? 1 : 0
                    enabled: page.settings.staticIp
                    clip: true
                    Behavior on height { NumberAnimation { duration: 200 } }
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                    Text {
                        x: 32
                        height: 32
                        verticalAlignment: Text.AlignVCenter
                        text: Texts.text("IP address ", Texts.revision)
                        color: addressRow.enabled ? Theme.text : Qt.rgba(0, 0, 0, 0.26)
                        font: Theme.entry
                    }
                    TextField {
                        id: addressField
                        objectName: "settingsAddressField"
                        anchors.right: parent.right
                        width: 140
                        height: 32
                        horizontalAlignment: TextInput.AlignHCenter
                        font: Theme.bold
                        color: Theme.text
                        placeholderText: page.settings.addressHint
                        placeholderTextColor: Qt.rgba(Theme.primary.r, Theme.primary.g,
                                                      Theme.primary.b, 0.5)
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: page.settings.address.text
                        onTextEdited: page.settings.address.text = addressField.text
                        Accessible.name: Texts.text("IP address ", Texts.revision)
                        Accessible.description: addressError.visible ? addressError.text : ""
                        background: Rectangle {
                            color: "transparent"
                            border.width: page.settings.addressInvalid ? 2 : 0
                            border.color: "#E53935"
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                color: Theme.primary
                            }
                        }
                    }
                    Text {
                        id: addressError
                        objectName: "settingsAddressError"
                        anchors.top: addressField.bottom
                        anchors.right: parent.right
                        anchors.left: parent.left
                        anchors.leftMargin: 32
                        visible: page.settings.addressInvalid
                        text: page.settings.addressReason
                        color: "#FF8A80"
                        font: Theme.small
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignRight
                    }
                }
                Item { width: 1; height: 16 }
            }

            SettingsPanel {
                width: panels.width
                title: Texts.text("Choralink settings", Texts.revision)

                SettingsChoice {
                    objectName: "settingsLanguageRow"
                    label: Texts.text("Language", Texts.revision)
                    setting: page.settings.language
                }
                SettingsSwitch {
                    objectName: "settingsExpertRow"
                    label: Texts.text("Expert mode", Texts.revision)
                    on: page.settings.expert
                    onToggledTo: (value) => page.settings.setExpert(value)
                }
                Column {
                    objectName: "settingsExpertRows"
                    x: 16
                    width: parent.width - 16
                    visible: page.settings.expert
                    SettingsChoice {
                        objectName: "settingsLanLatencyRow"
                        label: Texts.text("LAN latency", Texts.revision)
                        setting: page.settings.lanLatency
                    }
                    SettingsChoice {
                        objectName: "settingsWlanLatencyRow"
                        label: Texts.text("WiFi latency", Texts.revision)
                        setting: page.settings.wlanLatency
                    }
                    Item {
                        id: multicastRow
                        width: parent.width
                        height: 40
                        visible: page.settings.multicast.shown
                        Text {
                            anchors.left: parent.left
                            anchors.right: multicastBox.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.settings.multicast.caption
                            color: Theme.text
                            font: Theme.entry
                        }
                        CheckBox {
                            id: multicastBox
                            objectName: "settingsMulticastCheck"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            checked: page.settings.multicast.checked
                            focusPolicy: Qt.StrongFocus
                            palette.base: page.settings.multicast.checked ? Theme.primaryLight
                                                                          : "white"
                            Accessible.name: page.settings.multicast.caption
                            // The box shows the server's value: a press only asks for the other.
                            nextCheckState: function() {
                                page.settings.multicast.toggle(!multicastBox.checked)
                                return multicastBox.checkState
                            }
                        }
                    }
                }
                Item { width: 1; height: 8 }
            }

            SettingsPanel {
                width: panels.width
                title: Texts.text("Device settings", Texts.revision)

                SettingsChoice {
                    objectName: "settingsDeviceRow"
                    label: Texts.text("Device", Texts.revision)
                    setting: page.settings.device
                }
                SettingsChoice {
                    objectName: "settingsUsersRow"
                    label: Texts.text("Users", Texts.revision)
                    setting: page.settings.users
                }
                SettingsChoice {
                    objectName: "settingsZonesRow"
                    label: Texts.text("Zones", Texts.revision)
                    setting: page.settings.zones
                }
                SettingsSwitch {
                    objectName: "settingsRemoteAccessRow"
                    visible: page.settings.remoteAccess.shown
                    label: page.settings.remoteAccess.caption
                    on: page.settings.remoteAccess.checked
                    onToggledTo: (value) => page.settings.remoteAccess.toggle(value)
                }
                TextEdit {
                    objectName: "settingsClientId"
                    visible: page.settings.clientId.shown
                    width: parent.width
                    topPadding: 8
                    bottomPadding: 8
                    readOnly: true
                    selectByMouse: true
                    text: page.settings.clientId.caption
                    color: Theme.text
                    font: Theme.entry
                    wrapMode: TextEdit.Wrap
                    Accessible.name: page.settings.clientId.caption
                }
                SettingsSwitch {
                    objectName: "settingsBluetoothRow"
                    visible: page.settings.bluetooth.shown
                    label: page.settings.bluetooth.caption
                    on: page.settings.bluetooth.checked
                    onToggledTo: (value) => page.settings.bluetooth.toggle(value)
                }
                SettingsSwitch {
                    objectName: "settingsUpdateRow"
                    visible: page.settings.clientUpdate.shown
                    label: page.settings.clientUpdate.caption
                    on: page.settings.clientUpdate.checked
                    onToggledTo: (value) => page.settings.clientUpdate.toggle(value)
                }
                SettingsSwitch {
                    objectName: "settingsResetRow"
                    visible: page.settings.clearManifest.shown
                    label: "Reset"
                    on: page.settings.showResetButtons
                    onToggledTo: (value) => page.settings.setShowResetButtons(value)
                }
                Column {
                    objectName: "settingsResetButtons"
                    visible: page.settings.showResetButtons
                    x: 16
                    topPadding: 4
                    spacing: 8
                    SettingsButton {
                        objectName: "settingsClearManifestButton"
                        width: 150
                        visible: page.settings.clearManifest.shown
                        caption: page.settings.clearManifest.caption
                        onClicked: page.settings.clearManifest.press()
                    }
                    SettingsButton {
                        objectName: "settingsClearWlanButton"
                        width: 150
                        visible: page.settings.clearWlan.shown
                        caption: page.settings.clearWlan.caption
                        onClicked: page.settings.clearWlan.press()
                    }
                    SettingsButton {
                        objectName: "settingsFactoryResetButton"
                        width: 150
                        visible: page.settings.factoryReset.shown
                        caption: page.settings.factoryReset.caption
                        onClicked: page.settings.factoryReset.press()
                    }
                }
                Item { width: 1; height: 8 }
            }
        }
    }

    // The notice after a change the device applies on restart.
    Rectangle {
        id: notice
        objectName: "settingsNotice"
        visible: page.settings.noticeShown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 56
        color: "#323232"
        SettingsButton {
            objectName: "settingsApplyNowButton"
            anchors.centerIn: parent
            height: 32
            cornerRadius: 8
            caption: Texts.text("Apply now", Texts.revision)
            onClicked: page.settings.applyNow()
        }
    }

    ChoralinkPopUpDialog {
        anchors.fill: parent
        visible: page.settings.dialog.shown
        focus: page.settings.dialog.shown
        dialog: page.settings.dialog
    }
}
