#pragma once

#include "choralinkappmodel.h"
#include "choralinkapptheme.h"
#include "choralinklocalizations.h"
#include "endpoints.h"
#include "infolinks.h"
#include "timings.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <QtQml/qqmlregistration.h>

class AppLauncher;
class ChoralinkPreferences;
class LifecycleEventHandler;
class NetworkKindSource;
class ProcessTerminator;
class UrlLauncher;

// The controller of the main screen. It owns the model (and through it the connection),
// restores the stored settings, receives every server and connection event through the model's
// callbacks and every user action of the main screen's views, and decides from them the screen
// state (kept in the model), the default user, room and zone, which server popups open the
// dialog layer and which become a transient message, and the commands sent to the server.
//
// It never touches a view: the views bind to the model and react to the signals below.
class MainWidgetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")
    Q_PROPERTY(ChoralinkAppModel* model READ model CONSTANT)

public:
    // The three callbacks of the root application.
    struct RootCallbacks {
        std::function<void(ChoralinkAppTheme theme)> setTheme;
        std::function<void(const QLocale& locale)> setLocale;
        std::function<void()> update;
    };

    struct Options {
        // The preferences file; empty means the platform's place for it.
        QString preferencesPath;
        Timings timings;
        Endpoints endpoints;
        // Not owned; each must outlive the controller. A missing launcher opens nothing; a
        // missing terminator ends the process through the application's event loop.
        NetworkKindSource* network = nullptr;
        UrlLauncher* urlLauncher = nullptr;
        AppLauncher* appLauncher = nullptr;
        ProcessTerminator* terminator = nullptr;
        InfoLinks infoLinks;
    };

    // Durations of the transient messages at the bottom of the screen.
    static constexpr int toastMs = 2000;
    static constexpr int quitMessageMs = 1000;

    MainWidgetState(RootCallbacks root, Options options, QObject* parent = nullptr);
    ~MainWidgetState() override;

    ChoralinkAppModel* model() { return &m_model; }
    const ChoralinkAppModel* model() const { return &m_model; }
    bool loginPending() const { return m_loginPending; }
    LifecycleEventHandler* lifecycleHandler() const { return m_lifecycle.get(); }

    // Called once when the screen is shown: makes the life-cycle handler, reads the
    // preferences and starts the connection.
    void start();
    // Called once when the screen goes: closes the connection and drops the life-cycle
    // handler. The destructor calls it when it was not called.
    void dispose();

    // The language the texts are shown in; the root application tells it after a switch.
    void setLocale(const QLocale& locale);
    QString translate(QStringView key) const { return m_texts.translate(key); }

    Q_INVOKABLE void resetConnectionErrorString();
    // The start screen's logo; the life-cycle handler starts it when it reconnects.
    void animateSplashLogo(bool on);

    // --- Server and connection events (the model's callbacks lead here).
    void onListChanged(const QString& window, const ChoralinkItemList& items);
    void onConnectionChanged(bool connected);
    void onConnectionError(const QString& error);
    void onPathInformation(const QString& caption);
    void onFavoritePathInformation(const QString& caption);
    void onPlayerChanged(const ChoralinkItemPtr& item);
    void onBusyIndicator(bool busy);
    void onArtworkChanged(const QString& url);
    void onPopup(int popup);
    void onListScrollTo(const QString& window, int index);
    void onDrawerUserCollapsed(bool collapsed);
    void onDrawerRoomCollapsed(bool collapsed);
    void onDrawerZoneCollapsed(bool collapsed);
    void onDrawerToolsCollapsed(bool collapsed);
    void onDrawerNewsCollapsed(bool collapsed);
    void onDrawerDevicesCollapsed(bool collapsed);

    // --- User actions.
    Q_INVOKABLE void onActionTap(const QString& action);
    Q_INVOKABLE void onPopUpTap(const QString& popupAction);
    Q_INVOKABLE void onDrawerItemTap(const QString& id);
    Q_INVOKABLE void showSendActionPopUp();
    // The system back button. True when handled here; false leaves it to the platform.
    Q_INVOKABLE bool backInterceptor(bool stopDefaultButtonEvent);
    Q_INVOKABLE void onBackTap();
    Q_INVOKABLE void onPlayerTap();
    Q_INVOKABLE void onPlaylistTap();
    Q_INVOKABLE void onMixerChanged(int value);
    Q_INVOKABLE void onRockerChanged(bool up);
    Q_INVOKABLE void clearSearch();

    // --- Side screens. A start request while the screen is open does nothing; the view layer
    // pushes the screen on the matching signal and reports its closing here.
    Q_INVOKABLE void startSettings();
    Q_INVOKABLE void startRoomDebug();
    Q_INVOKABLE void startBleConnect();
    Q_INVOKABLE void settingsClosed();
    Q_INVOKABLE void roomDebugClosed();
    Q_INVOKABLE void bleConnectClosed(const QString& result);

signals:
    // The screen state changed; the main screen rebuilds from the model.
    void changed();
    // Browser view: show a window's list ("4" or "11"), start the fade-out before a new page,
    // scroll to an entry.
    void browserItemsUpdated(const QString& window, bool favoritesSubFolder);
    void browserFadeOut();
    void browserScrollTo(int index, bool favorites);
    // The mixer reads its window again.
    void mixerUpdateRequested();
    // The logo above the list and the start screen's logo.
    void listLogoAnimation(bool on);
    void splashLogoAnimation(bool on);
    // A transient message at the bottom of the screen.
    void toastRequested(const QString& text, int durationMs);
    // The first press of the double press to quit: message with an exit symbol.
    void quitMessageRequested(const QString& text, int durationMs);
    // Navigation: open a side screen, close the top one (with result 0), close the drawer.
    void settingsRequested();
    void roomDebugRequested(const QString& serverAddress);
    void bleConnectRequested();
    void closeTopScreenRequested();
    void closeDrawerRequested();

private:
    void redraw();
    void bindModelCallbacks();
    void restorePreferences();
    void applyConnectionChange(bool connected);

    // Steps of a publish.
    void applyLanguageChoice(const ChoralinkItemList& items);
    void restoreDefaultUser(const ChoralinkItemList& items);
    void restoreDefaultRoomZone(const ChoralinkItemList& items);
    void takeSearchEntry(const ChoralinkItemList& items);
    void storeWindow(const QString& window, const ChoralinkItemList& items);
    void openDialog(const ChoralinkItemList& items, bool& requested, bool& active,
                    const char* consoleLine);
    void openPopup(const ChoralinkItemList& items);

    bool openGroupDialog();
    void selectUserRoomZone(const QString& action);
    void openConfigurator();
    void openInfoPage(const QString& id);
    void endProcess();
    bool isFavoritesTop() const;
    QString activeUserMarker() const;

    RootCallbacks m_root;
    Options m_options;
    ChoralinkAppModel m_model;
    ChoralinkLocalizations m_texts;
    std::unique_ptr<ChoralinkPreferences> m_preferences;
    std::unique_ptr<LifecycleEventHandler> m_lifecycle;
    std::unique_ptr<ProcessTerminator> m_defaultTerminator;
    bool m_loginPending = false;
    bool m_lastReportedConnected = false;
    bool m_started = false;
    bool m_disposed = false;
};
