#include "mainwidgetstate.h"

#include "applogging.h"
#include "bleoffer.h"
#include "configuratorurl.h"
#include "lifecycleeventhandler.h"
#include <core/applauncher.h>
#include <core/choralinkconnection.h>
#include <core/choralinkpreferences.h>
#include <core/protocol.h>
#include <core/qtprocessterminator.h>
#include <core/urllauncher.h>
#include <drawer/drawerid.h>

#include <QTimer>

namespace {

namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;

// The option of the server's language choice that selects German texts.
constexpr QLatin1StringView germanChoice{"de_DE"};

std::unique_ptr<ProcessTerminator> defaultTerminatorFor(const MainWidgetState::Options& options) {
    if (options.terminator) {
        return nullptr;
    }
    return std::make_unique<QtProcessTerminator>();
}

} // namespace

MainWidgetState::MainWidgetState(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)),
      m_model(m_options.timings, m_options.endpoints, m_options.network),
      m_texts(ChoralinkLocalizations::englishLocale()),
      m_defaultTerminator(defaultTerminatorFor(m_options)), m_context{m_model, m_texts,
                                                                      m_options.timings},
      m_defaults(m_context),
      m_dialogLayer(m_context, m_options.urlLauncher, m_options.dialogTimings),
      m_menus(m_context, m_options.drawerTimings), m_search(m_context),
      m_drawer(m_context, m_options.drawerTimings),
      m_playerBar(m_model, m_texts, m_options.playerTimings),
      m_mixer(m_model, m_texts, m_options.playerTimings, m_options.dialogTimings.rocker),
      m_navigation(m_context, {m_defaults, m_dialogLayer, m_menus, m_search, m_drawer, m_playerBar},
                   m_options.terminator ? *m_options.terminator : *m_defaultTerminator),
      m_player(m_context, {m_navigation, m_dialogLayer, m_search, m_playerBar}) {
    bindModelSignals();
    bindPieces();
}

MainWidgetState::~MainWidgetState() {
    dispose();
    // The connection reports to this object's handlers; it goes while they can still run.
    m_model.dropConnection();
    m_model.setPreferences(nullptr);
}

void MainWidgetState::bindModelSignals() {
    const ChoralinkAppModel* m = &m_model;
    connect(m, &ChoralinkAppModel::onPathInformation, &m_navigation,
            &MainNavigation::onPathInformation);
    connect(m, &ChoralinkAppModel::onFavoritePathInformation, &m_navigation,
            &MainNavigation::onFavoritePathInformation);
    connect(m, &ChoralinkAppModel::onArtworkChanged, this, &MainWidgetState::onArtworkChanged);
    connect(m, &ChoralinkAppModel::onBusyIndicator, this, &MainWidgetState::onBusyIndicator);
    connect(m, &ChoralinkAppModel::onListChanged, this, &MainWidgetState::onListChanged);
    connect(m, &ChoralinkAppModel::onPopup, this, &MainWidgetState::onPopup);
    connect(m, &ChoralinkAppModel::onListScrollTo, this, &MainWidgetState::onListScrollTo);
    connect(m, &ChoralinkAppModel::onPlayerChanged, this, &MainWidgetState::onPlayerChanged);
    connect(m, &ChoralinkAppModel::onConnectionChanged, this,
            &MainWidgetState::onConnectionChanged);
    connect(m, &ChoralinkAppModel::onConnectionError, this, &MainWidgetState::onConnectionError);
}

