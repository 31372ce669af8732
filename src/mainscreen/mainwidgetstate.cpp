#include "mainwidgetstate.h"

#include "applauncher.h"
#include "applogging.h"
#include "choralinkconnection.h"
#include "choralinkpreferences.h"
#include "configuratorurl.h"
#include "drawerid.h"
#include "lifecycleeventhandler.h"
#include "protocol.h"
#include "qtprocessterminator.h"
#include "urllauncher.h"

#include <QTimer>

namespace {

using Kind = ChoralinkItemType;
namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;

// The tail of `action` from the first `marker` on, or the empty text without one.
QString markerIn(const QString& action, QLatin1StringView marker) {
    const qsizetype at = action.indexOf(marker);
    return at < 0 ? QString() : action.mid(at);
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void log(const QString& line) {
    qCInfo(lcMainWidget).noquote() << line;
}

// The option of the server's language choice that selects German texts.
constexpr QLatin1StringView germanChoice{"de_DE"};
// What the device setup screen returns when the device now runs the menu server.
constexpr QLatin1StringView setupStartedServer{"success-server"};

} // namespace

MainWidgetState::MainWidgetState(RootCallbacks root, Options options, QObject* parent)
    : QObject(parent), m_root(std::move(root)), m_options(std::move(options)),
      m_model(m_options.timings, m_options.endpoints, m_options.network),
      m_texts(ChoralinkLocalizations::englishLocale()) {
    if (!m_options.terminator) {
        m_defaultTerminator = std::make_unique<QtProcessTerminator>();
        m_options.terminator = m_defaultTerminator.get();
    }
    bindModelCallbacks();
}

MainWidgetState::~MainWidgetState() {
    dispose();
    // The connection reports to this object's handlers; it goes while they can still run.
    m_model.connection.reset();
    m_model.preferences = nullptr;
}

void MainWidgetState::bindModelCallbacks() {
    ChoralinkAppModel& m = m_model;
    m.onThemeChanged = [this](ChoralinkAppTheme theme) {
        if (m_root.setTheme) {
            m_root.setTheme(theme);
        }
    };
    m.onLocaleChanged = [this](const QLocale& locale) {
        if (m_root.setLocale) {
            m_root.setLocale(locale);
        }
    };
    m.onUpdate = [this] {
        if (m_root.update) {
            m_root.update();
        }
    };
    m.onActionTap = [this](const QString& a) {
        onActionTap(a);
    };
    m.onPopUpTap = [this](const QString& a) {
        onPopUpTap(a);
    };
    m.onDrawerItemTap = [this](const QString& id) {
        onDrawerItemTap(id);
    };
    m.onDrawerDevicesCollapsed = [this](bool c) {
        onDrawerDevicesCollapsed(c);
    };
    m.onDrawerUserCollapsed = [this](bool c) {
        onDrawerUserCollapsed(c);
    };
    m.onDrawerRoomCollapsed = [this](bool c) {
        onDrawerRoomCollapsed(c);
    };
    m.onDrawerZoneCollapsed = [this](bool c) {
        onDrawerZoneCollapsed(c);
    };
    m.onDrawerToolsCollapsed = [this](bool c) {
        onDrawerToolsCollapsed(c);
    };
    m.onDrawerNewsCollapsed = [this](bool c) {
        onDrawerNewsCollapsed(c);
    };
    m.onPlayerTap = [this] {
        onPlayerTap();
    };
    m.onPlaylistTap = [this] {
        onPlaylistTap();
    };
    m.onPathInformation = [this](const QString& c) {
        onPathInformation(c);
    };
    m.onFavoritePathInformation = [this](const QString& c) {
        onFavoritePathInformation(c);
    };
    m.onArtworkChanged = [this](const QString& url) {
        onArtworkChanged(url);
    };
    m.onBusyIndicator = [this](bool b) {
        onBusyIndicator(b);
    };
    m.onListChanged = [this](const QString& w, const ChoralinkItemList& l) {
        onListChanged(w, l);
    };
    m.onPopup = [this](int p) {
        onPopup(p);
    };
    m.onListScrollTo = [this](const QString& w, int i) {
        onListScrollTo(w, i);
    };
    m.onPlayerChanged = [this](const ChoralinkItemPtr& item) {
        onPlayerChanged(item);
    };
    m.onConnectionChanged = [this](bool c) {
        onConnectionChanged(c);
    };
    m.onConnectionError = [this](const QString& e) {
        onConnectionError(e);
    };
}

void MainWidgetState::redraw() {
    emit m_model.stateChanged();
    emit changed();
}

void MainWidgetState::setLocale(const QLocale& locale) {
    m_texts = ChoralinkLocalizations(locale);
    redraw();
}

// --- Life cycle

void MainWidgetState::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    m_lifecycle = std::make_unique<LifecycleEventHandler>(*this);
    restorePreferences();
}

