#include "mainwidgetstate.h"

#include "applauncher.h"
#include "applogging.h"
#include "bleoffer.h"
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

namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;
using Group = ChoralinkAppModel::StateGroup;

// The option of the server's language choice that selects German texts.
constexpr QLatin1StringView germanChoice{"de_DE"};

std::unique_ptr<ProcessTerminator> defaultTerminatorFor(const MainWidgetState::Options& options) {
    if (options.terminator) {
        return nullptr;
    }
    return std::make_unique<QtProcessTerminator>();
}

} // namespace

MainWidgetState::MainWidgetState(RootCallbacks root, Options options, QObject* parent)
    : QObject(parent), m_root(std::move(root)), m_options(std::move(options)),
      m_model(m_options.timings, m_options.endpoints, m_options.network),
      m_texts(ChoralinkLocalizations::englishLocale()),
      m_defaultTerminator(defaultTerminatorFor(m_options)), m_context{m_model, m_texts,
                                                                      m_options.timings},
      m_defaults(m_context),
      m_dialogLayer(m_context, m_options.urlLauncher, m_options.dialogTimings),
      m_menus(m_context, m_options.drawerTimings), m_search(m_context),
      m_drawer(m_context, m_options.drawerTimings),
      m_navigation(m_context, {m_defaults, m_dialogLayer, m_menus, m_search, m_drawer},
                   m_options.terminator ? *m_options.terminator : *m_defaultTerminator),
      m_player(m_context, m_navigation), m_playerBar(m_model, m_texts, m_options.playerTimings),
      m_mixer(m_model, m_texts, m_options.playerTimings, m_options.dialogTimings) {
    bindModelCallbacks();
    bindPieces();
    m_drawer.setBleOffered(bleSupported());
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
        m_drawer.onDevicesCollapsed(c);
    };
    m.onDrawerUserCollapsed = [this](bool c) {
        m_drawer.onUsersCollapsed(c);
    };
    m.onDrawerRoomCollapsed = [this](bool c) {
        m_drawer.onRoomsCollapsed(c);
    };
    m.onDrawerZoneCollapsed = [this](bool c) {
        m_drawer.onZonesCollapsed(c);
    };
    m.onDrawerToolsCollapsed = [this](bool c) {
        m_drawer.onToolsCollapsed(c);
    };
    m.onDrawerNewsCollapsed = [this](bool c) {
        m_drawer.onNewsCollapsed(c);
    };
    m.onPlayerTap = [this] {
        m_player.onPlayerTap();
    };
    m.onPlaylistTap = [this] {
        m_player.onPlaylistTap();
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

void MainWidgetState::bindPieces() {
    connect(&m_search, &SearchControl::browserFadeOut, this, &MainWidgetState::browserFadeOut);
    connect(&m_navigation, &MainNavigation::browserFadeOut, this, &MainWidgetState::browserFadeOut);
    connect(&m_dialogLayer, &DialogLayerState::closed, this, &MainWidgetState::browserFadeIn);
    connect(m_dialogLayer.dialog(), &ChoralinkPopUpDialogState::actionTapped, this,
            &MainWidgetState::onActionTap);
    connect(&m_menus, &MenuLayerState::chosen, this, &MainWidgetState::onDrawerItemTap);
    // Power, reboot, direct-room and drop commands of the menu are sent as they are: taken as
    // a choice, "menu:room:#R1:power" would be stored as the user's default room, and a dropped
    // user would count as a change of user.
    connect(&m_menus, &MenuLayerState::actionTapped, this, &MainWidgetState::onActionTap);
    connect(&m_player, &PlayerControls::groupVolumeRequested, this,
            [this] { onActionTap(QString(DrawerId::userVolume)); });
    connect(&m_player, &PlayerControls::searchCleared, &m_search, &SearchControl::clear);
    connect(&m_mixer, &ChoralinkMixerState::mixerChanged, &m_player,
            &PlayerControls::onMixerChanged);
    connect(&m_mixer, &ChoralinkMixerState::rockerChanged, &m_player,
            &PlayerControls::onRockerChanged);
    connect(&m_mixer, &ChoralinkMixerState::iconTap, &m_player, &PlayerControls::onMixerIconTap);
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
    m_model.notify(Group::Browse | Group::Search);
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
        logMainWidget(QStringLiteral("restore autoip=") + boolText(*autoIp));
    }
    m_model.serverIp = m_preferences->serverIp();
    if (m_model.serverIp) {
        m_model.serverIpText()->setText(*m_model.serverIp);
    }
    m_model.appTheme = choralinkAppThemeFromStored(m_preferences->theme().value_or(QString()));
    m_model.preferences = m_preferences.get();
    m_model.initConnection();
    m_model.notify(Group::Connection);
}

