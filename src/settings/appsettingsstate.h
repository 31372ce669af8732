#pragma once

#include "settingslookups.h"
#include "settingsrow.h"
#include "settingstimings.h"
#include <core/choralinkappmodel.h>
#include <core/choralinkitemlistmodel.h>
#include <core/textentrystate.h>
#include <dialogs/choralinkpopupdialogstate.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class ChoralinkLocalizations;
class UrlLauncher;

// The settings screen: the client's own settings (theme, server lookup, fixed address), the
// installation's (language, latencies, multicast) and the device's (device kind, users, zones,
// remote access, client ID, Bluetooth, update, reset), the last two read from the settings
// window "8". Every change of a server setting is sent as its command; the rows show the new
// value when the server publishes the window again. The screen's own dialog (remote access
// login and its confirmation) is a popup dialog this state hosts.
//
// The state lives as long as the client; open() starts a visit of the screen with the expert
// rows, the reset buttons, the notice and the dialog closed.
class AppSettingsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the settings screen's state.")
    // The settings symbol beside the title.
    Q_PROPERTY(QString titleGlyph READ titleGlyph CONSTANT)
    // The theme row: the client's own choice, drawn like the server's.
    Q_PROPERTY(SettingsRow* theme READ theme CONSTANT)
    // The switch "Static menu-server IP": on while the server is not looked up.
    Q_PROPERTY(bool staticIp READ staticIp NOTIFY changed)
    Q_PROPERTY(TextEntryState* address READ address CONSTANT)
    // The address field holds a text that is not an address (an empty field is not an error).
    Q_PROPERTY(bool addressInvalid READ addressInvalid NOTIFY changed)
    Q_PROPERTY(QString addressHint READ addressHint CONSTANT)
    // Why the field's text is not taken, in the language shown.
    Q_PROPERTY(QString addressReason READ addressReason NOTIFY changed)
    Q_PROPERTY(bool expert READ expert NOTIFY changed)
    // The desktop's switches, shown where the desktop has a tray or notifications.
    Q_PROPERTY(bool trayOffered READ trayOffered NOTIFY changed)
    Q_PROPERTY(bool keepRunningInTray READ keepRunningInTray NOTIFY changed)
    Q_PROPERTY(bool notificationsOffered READ notificationsOffered NOTIFY changed)
    Q_PROPERTY(bool trackNotifications READ trackNotifications NOTIFY changed)
    Q_PROPERTY(bool showResetButtons READ showResetButtons NOTIFY changed)
    Q_PROPERTY(bool noticeShown READ noticeShown NOTIFY changed)
    Q_PROPERTY(SettingsRow* language READ language CONSTANT)
    Q_PROPERTY(SettingsRow* lanLatency READ lanLatency CONSTANT)
    Q_PROPERTY(SettingsRow* wlanLatency READ wlanLatency CONSTANT)
    Q_PROPERTY(SettingsRow* multicast READ multicast CONSTANT)
    Q_PROPERTY(SettingsRow* device READ device CONSTANT)
    Q_PROPERTY(SettingsRow* users READ users CONSTANT)
    Q_PROPERTY(SettingsRow* zones READ zones CONSTANT)
    Q_PROPERTY(SettingsRow* remoteAccess READ remoteAccess CONSTANT)
    Q_PROPERTY(SettingsRow* clientId READ clientId CONSTANT)
    Q_PROPERTY(SettingsRow* bluetooth READ bluetooth CONSTANT)
    Q_PROPERTY(SettingsRow* clientUpdate READ clientUpdate CONSTANT)
    // The reset switch is offered while the clear-manifest item exists; the three buttons each
    // while their item does.
    Q_PROPERTY(SettingsRow* clearManifest READ clearManifest CONSTANT)
    Q_PROPERTY(SettingsRow* clearWlan READ clearWlan CONSTANT)
    Q_PROPERTY(SettingsRow* factoryReset READ factoryReset CONSTANT)
    Q_PROPERTY(ChoralinkPopUpDialogState* dialog READ dialog CONSTANT)