void MainWidgetState::restorePreferences() {
    const QString path = m_options.preferencesPath.isEmpty()
                             ? ChoralinkPreferences::defaultFilePath()
                             : m_options.preferencesPath;
    m_preferences = std::make_unique<ChoralinkPreferences>(path);
    if (const std::optional<bool> autoIp = m_preferences->autoIpLookup()) {
        m_model.autoIpLookup = *autoIp;
        log(QStringLiteral("restore autoip=") + boolText(*autoIp));
    }
    m_model.serverIp = m_preferences->serverIp();
    if (m_model.serverIp) {
        m_model.serverIpText()->setText(*m_model.serverIp);
    }
    m_model.appTheme = choralinkAppThemeFromStored(m_preferences->theme().value_or(QString()));
    m_model.preferences = m_preferences.get();
    m_model.initConnection();
    redraw();
}

void MainWidgetState::dispose() {
    if (m_disposed || !m_started) {
        m_disposed = true;
        return;
    }
    m_disposed = true;
    log(QStringLiteral("MainWidget: dispose"));
    if (m_model.connection) {
        m_model.connection->close();
    }
    m_lifecycle.reset();
}

void MainWidgetState::resetConnectionErrorString() {
    m_model.resetConnectionErrorString();
    redraw();
}

void MainWidgetState::animateSplashLogo(bool on) {
    emit splashLogoAnimation(on);
}

// --- Server events

void MainWidgetState::onListChanged(const QString& window, const ChoralinkItemList& items) {
    if (window == Window::settings) {
        applyLanguageChoice(items);
    }
    if (window == Window::users && !m_model.defaultUserRestored) {
        restoreDefaultUser(items);
    }
    if ((window == Window::rooms || window == Window::zones) && !m_model.defaultRoomZoneRestored) {
        restoreDefaultRoomZone(items);
    }
    if (window == Window::browser) {
        takeSearchEntry(items);
    }
    if (window == Window::popup && !items.isEmpty() &&
        items.first()->action.contains(Marker::search)) {
        // A search prompt is not a dialog: it becomes the search item when a search was asked
        // for, and is otherwise not shown.
        if (m_model.searchRequested) {
            m_model.searchRequested = false;
            m_model.searchItem = items.first();
            log(QStringLiteral("MainWidget: _onListChanged: got search item: ") +
                items.first()->action);
        }
        return;
    }
    storeWindow(window, items);
    if (window == Window::timer && (m_model.alarmRequested || m_model.alarmActive)) {
        openDialog(items, m_model.alarmRequested, m_model.alarmActive, "timer now");
    }
    if (window == Window::bluetooth && (m_model.bluetoothRequested || m_model.bluetoothActive)) {
        openDialog(items, m_model.bluetoothRequested, m_model.bluetoothActive, "bt now");
    }
    if (window == Window::popup && (m_model.popUpRequested || m_model.popUpActive)) {
        openPopup(items);
    }
}

void MainWidgetState::applyLanguageChoice(const ChoralinkItemList& items) {
    if (!items.isEmpty()) {
        const bool german = items.first()->selectedChoice() == germanChoice;
        if (m_model.onLocaleChanged) {
            m_model.onLocaleChanged(german ? ChoralinkLocalizations::germanLocale()
                                           : ChoralinkLocalizations::englishLocale());
        }
    }
    if (m_model.onUpdate) {
        m_model.onUpdate();
    }
}