void MainWidgetState::dispose() {
    if (m_disposed || !m_started) {
        m_disposed = true;
        return;
    }
    m_disposed = true;
    logMainWidget(QStringLiteral("MainWidget: dispose"));
    if (m_model.connection) {
        m_model.connection->close();
    }
    m_lifecycle.reset();
}

void MainWidgetState::resetConnectionErrorString() {
    m_model.resetConnectionErrorString();
    m_model.notify(Group::Connection);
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
        m_defaults.onUsersPublished(items);
    }
    if ((window == Window::rooms || window == Window::zones) && !m_model.defaultRoomZoneRestored) {
        m_defaults.onRoomsOrZonesPublished(items);
    }
    if (window == Window::browser) {
        m_dialogLayer.onBrowserPublished();
        m_search.onBrowserPublished(items);
    }
    if (window == Window::popup && !items.isEmpty() &&
        items.first()->action.contains(Marker::search)) {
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
        if (m_model.onLocaleChanged) {
            m_model.onLocaleChanged(german ? ChoralinkLocalizations::germanLocale()
                                           : ChoralinkLocalizations::englishLocale());
        }
    }
    if (m_model.onUpdate) {
        m_model.onUpdate();
    }
}

void MainWidgetState::storeWindow(const QString& window, const ChoralinkItemList& items) {
    if (!m_model.publishWindow(window, items)) {
        return;
    }
    logMainWidget(QStringLiteral("MainWidget: _onListChanged: ") + QString::number(items.size()) +
                  QStringLiteral(" items for window: ") + window);
    if (window == Window::mixer) {
        if (ChoralinkItemPtr volume = m_model.getVolumeItem()) {
            m_model.volumeItem = std::move(volume);
            m_model.notify(Group::Player);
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
    m_dialogLayer.reset();
    logMainWidget(QStringLiteral("Connected state changed in widget: ") + boolText(connected));
    emit splashLogoAnimation(false);
    if (connected) {
        m.resetConnectionErrorString();
    } else {
        m.favoritesShown = true;
        m.connectionErrorString = QStringLiteral("Connect lost");
        m.connectionErrorDetail.clear();
    }
    m.notify(Group::Connection | Group::Browse | Group::Menus);
    if (!connected) {
        m_navigation.onConnectionLost();
    }
}

void MainWidgetState::onConnectionError(const QString& error) {
    logMainWidget(QStringLiteral("onConnectionError: ") + error);
    m_model.connectionErrorString = error;
    m_model.connectionErrorDetail =
        m_model.connection ? m_model.connection->lastErrorDetail() : QString();
    emit splashLogoAnimation(false);
    m_model.notify(Group::Connection);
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
    logMainWidget(QStringLiteral("MainWidget: _onPathInformation: ") + m_model.path);
    m_model.notify(Group::Browse | Group::Search);
}

void MainWidgetState::onFavoritePathInformation(const QString& caption) {
    m_model.favoritePath = caption;
    if (m_model.favoritesShown) {
        m_model.path = caption;
    }
    logMainWidget(QStringLiteral("MainWidget: _onFavoritePathInformation: ") + m_model.path);
    m_model.notify(Group::Browse);
}

void MainWidgetState::onPlayerChanged(const ChoralinkItemPtr& item) {
    const PlayerItem& previous = m_model.player->playerItem;
    logMainWidget(QStringLiteral("MainWidget: _onPlayerChanged: ") + previous.line1 +
                  QStringLiteral(" - ") + previous.line2);
    m_model.player = item ? item : makeChoralinkItem();
    m_model.notify(Group::Player);
}

void MainWidgetState::onBusyIndicator(bool busy) {
    if (busy == m_model.busy) {
        return;
    }
    logMainWidget(QStringLiteral("MainWidget: _onBusyIndicator: ") + boolText(busy));
    m_model.busy = busy;
    emit listLogoAnimation(busy);
    m_model.notify(Group::Browse);
}

void MainWidgetState::onArtworkChanged(const QString& url) {
    if (url == m_model.artworkUrl) {
        return;
    }
    logMainWidget(QStringLiteral("MainWidget: _onArtworkChanged: ") + m_model.artworkUrl);
    m_model.artworkUrl = url;
    m_model.notify(Group::Player);
}

void MainWidgetState::onPopup(int popup) {
    if (popup != m_model.popup) {
        m_model.popup = popup;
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
        m.searchRequested = true;
        m.notify(Group::Search);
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
        if (m_defaults.choose(id) == DefaultSelection::Choice::User) {
            emit browserFadeOut();
            m_model.favoritesShown = true;
            m_model.notify(Group::Browse | Group::Search);
        }
        m_model.sendAction(id);
    }
}

void MainWidgetState::openConfigurator() {
    const QString address = m_model.connection ? m_model.connection->serverAddress() : QString();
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
