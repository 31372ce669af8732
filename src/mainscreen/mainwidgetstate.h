#pragma once

#include "bluetoothadapterprobe.h"
#include "defaultselection.h"
#include "dialoglayerstate.h"
#include "drawercontrol.h"
#include "infolinks.h"
#include "mainnavigation.h"
#include "menulayerstate.h"
#include "playercontrols.h"
#include "searchcontrol.h"
#include <core/choralinkappmodel.h>
#include <core/choralinkapptheme.h>
#include <core/choralinklocalizations.h>
#include <core/endpoints.h>
#include <core/timings.h>
#include <drawer/drawertimings.h>
#include <player/choralinkmixerstate.h>
#include <player/choralinkplayerstate.h>
#include <player/playertimings.h>

#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AppLauncher;
class ChoralinkPreferences;
class LifecycleEventHandler;
class NetworkKindSource;
class ProcessTerminator;
class UrlLauncher;

// The controller of the main screen. It owns the model (and through it the connection) and the
// pieces, restores the stored settings, receives every server and connection event through the
// model's signals, and hands each to the piece that decides it: the default selection, the
// dialog layer, the menus, the search, the drawer, the navigation, the player bar, the mixer and
// the player controls. It routes the user's taps the same way. Each piece owns its own state;
// when the link drops or a new one is made, resetSession() returns every piece to its start.
//
// It never touches a view: the views bind to the model and to the pieces, and react to the
// signals below.
class MainWidgetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")
    Q_PROPERTY(ChoralinkAppModel* model READ model CONSTANT)
    Q_PROPERTY(DialogLayerState* dialogLayer READ dialogLayer CONSTANT)
    Q_PROPERTY(MenuLayerState* menus READ menus CONSTANT)
    Q_PROPERTY(SearchControl* search READ search CONSTANT)
    Q_PROPERTY(DrawerControl* drawer READ drawer CONSTANT)
    Q_PROPERTY(MainNavigation* navigation READ navigation CONSTANT)
    Q_PROPERTY(PlayerControls* player READ player CONSTANT)
    Q_PROPERTY(ChoralinkPlayerState* playerBar READ playerBar CONSTANT)
    Q_PROPERTY(ChoralinkMixerState* mixer READ mixer CONSTANT)