public:
    struct Inputs {
        ChoralinkAppModel* model = nullptr;
        // The texts in the language shown; the host keeps them alive and current.
        const ChoralinkLocalizations* texts = nullptr;
        UrlLauncher* urls = nullptr;
        SettingsTimings timings;
        DialogTimings dialogTimings;
    };

    // The hint of the empty address field, an address of the usual home network.
    static constexpr QLatin1StringView addressExample{"192.168.1.8"};

    explicit AppSettingsState(Inputs inputs, QObject* parent = nullptr);
    ~AppSettingsState() override;

    // The screen is opened: the address field starts with the fixed address, the expert rows,
    // the reset buttons, the notice and the dialog closed; the rows read the window.
    void open();
    // The screen goes: the notice and the dialog go with it.
    void close();

    static QString titleGlyph();
    // The themes offered, by their shown names; the one in use is selected.
    QStringList themes() const;
    SettingsRow* theme() { return &m_theme; }
    bool staticIp() const { return !m_model.autoIpLookup(); }
    TextEntryState* address() { return &m_address; }
    bool addressInvalid() const;
    QString addressHint() const { return addressExample; }
    QString addressReason() const;
    bool expert() const { return m_expert; }
    bool trayOffered() const { return m_trayOffered; }
    bool notificationsOffered() const { return m_notificationsOffered; }
    // Stored in the preferences; off without them.
    bool keepRunningInTray() const;
    bool trackNotifications() const;
    // What the desktop the client runs on has (told by the program once it knows).
    void offerDesktopSwitches(bool tray, bool notifications);
    bool showResetButtons() const { return m_showResetButtons; }
    bool noticeShown() const { return m_noticeShown; }

    SettingsRow* language() { return &m_language; }
    SettingsRow* lanLatency() { return &m_lanLatency; }
    SettingsRow* wlanLatency() { return &m_wlanLatency; }
    SettingsRow* multicast() { return &m_multicast; }
    SettingsRow* device() { return &m_device; }
    SettingsRow* users() { return &m_users; }
    SettingsRow* zones() { return &m_zones; }
    SettingsRow* remoteAccess() { return &m_remoteAccess; }
    SettingsRow* clientId() { return &m_clientId; }
    SettingsRow* bluetooth() { return &m_bluetooth; }
    SettingsRow* clientUpdate() { return &m_clientUpdate; }
    SettingsRow* clearManifest() { return &m_clearManifest; }
    SettingsRow* clearWlan() { return &m_clearWlan; }
    SettingsRow* factoryReset() { return &m_factoryReset; }
    ChoralinkPopUpDialogState* dialog() { return &m_dialog; }
    // The screen's own dialog's entries.
    const ChoralinkItemList& popUpItems() const { return m_popUpItems; }

    // --- Input of the client's own settings.
    void chooseTheme(int index);
    // The switch "Static menu-server IP" moved to `on`.
    Q_INVOKABLE void setStaticIp(bool on);
    // A server address from outside the screen (a second start's --server): the switch goes
    // on and the address is taken as if typed into the field. False for a text that is not an
    // address, which changes nothing.
    bool useServer(const QString& address);
    Q_INVOKABLE void setExpert(bool on);
    Q_INVOKABLE void setKeepRunningInTray(bool on);
    Q_INVOKABLE void setTrackNotifications(bool on);
    Q_INVOKABLE void setShowResetButtons(bool on);
    // The notice's button: the device restarts to apply the change.
    Q_INVOKABLE void applyNow();
    Q_INVOKABLE void hideNotice();

    // Builds the screen's own dialog for a remote access command and shows it.
    void showPopUp(const QString& command);

signals:
    void changed();
    // A notice of the server (a popup of one line) that answers this screen's commands: its
    // commands ask for no popup, so the main screen's dialog layer lets it pass.
    void toastRequested(const QString& text, int durationMs);

private:
    void onWindowPublished(const QString& window);
    void refreshRows();
    void onAddressEdited();
    void takeAddress(const QString& text);
    void showNotice();
    // Sends a command of this screen (written to the console unless it carries a password).
    void onActionTap(const QString& text);
    void onPopUpTap(const QString& text, bool carriesPassword);
    void closePopUp();
    void setupRows();
    void refreshTheme();

public slots:
    // The language shown changed: the theme's name follows.
    void retranslate();

private:
    ChoralinkAppModel& m_model;
    SettingsLookups m_lookups;
    Inputs m_inputs;
    TextEntryState m_address;
    TextEntryState m_popUpText;
    TextEntryState m_popUpUserName;
    TextEntryState m_popUpPassword;
    ChoralinkItemList m_popUpItems;
    ChoralinkItemListModel m_popUpItemsModel;
    ChoralinkPopUpDialogState m_dialog;
    QTimer m_noticeTimer;
    bool m_expert = false;
    bool m_trayOffered = false;
    bool m_notificationsOffered = false;
    bool m_showResetButtons = false;
    bool m_noticeShown = false;
    bool m_open = false;
    bool m_fillingAddress = false;

    ChoralinkItemPtr m_themeItem = makeChoralinkItem();
    SettingsRow m_theme;
    SettingsRow m_language;
    SettingsRow m_lanLatency;
    SettingsRow m_wlanLatency;
    SettingsRow m_multicast;
    SettingsRow m_device;
    SettingsRow m_users;
    SettingsRow m_zones;
    SettingsRow m_remoteAccess;
    SettingsRow m_clientId;
    SettingsRow m_bluetooth;
    SettingsRow m_clientUpdate;
    SettingsRow m_clearManifest;
    SettingsRow m_clearWlan;
    SettingsRow m_factoryReset;
};
