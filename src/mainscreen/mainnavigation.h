#pragma once

#include "mainscreencontext.h"

#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>
#include <optional>

class ChoralinkPlayerState;
class DefaultSelection;
class DialogLayerState;
class DrawerControl;
class MenuLayerState;
class ProcessTerminator;
class SearchControl;

// Where the user is: the browse list's place (its path caption, the favourites or the server's
// menus), the side screens pushed over the main screen (settings, room debug, speaker setup),
// and where back leads from there; the favourites toggle and the drawer key. One place decides
// whether the favourites are shown at their top.
class MainNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main screen's controller owns its navigation.")
    Q_PROPERTY(QString path READ path NOTIFY browseChanged)
    Q_PROPERTY(bool favoritesShown READ favoritesShown NOTIFY browseChanged)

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
        ChoralinkPlayerState& playerBar;
    };

    MainNavigation(MainScreenContext context, Pieces pieces, ProcessTerminator& terminator,
                   QObject* parent = nullptr);

    // The caption of the current menu path, shown as title.
    const QString& path() const { return m_path; }
    // The last favourites path caption; none before the server sent one.
    const std::optional<QString>& favoritePath() const { return m_favoritePath; }
    // The browser shows the favourites window "11" (else the server's menus, window "4").
    bool favoritesShown() const { return m_favoritesShown; }
    bool settingsActive() const { return m_settingsActive; }
    bool roomDebugActive() const { return m_roomDebugActive; }
    bool bleConnectActive() const { return m_bleConnectActive; }
    // A first back press of the double press to quit was seen a moment ago.
    bool shouldQuit() const { return m_shouldQuit; }
    // Something is in front of the main screen's content: the menu, a dialog, a side screen,
    // or the start screen.
    bool mainScreenCovered() const;

    // The favourites are shown at their top (in either language: the path may have been
    // written before the language switched). Where the player must be collapsed too, the
    // caller adds that.
    bool isFavoritesTop() const;
    // What the platform's back does where the rules leave it to the platform: an open
    // power-off menu closes without a choice. False when there is none.
    bool dismissPowerOffMenu();
    BackRule backRule() const;

    // The server's "path" and "favorite_path" lines.
    void onPathInformation(const QString& caption);
    void onFavoritePathInformation(const QString& caption);
    // Another user was chosen: the browser goes to that user's favourites.
    void showFavorites();
    // The playlist's button leaves the favourites and the expanded player for the server's list.
    void showServerList();

    // The back press. True when handled here; false leaves it to the platform.
    bool backInterceptor(bool stopDefaultButtonEvent);
    // The title bar's back arrow.
    void onBackTap();
    // The drawer's key: closes an open drawer, or opens it as the title bar's drawer button
    // does, unless something else is in front of the main screen.
    Q_INVOKABLE void toggleDrawer();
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
    // The link dropped or a new one was made: after a loss the favourites are shown again and
    // the side screens that need the server close.
    void resetSession(bool connected);

    // Ends the process (the drawer's "exit", the second press to quit).
    void endProcess();

signals:
    // The path, the favourites shown.
    void browseChanged();
    // The side screens open, the quit pending.
    void sideScreensChanged();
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
    QString m_path;
    std::optional<QString> m_favoritePath;
    bool m_favoritesShown = true;
    bool m_settingsActive = false;
    bool m_roomDebugActive = false;
    bool m_bleConnectActive = false;
    bool m_shouldQuit = false;
};