void MainWidgetState::bindPieces() {
    connect(&m_search, &SearchControl::browserFadeOut, this, &MainWidgetState::browserFadeOut);
    connect(&m_navigation, &MainNavigation::browserFadeOut, this, &MainWidgetState::browserFadeOut);
    connect(&m_navigation, &MainNavigation::browseChanged, this,
            &MainWidgetState::updateFavoritesTop);
    connect(&m_dialogLayer, &DialogLayerState::closed, this, &MainWidgetState::browserFadeIn);
    connect(&m_dialogLayer, &DialogLayerState::updateRequested, this, &MainWidgetState::onUpdate);
    connect(m_dialogLayer.dialog(), &ChoralinkPopUpDialogState::actionTapped, this,
            &MainWidgetState::onActionTap);
    connect(&m_menus, &MenuLayerState::chosen, this, &MainWidgetState::onDrawerItemTap);
    // Power, reboot, direct-room and drop commands of the menu are sent as they are: taken as
    // a choice, "menu:room:#R1:power" would be stored as the user's default room, and a dropped
    // user would count as a change of user.
    connect(&m_menus, &MenuLayerState::actionTapped, this, &MainWidgetState::onActionTap);
    ChoralinkDrawerState* drawer = m_drawer.state();
    connect(drawer, &ChoralinkDrawerState::drawerItemTapped, this,
            &MainWidgetState::onDrawerItemTap);
    connect(drawer, &ChoralinkDrawerState::popUpTapped, this, &MainWidgetState::onPopUpTap);
    connect(drawer, &ChoralinkDrawerState::actionTapped, this, &MainWidgetState::onActionTap);
    connect(&m_playerBar, &ChoralinkPlayerState::actionTapped, this, &MainWidgetState::onActionTap);
    connect(&m_playerBar, &ChoralinkPlayerState::playerTapped, &m_player,
            &PlayerControls::onPlayerTap);
    connect(&m_playerBar, &ChoralinkPlayerState::changed, this,
            &MainWidgetState::updateFavoritesTop);
    connect(&m_player, &PlayerControls::groupVolumeRequested, this,
            [this] { onActionTap(QString(DrawerId::userVolume)); });
    connect(&m_mixer, &ChoralinkMixerState::mixerChanged, &m_player,
            &PlayerControls::onMixerChanged);
    connect(&m_mixer, &ChoralinkMixerState::rockerChanged, &m_player,
            &PlayerControls::onRockerChanged);
    connect(&m_mixer, &ChoralinkMixerState::iconTap, &m_player, &PlayerControls::onMixerIconTap);
}

void MainWidgetState::updateFavoritesTop() {
    m_playerBar.setFavoritesTop(m_navigation.isFavoritesTop());
}

bool MainWidgetState::bleSupported() const {
    if (!m_bleOffered) {
        m_bleOffered = BleOffer::offered(BleOffer::currentOs(), m_options.bleSupported, [this] {
            return m_options.bluetoothAdapters != nullptr &&
                   m_options.bluetoothAdapters->localAdapterPresent();
        });
    }
    return *m_bleOffered;
}

void MainWidgetState::setLocale(const QLocale& locale) {
    m_texts = ChoralinkLocalizations(locale);
    m_dialogLayer.retranslate();
    m_drawer.retranslate();
    m_menus.retranslate();
    updateFavoritesTop();
}

// --- Life cycle

void MainWidgetState::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    // The drawer's speaker setup tool; on Linux the answer asks the Bluetooth stack, which the
    // controller leaves until it starts (the program starts it after the window's first frame).
    m_drawer.setBleOffered(bleSupported());
    m_lifecycle = std::make_unique<LifecycleEventHandler>(*this);
    restorePreferences();
}

void MainWidgetState::restorePreferences() {
    const QString path = m_options.preferencesPath.isEmpty()
                             ? ChoralinkPreferences::defaultFilePath()
                             : m_options.preferencesPath;
    m_preferences = std::make_unique<ChoralinkPreferences>(path);
    if (const std::optional<bool> autoIp = m_preferences->autoIpLookup()) {
        m_model.setAutoIpLookup(*autoIp);
        logMainWidget(QStringLiteral("restore autoip=") + boolText(*autoIp));
    }
    m_model.setServerIp(m_preferences->serverIp());
    // Stored without announcing it: the root application read the stored theme itself.
    const ChoralinkAppTheme theme =
        choralinkAppThemeFromStored(m_preferences->theme().value_or(QString()));
    if (theme != m_model.appTheme()) {
        m_model.setAppTheme(theme);
    }
    m_model.setPreferences(m_preferences.get());
    m_model.initConnection();
}