void MainWidgetState::restoreDefaultUser(const ChoralinkItemList& items) {
    const std::optional<QString> stored =
        m_model.preferences ? m_model.preferences->userMarker() : std::nullopt;
    if (!stored) {
        // First connection: the user the server shows as active becomes the default. The flag
        // stays clear, so the next publish of the users window selects it the stored way.
        for (const ChoralinkItemPtr& item : items) {
            if (item->state != Marker::active) {
                continue;
            }
            const QString marker = markerIn(item->action, Marker::user);
            if (!marker.isEmpty()) {
                log(QStringLiteral("MainWidget: _onListChanged: use default user: ") + marker);
                if (m_model.preferences) {
                    m_model.preferences->setUserMarker(marker);
                }
                m_model.sendAction(item->action);
            }
            break;
        }
        return;
    }
    for (const ChoralinkItemPtr& item : items) {
        if (item->action.endsWith(*stored)) {
            m_model.defaultUserRestored = true;
            log(QStringLiteral("MainWidget: _onListChanged: default user: ") + *stored);
            m_model.sendAction(item->action);
        }
    }
}

void MainWidgetState::restoreDefaultRoomZone(const ChoralinkItemList& items) {
    if (!m_model.preferences) {
        return;
    }
    const std::optional<QString> user = m_model.preferences->userMarker();
    if (!user) {
        return;
    }
    const std::optional<QString> roomZone = m_model.preferences->defaultRoomZone(*user);
    if (!roomZone) {
        return;
    }
    for (const ChoralinkItemPtr& item : items) {
        // The direct-room entry leads to a room without making it the user's room.
        if (item->action.endsWith(*roomZone) && !item->action.contains(Marker::menuDirect)) {
            m_model.defaultRoomZoneRestored = true;
            log(QStringLiteral("MainWidget: _onListChanged: default room/zone: ") + *roomZone);
            m_model.sendAction(item->action);
        }
    }
}

void MainWidgetState::takeSearchEntry(const ChoralinkItemList& items) {
    if (m_loginPending) {
        m_loginPending = false;
        log(QStringLiteral("finished login successfully"));
    }
    if (!m_model.searchActive) {
        m_model.searchEntry.reset();
    }
    const QString search = m_texts.translate(u"Search");
    for (const ChoralinkItemPtr& item : items) {
        if (item->caption == search) {
            m_model.searchEntry = item;
            log(QStringLiteral("MainWidget: _onListChanged: got search browser entry"));
            break;
        }
    }
}

void MainWidgetState::storeWindow(const QString& window, const ChoralinkItemList& items) {
    if (!m_model.publishWindow(window, items)) {
        return;
    }
    log(QStringLiteral("MainWidget: _onListChanged: ") + QString::number(items.size()) +
        QStringLiteral(" items for window: ") + window);
    if (window == Window::mixer) {
        if (ChoralinkItemPtr volume = m_model.getVolumeItem()) {
            m_model.volumeItem = std::move(volume);
            emit mixerUpdateRequested();
        }
    } else if (window == Window::rooms || window == Window::zones) {
        emit mixerUpdateRequested();
    }
    if (m_model.favoritesShown) {
        if (window == Window::favorites) {
            // A favourites sub-folder shows its path as "parent - folder".
            emit browserItemsUpdated(window, m_model.path.contains(QLatin1String(" - ")));
        }
    } else if (window == Window::browser) {
        emit browserItemsUpdated(window, false);
    }
    redraw();
}

void MainWidgetState::openDialog(const ChoralinkItemList& items, bool& requested, bool& active,
                                 const char* consoleLine) {
    m_model.setPopUpItems(items);
    requested = false;
    active = true;
    m_model.dialogVisible = true;
    log(QString::fromLatin1(consoleLine));
    redraw();
}