public:
    struct Options {
        // The preferences file; empty means the platform's place for it.
        QString preferencesPath;
        Timings timings;
        // The dialogs' controls: rocker periods, slider sends.
        DialogTimings dialogTimings;
        Endpoints endpoints;
        // Not owned; each must outlive the controller. A missing launcher opens nothing; a
        // missing terminator ends the process through the application's event loop.
        NetworkKindSource* network = nullptr;
        UrlLauncher* urlLauncher = nullptr;
        AppLauncher* appLauncher = nullptr;
        ProcessTerminator* terminator = nullptr;
        InfoLinks infoLinks;
        // Whether speaker setup over Bluetooth LE is offered; none: as the platform has it
        // (on Linux, as `bluetoothAdapters` finds a local adapter).
        std::optional<bool> bleSupported;
        // Not owned; must outlive the controller. Without it Linux offers no speaker setup.
        BluetoothAdapterProbe* bluetoothAdapters = nullptr;
        DrawerTimings drawerTimings;
        PlayerTimings playerTimings;
    };

    explicit MainWidgetState(Options options, QObject* parent = nullptr);
    ~MainWidgetState() override;

    ChoralinkAppModel* model() { return &m_model; }
    const ChoralinkAppModel* model() const { return &m_model; }
    DialogLayerState* dialogLayer() { return &m_dialogLayer; }
    MenuLayerState* menus() { return &m_menus; }
    SearchControl* search() { return &m_search; }
    DrawerControl* drawer() { return &m_drawer; }
    MainNavigation* navigation() { return &m_navigation; }
    PlayerControls* player() { return &m_player; }
    ChoralinkPlayerState* playerBar() { return &m_playerBar; }
    ChoralinkMixerState* mixer() { return &m_mixer; }
    DefaultSelection& defaults() { return m_defaults; }
    LifecycleEventHandler* lifecycleHandler() const { return m_lifecycle.get(); }
    // Whether speaker setup is offered; asked once, when first needed (on Linux the answer
    // asks the Bluetooth stack for a local adapter).
    bool bleSupported() const;

    // Called once when the screen is shown: offers the speaker setup in the drawer where the
    // platform has it, makes the life-cycle handler, reads the preferences and starts the
    // connection.
    void start();
    // Called once when the screen goes: closes the connection and drops the life-cycle
    // handler. The destructor calls it when it was not called.
    void dispose();

    // The language the texts are shown in; the root application tells it after a switch.
    void setLocale(const QLocale& locale);
    QString translate(QStringView key) const { return m_texts.translate(key); }
    // The texts in the language shown; replaced in place on a switch, so the reference stays.
    const ChoralinkLocalizations& texts() const { return m_texts; }

    void resetConnectionErrorString();
    // The start screen's logo; the life-cycle handler starts it when it reconnects.
    void animateSplashLogo(bool on);

    // --- Server and connection events (the model's signals lead here).
    void onListChanged(const QString& window, const ChoralinkItemList& items);
    void onConnectionChanged(bool connected);
    void onConnectionError(const QString& error);
    void onPlayerChanged(const ChoralinkItemPtr& item);
    void onBusyIndicator(bool busy);
    void onArtworkChanged(const QString& url);
    void onPopup(int popup);
    void onListScrollTo(const QString& window, int index);

    // --- User actions that are routed by their text.
    // A tap on an entry or a control that carries a command.
    void onActionTap(const QString& action);
    void onPopUpTap(const QString& popupAction);
    // A drawer entry (a tool's id) or a user, room or zone chosen in the drawer or the menu.
    void onDrawerItemTap(const QString& id);

signals:
    // The root application: the texts' language chosen by the server's settings window, and
    // everything redrawn.
    void onLocaleChanged(const QLocale& locale);
    void onUpdate();
    // Browser view: show a window's list ("4" or "11"), start the fade-out before a new page,
    // scroll to an entry.
    void browserItemsUpdated(const QString& window, bool favoritesSubFolder);
    void browserFadeOut();
    // A page that faded out for a dialog comes back when the dialog has gone without a new one.
    void browserFadeIn();
    void browserScrollTo(int index, bool favorites);
    // The mixer reads its window again.
    void mixerUpdateRequested();
    // The logo above the list and the start screen's logo.
    void listLogoAnimation(bool on);
    void splashLogoAnimation(bool on);

private:
    void bindModelSignals();
    void bindPieces();
    void restorePreferences();
    void applyConnectionChange(bool connected);
    // Every piece back to its start state: the link dropped or a new one was made.
    void resetSession(bool connected);
    // The player bar's favourites button follows the navigation.
    void updateFavoritesTop();
    void applyLanguageChoice(const ChoralinkItemList& items);
    void storeWindow(const QString& window, const ChoralinkItemList& items);
    void openConfigurator();
    void openInfoPage(const QString& id);

    Options m_options;
    ChoralinkAppModel m_model;
    ChoralinkLocalizations m_texts;
    std::unique_ptr<ProcessTerminator> m_defaultTerminator;
    MainScreenContext m_context;
    DefaultSelection m_defaults;
    DialogLayerState m_dialogLayer;
    MenuLayerState m_menus;
    SearchControl m_search;
    DrawerControl m_drawer;
    ChoralinkPlayerState m_playerBar;
    ChoralinkMixerState m_mixer;
    MainNavigation m_navigation;
    PlayerControls m_player;
    std::unique_ptr<ChoralinkPreferences> m_preferences;
    std::unique_ptr<LifecycleEventHandler> m_lifecycle;
    // Decided once: asking the Bluetooth stack is not free.
    mutable std::optional<bool> m_bleOffered;
    bool m_lastReportedConnected = false;
    bool m_started = false;
    bool m_disposed = false;
};
