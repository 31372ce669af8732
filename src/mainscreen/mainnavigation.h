#pragma once

#include "mainscreencontext.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class DefaultSelection;
class DialogLayerState;
class DrawerControl;
class MenuLayerState;
class ProcessTerminator;
class SearchControl;

// Where back leads on the main screen, the favourites toggle, and the side screens (settings,
// room debug, speaker setup) pushed over the main screen. One place decides whether the
// favourites are shown at their top.
class MainNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns its navigation.")

public:
    // The rule of the back press that applies now, first match wins.
    enum class BackRule {
        LeftToPlatform,  // the power-off menu or the settings screen closes itself
        HideMenu,        // the user, room and zone menu
        HideDialog,      // the dialog layer
        CloseDrawer,     // the drawer
        CollapseOrClose, // the expanded player, the speaker setup or room debug screen
        ClearSearch,     // the search bar
        AskToQuit,       // top of the favourites, or not connected: press twice to quit
        OpenFavorites,   // from the home menu to the favourites
        ServerBack,      // one menu level back on the server
    };
    Q_ENUM(BackRule)

    // How long the first press of the double press to quit shows its message.
    static constexpr int quitMessageMs = 1000;

    struct Pieces {
        DefaultSelection& defaults;
        DialogLayerState& dialogLayer;
        MenuLayerState& menus;
        SearchControl& search;
        DrawerControl& drawer;
    };

    MainNavigation(MainScreenContext context, Pieces pieces, ProcessTerminator& terminator,
                   QObject* parent = nullptr);

    // The favourites are shown at their top (in either language: the path may have been
    // written before the language switched). Where the player must be collapsed too, the
    // caller adds that.
    bool isFavoritesTop() const;
    BackRule backRule() const;

    // The back press. True when handled here; false leaves it to the platform.
    Q_INVOKABLE bool backInterceptor(bool stopDefaultButtonEvent);
    // The title bar's back arrow.
    Q_INVOKABLE void onBackTap();
    // The player panel's favourites button: at the top of the favourites (player collapsed)
    // it leaves them for the home menu; anywhere else it opens them, unless they are already
    // shown at their top.
    Q_INVOKABLE void onFavoriteTap();

    // Side screens. A start request while the screen is open does nothing; the navigation host
    // pushes the screen on the matching signal and reports its closing here.
    void startSettings();
    void startRoomDebug();
    void startBleConnect();
    void settingsClosed();
    void roomDebugClosed();
    void bleConnectClosed(const QString& result);
    // The side screens that need the server cannot go on without it.
    void onConnectionLost();

    // Ends the process (the drawer's "exit", the second press to quit).
    void endProcess();

signals:
    void browserFadeOut();
    // The first press of the double press to quit: a message with an exit symbol.
    void quitMessageRequested(const QString& text, int durationMs);
    void settingsRequested();
    void roomDebugRequested(const QString& serverAddress);
    void bleConnectRequested();
    // The top screen closes with the result 0.
    void closeTopScreenRequested();

private:
    void askToQuit();
    void openFavorites();

    MainScreenContext m_context;
    ChoralinkAppModel& m_model;
    Pieces m_pieces;
    ProcessTerminator& m_terminator;
};