void MainWidgetState::openPopup(const ChoralinkItemList& items) {
    m_model.popUpText()->clear();
    m_model.popUpPassword()->clear();
    m_model.setPopUpItems(items);
    m_model.popUpRequested = false;
    m_model.popUpActive = true;
    m_model.dialogVisible = true;
    for (const ChoralinkItemPtr& item : items) {
        if (item->isKind(Kind::Edit)) {
            // The edit starts with the current text, all selected, ready to be typed over.
            m_model.popUpText()->setText(item->caption);
            m_model.popUpText()->selectAll();
            break;
        }
    }
    log(QStringLiteral("popup now"));

    // A notice with a single line is a transient message, not a dialog.
    if (m_model.popup == Protocol::popupKindToast && m_model.popUpItems().size() == 1) {
        m_model.popUpActive = false;
        m_model.dialogVisible = false;
        if (m_loginPending) {
            // The server confirmed the login; the login dialog's page is done with.
            m_loginPending = false;
            if (m_model.connection) {
                m_model.connection->home();
            }
        }
        emit toastRequested(m_model.popUpItems().first()->caption, toastMs);
    }
    redraw();
}

void MainWidgetState::onConnectionChanged(bool connected) {
    log(QStringLiteral("MainWidget onConnectionConnected: ") + boolText(connected));
    // A repeated loss is handled again: the start screen must come back whatever happened
    // in between. A repeated "connected" is compared with the last report, not with the
    // state shown: a loss still waiting for its delayed update would otherwise swallow a
    // reconnection that follows it quickly, and the start screen would stay.
    const bool repeated = connected && m_lastReportedConnected;
    m_lastReportedConnected = connected;
    if (repeated) {
        return;
    }
    m_model.defaultUserRestored = false;
    m_model.defaultRoomZoneRestored = false;
    QTimer::singleShot(m_options.timings.connectionChangeDelay, this,
                       [this, connected] { applyConnectionChange(connected); });
}

void MainWidgetState::applyConnectionChange(bool connected) {
    ChoralinkAppModel& m = m_model;
    m.connected = connected;
    m.mainScreenVisible = connected;
    m.busy = !connected;
    m.popupMenuVisible = false;
    m.popUpActive = false;
    m.popUpRequested = false;
    m.bluetoothActive = false;
    m.bluetoothRequested = false;
    m.groupActive = false;
    m.alarmRequested = false;
    m.alarmActive = false;
    log(QStringLiteral("Connected state changed in widget: ") + boolText(connected));
    emit splashLogoAnimation(false);
    if (connected) {
        m.connectionErrorString.clear();
    } else {
        m.favoritesShown = true;
        m.connectionErrorString = QStringLiteral("Connect lost");
    }
    redraw();
    if (!connected) {
        // The side screens that need the server cannot go on without it.
        if (m.settingsActive) {
            emit closeTopScreenRequested();
        }
        if (m.roomDebugActive) {
            emit closeTopScreenRequested();
        }
    }
}

void MainWidgetState::onConnectionError(const QString& error) {
    log(QStringLiteral("onConnectionError: ") + error);
    m_model.connectionErrorString = error;
    emit splashLogoAnimation(false);
    redraw();
    // With a fixed address the client stops retrying and shows the error on the start screen.
    if (!m_model.autoIpLookup && m_model.connection) {
        m_model.connection->pause();
    }
}

void MainWidgetState::onPathInformation(const QString& caption) {
    if (caption == m_model.path) {
        return;
    }
    const QString favorites = m_texts.translate(u"My Favorites");
    if (!m_model.favoritesShown) {
        m_model.path = caption;
    } else if (!m_model.favoritePath) {
        m_model.path = favorites;
    }
    if (m_model.path == Protocol::homePath || m_model.path == favorites) {
        m_model.searchActive = false;
        m_model.searchEntry.reset();
    }
    log(QStringLiteral("MainWidget: _onPathInformation: ") + m_model.path);
    redraw();
}

void MainWidgetState::onFavoritePathInformation(const QString& caption) {
    m_model.favoritePath = caption;
    if (m_model.favoritesShown) {
        m_model.path = caption;
    }
    log(QStringLiteral("MainWidget: _onFavoritePathInformation: ") + m_model.path);
    redraw();
}