void MainWidgetState::dispose() {
    if (m_disposed || !m_started) {
        m_disposed = true;
        return;
    }
    m_disposed = true;
    logMainWidget(QStringLiteral("MainWidget: dispose"));
    if (ChoralinkConnection* connection = m_model.connection()) {
        connection->close();
    }
    m_lifecycle.reset();
}

void MainWidgetState::resetConnectionErrorString() {
    m_model.resetConnectionErrorString();
}

void MainWidgetState::animateSplashLogo(bool on) {
    emit splashLogoAnimation(on);
}

// --- Server events

void MainWidgetState::onListChanged(const QString& window, const ChoralinkItemList& items) {
    if (window == Window::settings) {
        applyLanguageChoice(items);
    }
    if (window == Window::users && !m_defaults.defaultUserRestored()) {
        m_defaults.onUsersPublished(items);
    }
    if ((window == Window::rooms || window == Window::zones) &&
        !m_defaults.defaultRoomZoneRestored()) {
        m_defaults.onRoomsOrZonesPublished(items);
    }
    if (window == Window::browser) {
        m_dialogLayer.onBrowserPublished();
        m_search.onBrowserPublished(items);
    }
    if (window == Window::popup && !items.isEmpty() &&
        items.first()->action().contains(Marker::search)) {
        // A search prompt is not a dialog: it becomes the search item when a search was asked
        // for, and is otherwise not shown.
        m_search.onPromptPublished(items);
        return;
    }
    storeWindow(window, items);
    if (window == Window::timer) {
        m_dialogLayer.onTimerPublished(items);
    }
    if (window == Window::bluetooth) {
        m_dialogLayer.onBluetoothPublished(items);
    }
    if (window == Window::group) {
        m_dialogLayer.onGroupPublished(items);
    }
    if (window == Window::popup) {
        m_dialogLayer.onPopupPublished(items);
    }
}

void MainWidgetState::applyLanguageChoice(const ChoralinkItemList& items) {
    if (!items.isEmpty()) {
        const bool german = items.first()->selectedChoice() == germanChoice;
        emit onLocaleChanged(german ? ChoralinkLocalizations::germanLocale()
                                    : ChoralinkLocalizations::englishLocale());
    }
    emit onUpdate();
}

void MainWidgetState::storeWindow(const QString& window, const ChoralinkItemList& items) {
    if (!m_model.publishWindow(window, items)) {
        return;
    }
    logMainWidget(QStringLiteral("MainWidget: _onListChanged: ") + QString::number(items.size()) +
                  QStringLiteral(" items for window: ") + window);
    if (window == Window::mixer) {
        if (m_model.getVolumeItem()) {
            emit mixerUpdateRequested();
        }
    } else if (window == Window::rooms || window == Window::zones) {
        emit mixerUpdateRequested();
    }
    if (m_navigation.favoritesShown()) {
        if (window == Window::favorites) {
            // A favourites sub-folder shows its path as "parent - folder".
            emit browserItemsUpdated(window, m_navigation.path().contains(QLatin1String(" - ")));
        }
    } else if (window == Window::browser) {
        emit browserItemsUpdated(window, false);
    }
}

void MainWidgetState::onConnectionChanged(bool connected) {
    logMainWidget(QStringLiteral("MainWidget onConnectionConnected: ") + boolText(connected));
    // A repeated loss is handled again: the start screen must come back whatever happened
    // in between. A repeated "connected" is compared with the last report, not with the
    // state shown: a loss still waiting for its delayed update would otherwise swallow a
    // reconnection that follows it quickly, and the start screen would stay.
    const bool repeated = connected && m_lastReportedConnected;
    m_lastReportedConnected = connected;
    if (repeated) {
        return;
    }
    m_defaults.resetSession();
    QTimer::singleShot(m_options.timings.connectionChangeDelay, this,
                       [this, connected] { applyConnectionChange(connected); });
}

