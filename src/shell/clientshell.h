#pragma once

#include "navigationstate.h"
#include "speakersetupoptions.h"
#include <ble/blesetupstate.h>
#include <browser/choralinkbrowserstate.h>
#include <mainscreen/choralinkappstate.h>
#include <mainscreen/mainwidgetstate.h>
#include <mainscreen/playerfooterstate.h>
#include <mainscreen/playlistheaderstate.h>
#include <mainscreen/splashscreenstate.h>
#include <mainscreen/titlebarstate.h>
#include <roomdebug/roomdebugstate.h>
#include <settings/appsettingsstate.h>
#include <ui/choralinktexts.h>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class DesktopUrlLauncher;
class QWindow;
class PlatformAppLauncher;
class QtBluetoothAdapterProbe;

// Builds the state objects of the running client, binds them to each other and gives them to
// the QML views: the root state (theme and language), the main screen's controller with its
// model and pieces, the browser, the title bar, footer and start screen, and the navigation of
// the window. It takes no decision of its own.
class ClientShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The program makes the client.")
    Q_PROPERTY(ChoralinkAppState* appState READ appState CONSTANT)
    Q_PROPERTY(MainWidgetState* main READ main CONSTANT)
    Q_PROPERTY(ChoralinkAppModel* model READ model CONSTANT)
    Q_PROPERTY(ChoralinkBrowserState* browser READ browser CONSTANT)
    Q_PROPERTY(TitleBarState* titleBar READ titleBar CONSTANT)
    Q_PROPERTY(PlayerFooterState* playerFooter READ playerFooter CONSTANT)
    Q_PROPERTY(PlaylistHeaderState* playlistHeader READ playlistHeader CONSTANT)
    Q_PROPERTY(SplashScreenState* splash READ splash CONSTANT)
    Q_PROPERTY(NavigationState* navigation READ navigation CONSTANT)
    Q_PROPERTY(BleSetupState* bleSetup READ bleSetup CONSTANT)
    Q_PROPERTY(RoomDebugState* roomDebug READ roomDebug CONSTANT)
    Q_PROPERTY(AppSettingsState* settings READ settings CONSTANT)

public:
    ClientShell(const QString& preferencesPath, MainWidgetState::Options options,
                SpeakerSetupOptions speakerSetup = {}, QObject* parent = nullptr);
    ~ClientShell() override;

    ChoralinkAppState* appState() { return &m_appState; }
    MainWidgetState* main() { return m_main.get(); }
    ChoralinkAppModel* model() { return m_main->model(); }
    ChoralinkBrowserState* browser() { return &m_browser; }
    TitleBarState* titleBar() { return m_titleBar.get(); }
    PlayerFooterState* playerFooter() { return m_playerFooter.get(); }
    PlaylistHeaderState* playlistHeader() { return m_playlistHeader.get(); }
    SplashScreenState* splash() { return m_splash.get(); }
    NavigationState* navigation() { return m_navigation.get(); }
    BleSetupState* bleSetup() { return m_bleSetup.get(); }
    // The room debug screen: open while the navigation shows it.
    RoomDebugState* roomDebug() { return m_roomDebug.get(); }
    // The settings screen: opened and closed with the navigation.
    AppSettingsState* settings() { return m_settings.get(); }
    ChoralinkTexts* texts() { return &m_texts; }
    // The user-interface text for an English key in the current language.
    QString text(const QString& key) const { return m_texts.text(key); }

    // Starts the controller: preferences, connection, life cycle (the window's too, when given).
    void start(QWindow* window = nullptr);
    // A server address from outside the window (a second start's --server). With the link up,
    // as if typed in the settings: the link stays and the next connect goes there. Without a
    // link, as if typed on the start screen, which connects to it now (a lookup that was
    // running would otherwise end in its failure and stop the retries to the new address).
    // False for a text that is not an address.
    bool useServer(const QString& address);

signals:
    void textsChanged();

private:
    void bindBrowser();
    void bindSpeakerSetup();
    BleBackend* speakerBackend();
    void bindRoomDebug();
    void bindSettings();

    ChoralinkTexts m_texts;
    ChoralinkAppState m_appState;
    std::unique_ptr<DesktopUrlLauncher> m_urlLauncher;
    std::unique_ptr<PlatformAppLauncher> m_appLauncher;
    std::unique_ptr<QtBluetoothAdapterProbe> m_bluetoothAdapters;
    std::unique_ptr<MainWidgetState> m_main;
    ChoralinkBrowserState m_browser;
    std::unique_ptr<TitleBarState> m_titleBar;
    std::unique_ptr<PlayerFooterState> m_playerFooter;
    std::unique_ptr<PlaylistHeaderState> m_playlistHeader;
    std::unique_ptr<SplashScreenState> m_splash;
    std::unique_ptr<NavigationState> m_navigation;
    SpeakerSetupOptions m_speakerSetupOptions;
    std::unique_ptr<BleBackend> m_ownBleBackend;
    std::unique_ptr<BleSetupState> m_bleSetup;
    std::unique_ptr<RoomDebugState> m_roomDebug;
    std::unique_ptr<AppSettingsState> m_settings;
    QList<QMetaObject::Connection> m_lifecycleFeed;
};