void MainWidgetState::onPlayerChanged(const ChoralinkItemPtr& item) {
    const PlayerItem& previous = m_model.player->playerItem;
    log(QStringLiteral("MainWidget: _onPlayerChanged: ") + previous.line1 + QStringLiteral(" - ") +
        previous.line2);
    m_model.player = item ? item : makeChoralinkItem();
    redraw();
}

void MainWidgetState::onBusyIndicator(bool busy) {
    if (busy == m_model.busy) {
        return;
    }
    log(QStringLiteral("MainWidget: _onBusyIndicator: ") + boolText(busy));
    m_model.busy = busy;
    emit listLogoAnimation(busy);
    redraw();
}

void MainWidgetState::onArtworkChanged(const QString& url) {
    if (url == m_model.artworkUrl) {
        return;
    }
    log(QStringLiteral("MainWidget: _onArtworkChanged: ") + m_model.artworkUrl);
    m_model.artworkUrl = url;
    redraw();
}

void MainWidgetState::onPopup(int popup) {
    if (popup != m_model.popup) {
        m_model.popup = popup;
        log(QStringLiteral("MainWidget: _onPopup: ") + QString::number(popup));
    }
}

void MainWidgetState::onListScrollTo(const QString& window, int index) {
    if (window != Window::browser && window != Window::favorites) {
        return;
    }
    log(QStringLiteral("MainWidget: _onListScrollTo: ") + QString::number(index) +
        QStringLiteral(", window=") + window);
    emit browserScrollTo(index, window == Window::favorites);
}

void MainWidgetState::onDrawerUserCollapsed(bool collapsed) {
    log(QStringLiteral("MainWidget onDrawerUserCollapsed: ") + boolText(collapsed));
    m_model.usersCollapsed = collapsed;
    redraw();
}

void MainWidgetState::onDrawerRoomCollapsed(bool collapsed) {
    log(QStringLiteral("MainWidget onDrawerRoomCollapsed: ") + boolText(collapsed));
    m_model.roomsCollapsed = collapsed;
    redraw();
}

void MainWidgetState::onDrawerZoneCollapsed(bool collapsed) {
    log(QStringLiteral("MainWidget onDrawerZoneCollapsed: ") + boolText(collapsed));
    m_model.zonesCollapsed = collapsed;
    redraw();
}

void MainWidgetState::onDrawerToolsCollapsed(bool collapsed) {
    log(QStringLiteral("MainWidget onDrawerToolsCollapsed: ") + boolText(collapsed));
    m_model.toolsCollapsed = collapsed;
    redraw();
}

void MainWidgetState::onDrawerNewsCollapsed(bool collapsed) {
    log(QStringLiteral("MainWidget _onDrawerNewsCollapsed: ") + boolText(collapsed));
    m_model.newsCollapsed = collapsed;
    redraw();
}

void MainWidgetState::onDrawerDevicesCollapsed(bool collapsed) {
    log(QStringLiteral("MainWidget _onDrawerDevicesCollapsed: ") + boolText(collapsed));
    m_model.devicesCollapsed = collapsed;
    redraw();
}

// --- User actions

void MainWidgetState::onActionTap(const QString& action) {
    ChoralinkAppModel& m = m_model;
    if (action.contains(Marker::seek)) {
        // Dragging the position slider would otherwise flood the server with seeks.
        if (m.seekBlocked != 0) {
            return;
        }
        m.seekBlocked = 1;
        QTimer::singleShot(m_options.timings.seekLimit, this, [this] { m_model.seekBlocked = 0; });
        m.sendAction(action);
        log(QStringLiteral("MainWidget: _onActionTap: ") + action);
        return;
    }
    if (action.contains(Marker::set)) {
        if (action.contains(Marker::aliasSet)) {
            // Renaming is answered with a popup.
            m.popUpRequested = true;
            log(QStringLiteral("_model.popUpRequested = true!"));
        }
        m.sendAction(action);
        return;
    }
    if (action == DrawerId::userVolume) {
        openGroupDialog();
        return;
    }
    if (action.contains(Marker::spotifyIntent)) {
        if (m_options.appLauncher && m_options.appLauncher->canLaunchApps()) {
            log(QStringLiteral("Start spotify app"));
            m_options.appLauncher->launch(AppLauncher::App::StreamingPlayer);
        }
        m.sendAction(action);
        log(QStringLiteral("MainWidget _onActionTap: ") + action);
        return;
    }
    for (QLatin1StringView service : Marker::loginServices) {
        if (action.contains(service)) {
            // These services may answer with a login popup.
            log(QStringLiteral("popup true"));
            m.popUpRequested = true;
            log(QStringLiteral("_model.popUpRequested = true  2"));
            break;
        }
    }
    if (m.searchEntry && action == m.searchEntry->action) {
        // The answer in the popup window is the search prompt.
        m.searchRequested = true;
    } else if (action.contains(Marker::browse) || action.contains(Marker::airableBrowser) ||
               action.contains(Marker::musicBrowser)) {
        emit browserFadeOut();
    }
    m.sendAction(action);
    log(QStringLiteral("MainWidget _onActionTap: ") + action);
}