void MainWidgetState::applyConnectionChange(bool connected) {
    m_model.setBusy(!connected);
    // A new link starts without an error; a lost one says so on the start screen.
    m_model.setLinkState(connected, connected ? QString() : QStringLiteral("Connect lost"));
    logMainWidget(QStringLiteral("Connected state changed in widget: ") + boolText(connected));
    emit splashLogoAnimation(false);
    resetSession(connected);
}

// The session boundary: the one place where a lost or new link returns every piece to its
// start. Nothing a piece opened, asked for or carried on the old link survives it: the menu, the
// dialog layer with its requests and a sign-in under way, the drawer (its view went with the
// main screen, so nobody would report it closed) and a drag in it, the player's power-off menu,
// a volume still in flight, and after a loss the favourites and the side screens that need the
// server. The connection restarts its own keep-alive count for every link it makes, and the
// default user, room and zone are selected again (cleared at once, not after the delay).
void MainWidgetState::resetSession(bool connected) {
    m_menus.resetSession();
    m_dialogLayer.resetSession();
    m_drawer.resetSession();
    m_playerBar.resetSession();
    m_mixer.resetSession();
    m_navigation.resetSession(connected);
}

void MainWidgetState::onConnectionError(const QString& error) {
    logMainWidget(QStringLiteral("onConnectionError: ") + error);
    ChoralinkConnection* connection = m_model.connection();
    m_model.setConnectionError(error, connection ? connection->lastErrorDetail() : QString());
    emit splashLogoAnimation(false);
    // With a fixed address the client stops retrying and shows the error on the start screen.
    if (!m_model.autoIpLookup() && connection) {
        connection->pause();
    }
}

void MainWidgetState::onPlayerChanged(const ChoralinkItemPtr& item) {
    const PlayerItem& previous = m_model.player()->playerItem();
    logMainWidget(QStringLiteral("MainWidget: _onPlayerChanged: ") + previous.line1 +
                  QStringLiteral(" - ") + previous.line2);
    m_model.setPlayer(item);
}

void MainWidgetState::onBusyIndicator(bool busy) {
    if (busy == m_model.busy()) {
        return;
    }
    logMainWidget(QStringLiteral("MainWidget: _onBusyIndicator: ") + boolText(busy));
    m_model.setBusy(busy);
    emit listLogoAnimation(busy);
}

void MainWidgetState::onArtworkChanged(const QString& url) {
    if (url == m_model.artworkUrl()) {
        return;
    }
    logMainWidget(QStringLiteral("MainWidget: _onArtworkChanged: ") + m_model.artworkUrl());
    m_model.setArtworkUrl(url);
}

void MainWidgetState::onPopup(int popup) {
    if (popup != m_model.popup()) {
        m_model.setPopup(popup);
        logMainWidget(QStringLiteral("MainWidget: _onPopup: ") + QString::number(popup));
    }
}

void MainWidgetState::onListScrollTo(const QString& window, int index) {
    if (window != Window::browser && window != Window::favorites) {
        return;
    }
    logMainWidget(QStringLiteral("MainWidget: _onListScrollTo: ") + QString::number(index) +
                  QStringLiteral(", window=") + window);
    emit browserScrollTo(index, window == Window::favorites);
}

// --- User actions

