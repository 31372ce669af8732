pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Choralink.Ui
import Choralink.Dialogs
import Choralink.Settings

// The settings screen: the side screens' header with the way back, and three panels (the
// client's own settings, the installation's, the device's) over their diagonal gradient. Rows
// of the server's settings appear only while the server's settings window has their item. The
// "Apply now" notice stands at the bottom; the screen's own dialog covers everything while shown.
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

    ScreenBackground {
        anchors.fill: parent
    }

    ScreenHeader {
        id: titleBar
        width: page.width
        filled: true
        backName: "settingsBackButton"
        titleName: "settingsTitle"
        glyph: page.settings.titleGlyph
        title: Texts.text("Settings", Texts.revision)
        onBackClicked: {
            page.settings.hideNotice()
            page.backRequested()
        }
    }

    Flickable {
        id: body
        objectName: "settingsBody"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: panels.height + 2 * Theme.spacingL
        clip: true
        ScrollBar.vertical: ListScrollBar {}

        // In a wide window the panels keep a readable width in the middle; the whole width
        // still scrolls.
        Column {
            id: panels
            anchors.horizontalCenter: parent.horizontalCenter
            y: Theme.spacingL
            width: Math.min(body.width - 2 * Theme.spacingL, Theme.contentMaxWidth)
            spacing: Theme.spacingL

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
                    height: !page.settings.staticIp ? Theme.addressRowClosedHeight
                            : addressError.visible ? Theme.addressRowWithErrorHeight
                            : Theme.addressRowHeight
                    opacity: page.settings.staticIp ? 1 : 0
                    enabled: page.settings.staticIp
                    clip: true
                    Behavior on height { NumberAnimation { duration: Theme.rowExpandMs } }
                    Behavior on opacity { NumberAnimation { duration: Theme.rowExpandMs } }
                    Text {
                        x: Theme.addressIndent
                        height: Theme.addressRowHeight
                        verticalAlignment: Text.AlignVCenter
                        text: Texts.text("IP address ", Texts.revision)
                        color: addressRow.enabled ? Theme.text : Theme.disabledText
                        font: Theme.entry
                    }
                    TextField {
                        id: addressField
                        objectName: "settingsAddressField"
                        anchors.right: parent.right
                        width: Theme.addressFieldWidth
                        height: Theme.addressRowHeight
                        horizontalAlignment: TextInput.AlignHCenter
                        font: Theme.bold
                        color: Theme.text
                        placeholderText: page.settings.addressHint
                        placeholderTextColor: Theme.addressPlaceholder
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: page.settings.address.text
                        onTextEdited: page.settings.address.text = addressField.text
                        Accessible.name: Texts.text("IP address ", Texts.revision)
                        Accessible.description: addressError.visible ? addressError.text : ""
                        background: Rectangle {
                            color: "transparent"
                            border.width: page.settings.addressInvalid ? Theme.lineWidth : 0
                            border.color: Theme.fieldError
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: Theme.hairline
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
                        anchors.leftMargin: Theme.addressIndent
                        visible: page.settings.addressInvalid
                        text: page.settings.addressReason
                        color: Theme.errorText
                        font: Theme.small
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignRight
                    }
                }
                SettingsSwitch {
                    objectName: "settingsTrayRow"
                    visible: page.settings.trayOffered
                    label: Texts.text("Keep running in the tray when closed", Texts.revision)
                    on: page.settings.keepRunningInTray
                    onToggledTo: (value) => page.settings.setKeepRunningInTray(value)
                }
                SettingsSwitch {
                    objectName: "settingsNotificationsRow"
                    visible: page.settings.notificationsOffered
                    label: Texts.text("Notify of new tracks in the background", Texts.revision)
                    on: page.settings.trackNotifications
                    onToggledTo: (value) => page.settings.setTrackNotifications(value)
                }
                Item { width: parent.width; height: Theme.spacingL }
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
                    x: Theme.spacingL
                    width: parent.width - Theme.spacingL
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
                        height: Theme.settingsRowHeight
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
                                                                          : Theme.lightSurface
                            Accessible.name: page.settings.multicast.caption
                            // The box shows the server's value: a press only asks for the other.
                            nextCheckState: function() {
                                page.settings.multicast.toggle(!multicastBox.checked)
                                return multicastBox.checkState
                            }
                        }
                    }
                }
                Item { width: parent.width; height: Theme.spacingS }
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
                    topPadding: Theme.spacingS
                    bottomPadding: Theme.spacingS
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
                    x: Theme.spacingL
                    topPadding: Theme.spacingXs
                    spacing: Theme.spacingS
                    SettingsButton {
                        objectName: "settingsClearManifestButton"
                        width: Theme.settingsButtonWidth
                        visible: page.settings.clearManifest.shown
                        caption: page.settings.clearManifest.caption
                        onClicked: page.settings.clearManifest.press()
                    }
                    SettingsButton {
                        objectName: "settingsClearWlanButton"
                        width: Theme.settingsButtonWidth
                        visible: page.settings.clearWlan.shown
                        caption: page.settings.clearWlan.caption
                        onClicked: page.settings.clearWlan.press()
                    }
                    SettingsButton {
                        objectName: "settingsFactoryResetButton"
                        width: Theme.settingsButtonWidth
                        visible: page.settings.factoryReset.shown
                        caption: page.settings.factoryReset.caption
                        onClicked: page.settings.factoryReset.press()
                    }
                }
                Item { width: parent.width; height: Theme.spacingS }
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
        height: Theme.noticeHeight
        color: Theme.noticeSurface
        SettingsButton {
            objectName: "settingsApplyNowButton"
            anchors.centerIn: parent
            height: Theme.dialogLineHeight
            cornerRadius: Theme.radiusM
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