bool MainWidgetState::openGroupDialog() {
    ChoralinkAppModel& m = m_model;
    if (m.popUpActive || m.groupActive || m.window(Window::group).isEmpty()) {
        return false;
    }
    log(QStringLiteral("groupRequested"));
    m.setPopUpItems(m.window(Window::group));
    m.groupActive = true;
    m.dialogVisible = true;
    redraw();
    return true;
}

void MainWidgetState::onPopUpTap(const QString& popupAction) {
    ChoralinkAppModel& m = m_model;
    const ChoralinkItemList& popup = m.window(Window::popup);
    // While a login dialog is open its answer carries the password: it is sent, never shown.
    const bool loginAnswer = !popup.isEmpty() && popup.first()->isKind(Kind::Login);
    log(QStringLiteral("MainWidget: onPopUpTap: ") + (loginAnswer ? QString() : popupAction));
    if (popupAction.contains(Marker::popupAlarm)) {
        m.alarmRequested = true;
        log(QStringLiteral("_model.alarmRequested = true"));
    } else if (popupAction.contains(Marker::bluetooth)) {
        m.bluetoothRequested = true;
        log(QStringLiteral("_model.bluetoothRequested = true"));
    } else {
        m.popUpRequested = true;
        log(QStringLiteral("_model.popUpRequested = true"));
        if (loginAnswer) {
            m_loginPending = true;
        }
    }
    redraw();
    m.sendAction(popupAction, loginAnswer);
}

void MainWidgetState::onDrawerItemTap(const QString& id) {
    log(QStringLiteral("MainWidget: onDrawerItemTap: ") + id);
    if (id == DrawerId::bleConnect) {
        startBleConnect();
    } else if (id == DrawerId::userVolume) {
        openGroupDialog();
    } else if (id == DrawerId::exit) {
        log(QStringLiteral("Exit application"));
        endProcess();
    } else if (id == DrawerId::settings) {
        startSettings();
    } else if (id == DrawerId::debug) {
        startRoomDebug();
    } else if (id == DrawerId::actionServer) {
        showSendActionPopUp();
    } else if (id == DrawerId::configurator) {
        openConfigurator();
    } else if (m_options.infoLinks.pageFor(id)) {
        openInfoPage(id);
    } else {
        selectUserRoomZone(id);
    }
}

void MainWidgetState::selectUserRoomZone(const QString& action) {
    ChoralinkAppModel& m = m_model;
    if (action.contains(Marker::menuUser)) {
        if (action != m.getActiveItem(Window::users)->action) {
            log(QStringLiteral("User change!"));
            m.searchEntry.reset();
            m.searchActive = false;
            m.defaultRoomZoneRestored = false;
        }
        const QString marker = markerIn(action, Marker::user);
        if (!marker.isEmpty()) {
            log(QStringLiteral("save default user: ") + marker);
            if (m.preferences) {
                m.preferences->setUserMarker(marker);
            }
        }
        emit browserFadeOut();
        m.favoritesShown = true;
        redraw();
    } else if (action.contains(Marker::menuRoom) || action.contains(Marker::menuZone)) {
        const bool room = action.contains(Marker::menuRoom);
        const QString user = activeUserMarker();
        const QString marker = markerIn(action, room ? Marker::room : Marker::zone);
        log((room ? QStringLiteral("save default room: ")
                  : QStringLiteral("save default zone action: ")) +
            marker + QStringLiteral(" for user ") + user);
        if (m.preferences && !marker.isEmpty()) {
            m.preferences->setDefaultRoomZone(user, marker);
        }
    }
    m.sendAction(action);
}