void MainWidgetState::onActionTap(const QString& action) {
    ChoralinkAppModel& m = m_model;
    if (action.contains(Marker::seek)) {
        m_player.seek(action);
        return;
    }
    if (action.contains(Marker::set)) {
        if (action.contains(Marker::aliasSet)) {
            // Renaming is answered with a popup.
            m_dialogLayer.requestPopup(QStringLiteral("_model.popUpRequested = true!"));
        }
        m.sendAction(action);
        return;
    }
    if (action == DrawerId::userVolume) {
        m_dialogLayer.openGroup();
        return;
    }
    if (action.contains(Marker::spotifyIntent)) {
        if (m_options.appLauncher && m_options.appLauncher->canLaunchApps()) {
            logMainWidget(QStringLiteral("Start spotify app"));
            m_options.appLauncher->launch(AppLauncher::App::StreamingPlayer);
        }
        m.sendAction(action);
        logMainWidget(QStringLiteral("MainWidget _onActionTap: ") + action);
        return;
    }
    for (QLatin1StringView service : Marker::loginServices) {
        if (action.contains(service)) {
            // These services may answer with a login popup.
            logMainWidget(QStringLiteral("popup true"));
            m_dialogLayer.requestPopup(QStringLiteral("_model.popUpRequested = true  2"));
            break;
        }
    }
    if (m_search.isSearchEntry(action)) {
        // The answer in the popup window is the search prompt.
        m_search.expectPrompt();
    } else if (action.contains(Marker::browse) || action.contains(Marker::airableBrowser) ||
               action.contains(Marker::musicBrowser)) {
        emit browserFadeOut();
    }
    m.sendAction(action);
    logMainWidget(QStringLiteral("MainWidget _onActionTap: ") + action);
}

void MainWidgetState::onPopUpTap(const QString& popupAction) {
    m_dialogLayer.popUpTap(popupAction);
}

void MainWidgetState::onDrawerItemTap(const QString& id) {
    logMainWidget(QStringLiteral("MainWidget: onDrawerItemTap: ") + id);
    if (id == DrawerId::bleConnect) {
        m_navigation.startBleConnect();
    } else if (id == DrawerId::userVolume) {
        m_dialogLayer.openGroup();
    } else if (id == DrawerId::exit) {
        logMainWidget(QStringLiteral("Exit application"));
        m_navigation.endProcess();
    } else if (id == DrawerId::settings) {
        m_navigation.startSettings();
    } else if (id == DrawerId::debug) {
        m_navigation.startRoomDebug();
    } else if (id == DrawerId::actionServer) {
        m_dialogLayer.showSendAction();
    } else if (id == DrawerId::configurator) {
        openConfigurator();
    } else if (m_options.infoLinks.pageFor(id)) {
        openInfoPage(id);
    } else {
        const DefaultSelection::Choice choice = m_defaults.choose(id);
        if (choice == DefaultSelection::Choice::NewUser) {
            m_search.leave();
        }
        if (choice == DefaultSelection::Choice::User ||
            choice == DefaultSelection::Choice::NewUser) {
            m_navigation.showFavorites();
        }
        m_model.sendAction(id);
    }
}

void MainWidgetState::openConfigurator() {
    const ChoralinkConnection* connection = m_model.connection();
    const QString address = connection ? connection->serverAddress() : QString();
    const std::optional<QUrl> url = ConfiguratorUrl::forServer(address);
    if (!url) {
        // The address came from the network; a text that is not a plain host is not opened.
        logMainWidget(
            QStringLiteral("Configurator not opened: the server address is not a host name"));
        return;
    }
    if (!m_options.urlLauncher) {
        return;
    }
    const QString text = url->toString();
    m_options.urlLauncher->openUrl(
        *url, [text] { logMainWidget(QStringLiteral("Url launched: ") + text); });
}

void MainWidgetState::openInfoPage(const QString& id) {
    const std::optional<QUrl> url = m_options.infoLinks.pageFor(id);
    if (!url || !m_options.urlLauncher) {
        return;
    }
    const bool news = id == DrawerId::news;
    const QString text = url->toString();
    m_options.urlLauncher->openUrl(*url, [news, text] {
        logMainWidget(news ? QStringLiteral("Url launched!")
                           : QStringLiteral("Url launched: ") + text);
    });
}