QString MainWidgetState::activeUserMarker() const {
    return markerIn(m_model.getActiveItem(Window::users)->action, Marker::user);
}

void MainWidgetState::openConfigurator() {
    const QString address = m_model.connection ? m_model.connection->serverAddress() : QString();
    const std::optional<QUrl> url = ConfiguratorUrl::forServer(address);
    if (!url) {
        // The address came from the network; a text that is not a plain host is not opened.
        log(QStringLiteral("Configurator not opened: the server address is not a host name"));
        return;
    }
    if (!m_options.urlLauncher) {
        return;
    }
    const QString text = url->toString();
    m_options.urlLauncher->openUrl(*url, [text] { log(QStringLiteral("Url launched: ") + text); });
}

void MainWidgetState::openInfoPage(const QString& id) {
    const std::optional<QUrl> url = m_options.infoLinks.pageFor(id);
    if (!url || !m_options.urlLauncher) {
        return;
    }
    const bool news = id == DrawerId::news;
    const QString text = url->toString();
    m_options.urlLauncher->openUrl(*url, [news, text] {
        log(news ? QStringLiteral("Url launched!") : QStringLiteral("Url launched: ") + text);
    });
}

void MainWidgetState::showSendActionPopUp() {
    ChoralinkAppModel& m = m_model;
    if (m.popUpActive) {
        return;
    }
    m.popUpText()->clear();
    m.popUpActive = true;
    m.dialogVisible = true;
    ChoralinkItemPtr caption = makeChoralinkItem();
    caption->itemType = int(Kind::Caption);
    caption->caption = m_texts.translate(u"Send Action");
    ChoralinkItemPtr edit = makeChoralinkItem();
    edit->itemType = int(Kind::Edit);
    m.setPopUpItems({caption, edit});
    redraw();
}

bool MainWidgetState::isFavoritesTop() const {
    // Both languages: the path may have been set before the language switched.
    const QString& path = m_model.path;
    const bool favoritesPath =
        path == ChoralinkLocalizations(ChoralinkLocalizations::englishLocale())
                    .translate(u"My Favorites") ||
        path == ChoralinkLocalizations(ChoralinkLocalizations::germanLocale())
                    .translate(u"My Favorites");
    return favoritesPath && m_model.favoritesShown;
}

bool MainWidgetState::backInterceptor(bool stopDefaultButtonEvent) {
    ChoralinkAppModel& m = m_model;
    log(QStringLiteral("MainWidget backInterceptor: stopDefaultButtonEvent:") +
        boolText(stopDefaultButtonEvent));
    if (m.powerOffMenuOpen || m.settingsActive) {
        return false;
    }
    if (m.popupMenuVisible) {
        m.popupMenuVisible = false;
        redraw();
        return true;
    }
    if (m.dialogVisible) {
        m.dialogVisible = false;
        redraw();
        return true;
    }
    if (m.isDrawerVisible()) {
        emit closeDrawerRequested();
        return true;
    }
    if (m.playerExpanded || m.bleConnectActive || m.roomDebugActive) {
        const bool wasExpanded = m.playerExpanded;
        if (!wasExpanded && stopDefaultButtonEvent) {
            emit closeTopScreenRequested();
        }
        m.playerExpanded = false;
        redraw();
        return wasExpanded;
    }
    if (m.hasSearchPopUpEntry()) {
        clearSearch();
        return true;
    }
    if (isFavoritesTop() || !m.connected) {
        if (m.shouldQuit) {
            endProcess();
            return true;
        }
        m.shouldQuit = true;
        log(QStringLiteral("should quit"));
        QTimer::singleShot(m_options.timings.doubleBackPress, this, [this] {
            m_model.shouldQuit = false;
            log(QStringLiteral("should quit false"));
        });
        emit quitMessageRequested(m_texts.translate(u"Double tap to quit App"), quitMessageMs);
        return true;
    }
    if (m.path == Protocol::homePath) {
        emit browserFadeOut();
        m.favoritesShown = true;
        m.popUpRequested = false;
        const std::optional<QString> user =
            m.preferences ? m.preferences->userMarker() : std::nullopt;
        if (user) {
            QString favorites = *user;
            favorites.replace(Marker::user, Marker::favorites);
            m.sendAction(Protocol::menuBrowsePrefix + favorites);
            m.sendAction(favorites + Protocol::menuBrowseSuffix);
            m.path = m_texts.translate(u"My Favorites");
        }
        redraw();
        return true;
    }
    emit browserFadeOut();
    m.popUpRequested = false;
    redraw();
    if (m.connection) {
        m.connection->back();
    }
    return true;
}

void MainWidgetState::onBackTap() {
    log(QStringLiteral("MainWidget onBackTap:"));
    backInterceptor(true);
}

void MainWidgetState::endProcess() {
    m_options.terminator->exit(0);
}

void MainWidgetState::onPlayerTap() {
    ChoralinkAppModel& m = m_model;
    log(QStringLiteral("MainWidget onPlayerTap:"));
    if (m.playerExpanded) {
        backInterceptor(false);
        return;
    }
    m.playerExpanded = true;
    m.popUpRequested = false;
    m.bluetoothRequested = false;
    m.alarmRequested = false;
    redraw();
    clearSearch();
    m.searchRequested = false;
}

void MainWidgetState::onPlaylistTap() {
    m_model.playlistExpanded = !m_model.playlistExpanded;
    redraw();
}

void MainWidgetState::onMixerChanged(int value) {
    ChoralinkAppModel& m = m_model;
    if (value == m.mixerValue) {
        return;
    }
    m.mixerValue = value;
    const ChoralinkItemPtr volume = m.getVolumeItem();
    if (!volume) {
        return;
    }
    m.sendAction(volume->action + Protocol::Suffix::set + QString::number(value));
    log(QStringLiteral("MainWidget: onMixerChanged: ") + QString::number(value) +
        QStringLiteral(" : volume: ") + QString::number(volume->pos));
}

void MainWidgetState::onRockerChanged(bool up) {
    const ChoralinkItemPtr volume = m_model.getVolumeItem();
    if (volume) {
        m_model.sendAction(volume->action +
                           (up ? Protocol::Suffix::plus : Protocol::Suffix::minus));
    }
    log(QStringLiteral("MainWidget: _onRockerChanged: ") + boolText(up));
}

void MainWidgetState::clearSearch() {
    m_model.clearSearch();
    redraw();
}

// --- Side screens

void MainWidgetState::startSettings() {
    if (m_model.settingsActive) {
        return;
    }
    m_model.settingsActive = true;
    redraw();
    emit settingsRequested();
}

void MainWidgetState::settingsClosed() {
    m_model.settingsActive = false;
    if (m_model.connection) {
        // The settings screen may have changed the lookup mode or the address.
        m_model.connection->setServerIp(m_model.autoIpLookup ? std::nullopt : m_model.serverIp);
    }
    redraw();
}

void MainWidgetState::startRoomDebug() {
    if (m_model.roomDebugActive) {
        return;
    }
    m_model.roomDebugActive = true;
    redraw();
    emit roomDebugRequested(m_model.connection ? m_model.connection->serverAddress() : QString());
}

void MainWidgetState::roomDebugClosed() {
    m_model.roomDebugActive = false;
    redraw();
}

void MainWidgetState::startBleConnect() {
    if (m_model.bleConnectActive) {
        return;
    }
    m_model.bleConnectActive = true;
    redraw();
    emit bleConnectRequested();
}

void MainWidgetState::bleConnectClosed(const QString& result) {
    m_model.bleConnectActive = false;
    if (result == setupStartedServer) {
        // The new device starts the menu server; the start screen waits for it.
        m_model.busy = true;
        m_model.path = m_texts.translate(u"Starting Choralink server..");
    }
    redraw();
}
