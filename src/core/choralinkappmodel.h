#pragma once

#include "choralinkapptheme.h"
#include "choralinkitem.h"
#include "choralinkitemlistmodel.h"
#include "endpoints.h"
#include "scrollposition.h"
#include "textentrystate.h"
#include "timings.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class ChoralinkConnection;
class ChoralinkPreferences;
class NetworkKindSource;

// The client state shared between the connection and the screens: the published windows, the
// callbacks through which the parser, the connection and the views reach the main screen, the
// values the screens share, the stored settings and the lookups that find particular entries.
//
// The model decides nothing beyond its lookups and the paging requests of long lists; the main
// screen changes the members and then announces the change once with stateChanged().
class ChoralinkAppModel : public QObject {
    Q_OBJECT

    // Plain members, readable and writable from the views; one notification for all of them.
    Q_PROPERTY(QString path MEMBER path NOTIFY stateChanged)
    Q_PROPERTY(QString artworkUrl MEMBER artworkUrl NOTIFY stateChanged)
    Q_PROPERTY(bool busy MEMBER busy NOTIFY stateChanged)
    Q_PROPERTY(int popup MEMBER popup NOTIFY stateChanged)
    Q_PROPERTY(bool dialogVisible MEMBER dialogVisible NOTIFY stateChanged)
    Q_PROPERTY(bool popUpActive MEMBER popUpActive NOTIFY stateChanged)
    Q_PROPERTY(bool popupMenuVisible MEMBER popupMenuVisible NOTIFY stateChanged)
    Q_PROPERTY(bool userMenuRequested MEMBER userMenuRequested NOTIFY stateChanged)
    Q_PROPERTY(bool roomZoneMenuRequested MEMBER roomZoneMenuRequested NOTIFY stateChanged)
    Q_PROPERTY(bool popUpRequested MEMBER popUpRequested NOTIFY stateChanged)
    Q_PROPERTY(bool playerExpanded MEMBER playerExpanded NOTIFY stateChanged)
    Q_PROPERTY(bool playlistExpanded MEMBER playlistExpanded NOTIFY stateChanged)
    Q_PROPERTY(bool connected MEMBER connected NOTIFY stateChanged)
    Q_PROPERTY(bool mainScreenVisible MEMBER mainScreenVisible NOTIFY stateChanged)
    Q_PROPERTY(int mixerValue MEMBER mixerValue NOTIFY stateChanged)
    Q_PROPERTY(bool bleConnectActive MEMBER bleConnectActive NOTIFY stateChanged)
    Q_PROPERTY(bool shouldQuit MEMBER shouldQuit NOTIFY stateChanged)
    Q_PROPERTY(bool groupActive MEMBER groupActive NOTIFY stateChanged)
    Q_PROPERTY(bool alarmActive MEMBER alarmActive NOTIFY stateChanged)
    Q_PROPERTY(bool bluetoothActive MEMBER bluetoothActive NOTIFY stateChanged)
    Q_PROPERTY(bool roomDebugActive MEMBER roomDebugActive NOTIFY stateChanged)
    Q_PROPERTY(bool settingsActive MEMBER settingsActive NOTIFY stateChanged)
    Q_PROPERTY(bool usersCollapsed MEMBER usersCollapsed NOTIFY stateChanged)
    Q_PROPERTY(bool devicesCollapsed MEMBER devicesCollapsed NOTIFY stateChanged)
    Q_PROPERTY(bool roomsCollapsed MEMBER roomsCollapsed NOTIFY stateChanged)
    Q_PROPERTY(bool zonesCollapsed MEMBER zonesCollapsed NOTIFY stateChanged)
    Q_PROPERTY(bool toolsCollapsed MEMBER toolsCollapsed NOTIFY stateChanged)
    Q_PROPERTY(bool newsCollapsed MEMBER newsCollapsed NOTIFY stateChanged)
    Q_PROPERTY(int seekBlocked MEMBER seekBlocked NOTIFY stateChanged)
    Q_PROPERTY(bool searchRequested MEMBER searchRequested NOTIFY stateChanged)
    Q_PROPERTY(bool dragging MEMBER dragging NOTIFY stateChanged)
    Q_PROPERTY(bool searchActive MEMBER searchActive NOTIFY stateChanged)
    Q_PROPERTY(bool alarmRequested MEMBER alarmRequested NOTIFY stateChanged)
    Q_PROPERTY(bool bluetoothRequested MEMBER bluetoothRequested NOTIFY stateChanged)
    Q_PROPERTY(QString popupMenuWindow MEMBER popupMenuWindow NOTIFY stateChanged)
    Q_PROPERTY(QString connectionErrorString MEMBER connectionErrorString NOTIFY stateChanged)
    Q_PROPERTY(bool autoIpLookup MEMBER autoIpLookup NOTIFY stateChanged)
    Q_PROPERTY(bool favoritesShown MEMBER favoritesShown NOTIFY stateChanged)
    Q_PROPERTY(bool powerOffMenuOpen MEMBER powerOffMenuOpen NOTIFY stateChanged)
    Q_PROPERTY(bool drawerVisible MEMBER drawerVisible NOTIFY stateChanged)

    Q_PROPERTY(ScrollPosition* browseScrollController READ browseScroll CONSTANT)
    Q_PROPERTY(ScrollPosition* playerScrollController READ playerScroll CONSTANT)
    Q_PROPERTY(TextEntryState* searchTextController READ searchText CONSTANT)
    Q_PROPERTY(TextEntryState* serverIpTextController READ serverIpText CONSTANT)
    Q_PROPERTY(TextEntryState* popUpTextController READ popUpText CONSTANT)
    Q_PROPERTY(TextEntryState* popUpPasswordController READ popUpPassword CONSTANT)
    Q_PROPERTY(ChoralinkItemListModel* popUpItemsModel READ popUpItemsModel CONSTANT)

public:
    using Windows = std::map<QString, ChoralinkItemList>;

    explicit ChoralinkAppModel(QObject* parent = nullptr);
    // The timings, endpoints and network source are handed to every connection the model
    // makes; a given source is not owned and must outlive the model.
    ChoralinkAppModel(const Timings& timings, const Endpoints& endpoints,
                      NetworkKindSource* network = nullptr, QObject* parent = nullptr);
    ~ChoralinkAppModel() override;

    // --- Callbacks. Root application: theme, language, rebuild.
    std::function<void(ChoralinkAppTheme theme)> onThemeChanged;
    std::function<void(const QLocale& locale)> onLocaleChanged;
    // Views: user input, handled by the main screen.
    std::function<void(const QString& action)> onActionTap;
    std::function<void(const QString& popupAction)> onPopUpTap;
    std::function<void(const QString& id)> onDrawerItemTap;
    std::function<void(bool collapsed)> onDrawerDevicesCollapsed;
    std::function<void(bool collapsed)> onDrawerUserCollapsed;
    std::function<void(bool collapsed)> onDrawerRoomCollapsed;
    std::function<void(bool collapsed)> onDrawerZoneCollapsed;
    std::function<void(bool collapsed)> onDrawerToolsCollapsed;
    std::function<void(bool collapsed)> onDrawerNewsCollapsed;
    std::function<void()> onPlayerTap;
    std::function<void()> onPlaylistTap;
    // Server events, called by the parser.
    std::function<void(const QString& caption)> onPathInformation;
    std::function<void(const QString& caption)> onFavoritePathInformation;
    std::function<void(const QString& url)> onArtworkChanged;
    std::function<void(bool busy)> onBusyIndicator;
    std::function<void(const QString& window, const ChoralinkItemList& items)> onListChanged;
    std::function<void(int popup)> onPopup;
    std::function<void(const QString& window, int position)> onListScrollTo;
    std::function<void(const ChoralinkItemPtr& player)> onPlayerChanged;
    // Connection events, called by the connection.
    std::function<void(bool connected)> onConnectionChanged;
    std::function<void(const QString& error)> onConnectionError;
    // Root application: rebuild everything.
    std::function<void()> onUpdate;

    // Entry points for the views, which reach the callbacks through these.
    Q_INVOKABLE void actionTap(const QString& action);
    Q_INVOKABLE void popUpTap(const QString& popupAction);
    Q_INVOKABLE void drawerItemTap(const QString& id);
    Q_INVOKABLE void playerTap();
    Q_INVOKABLE void playlistTap();

    // --- Windows. The thirteen windows "0" to "12" always exist; lists of other windows are
    // not kept.
    const Windows& windows() const { return m_windows; }
    const ChoralinkItemList& window(const QString& name) const;
    bool hasWindow(const QString& name) const { return m_windows.contains(name); }
    // Replaces the window's content by `items` (the same item objects) and updates its list
    // model. False, and nothing stored, for a window the model does not keep.
    bool publishWindow(const QString& name, const ChoralinkItemList& items);
    Q_INVOKABLE ChoralinkItemListModel* windowModel(const QString& name) const;

    // --- Shared state.
    // The connection to the menu server, made by initConnection; none before.
    std::unique_ptr<ChoralinkConnection> connection;

    ScrollPosition* browseScroll() const { return m_browseScroll; }
    ScrollPosition* playerScroll() const { return m_playerScroll; }
    TextEntryState* searchText() const { return m_searchText; }
    TextEntryState* serverIpText() const { return m_serverIpText; }
    TextEntryState* popUpText() const { return m_popUpText; }
    TextEntryState* popUpPassword() const { return m_popUpPassword; }

    QString path;
    std::optional<QString> favoritePath;
    QString artworkUrl;
    bool busy = true;
    int popup = 0;
    int browserPagingIndex = 0;
    int playlistPagingIndex = 0;
    ChoralinkItemPtr player = makeChoralinkItem();
    bool dialogVisible = false;
    bool popUpActive = false;
    bool popupMenuVisible = false;
    bool userMenuRequested = false;
    bool roomZoneMenuRequested = false;
    bool popUpRequested = false;
    bool playerExpanded = false;
    bool playlistExpanded = false;
    bool connected = false;
    bool mainScreenVisible = false;
    int mixerValue = 0;
    bool bleConnectActive = false;
    bool shouldQuit = false;
    bool groupActive = false;
    bool alarmActive = false;
    bool bluetoothActive = false;
    bool roomDebugActive = false;
    bool settingsActive = false;
    bool usersCollapsed = true;
    bool devicesCollapsed = true;
    bool roomsCollapsed = true;
    bool zonesCollapsed = true;
    bool toolsCollapsed = true;
    bool newsCollapsed = true;
    ChoralinkItemPtr searchItem;
    ChoralinkItemPtr searchEntry;
    int seekBlocked = 0;
    Pair searchFilter;
    bool searchRequested = false;
    bool defaultUserRestored = false;
    bool defaultRoomZoneRestored = false;
    bool dragging = false;
    bool searchActive = false;
    bool alarmRequested = false;
    bool bluetoothRequested = false;
    QString popupMenuWindow;
    QString connectionErrorString;
    bool autoIpLookup = true;
    std::optional<QString> serverIp;
    ChoralinkAppTheme appTheme = ChoralinkAppTheme::Dark;
    // Set once the store is loaded; stored values are neither read nor written before.
    ChoralinkPreferences* preferences = nullptr;
    ChoralinkItemPtr volumeItem;
    bool favoritesShown = true;
    bool powerOffMenuOpen = false;
    // Written by the drawer view while it is laid out on screen.
    bool drawerVisible = false;

    // The entries the dialog layer shows; setPopUpItems keeps the list model in step.
    const ChoralinkItemList& popUpItems() const { return m_popUpItems; }
    void setPopUpItems(const ChoralinkItemList& items);
    ChoralinkItemListModel* popUpItemsModel() const { return m_popUpItemsModel; }

    // The search filters: shown label and the key sent after the search text.
    static const QList<Pair>& searchFilters();

    // --- Operations.
    // Makes a new connection with the fixed address (none while autoIpLookup is set). An
    // earlier connection is not closed here (callers close it first where needed); it is
    // deleted once control is back in the event loop, since it may be the caller.
    void initConnection();
    // Sends through the connection; without a connection nothing is sent. A text that carries
    // a password is sent as it is but never written to the console.
    void sendAction(const QString& text, bool carriesPassword = false);
    const Timings& timings() const { return m_timings; }
    const Endpoints& endpoints() const { return m_endpoints; }
    void resetConnectionErrorString() { connectionErrorString.clear(); }
    // Forgets the search prompt and empties the search field.
    void clearSearch();

    // --- Lookups. None changes anything; "empty item" is a new item with default values,
    // nullptr means none.
    ChoralinkItemPtr getActiveItem(const QString& window) const;
    QString getActiveRoomOrZoneWindow() const;
    bool isActiveRoomZoneOn() const;
    bool hasDeviceWindow() const;
    bool hasUpdateDevice() const;
    bool hasSearchPopUpEntry() const;
    bool isDrawerVisible() const { return drawerVisible; }
    static bool isBleSupported();
    ChoralinkItemPtr getVolumeItem() const;
    ChoralinkItemPtr getMuteItem() const;
    ChoralinkItemPtr getItemPlaying() const;
    int getItemPlayingIndex() const;
    ChoralinkItemList getPlaylistActions() const;
    bool hasPlayListButton() const;
    ChoralinkItemPtr getPlayListButton() const;
    ChoralinkItemPtr getDirectRoomButton() const;
    ChoralinkItemList getRoomItems() const;

    // Settings lookups on the settings window "8".
    ChoralinkItemPtr getLocaleChoiceItem() const;
    ChoralinkItemPtr getWlanLatencyChoiceItem() const;
    ChoralinkItemPtr getLanLatencyChoiceItem() const;
    ChoralinkItemPtr getDeviceChoiceItem() const;
    ChoralinkItemPtr getDeviceZonesChoiceItem() const;
    ChoralinkItemPtr getDeviceUsersChoiceItem() const;
    ChoralinkItemPtr getWlanMulticastItem() const;
    ChoralinkItemPtr getClientUpdateCheckItem() const;
    ChoralinkItemPtr getBleCheckItem() const;
    ChoralinkItemPtr getRportCheckItem() const;
    ChoralinkItemPtr getRportInfoItem() const;
    ChoralinkItemPtr getFactoryResetItem() const;
    ChoralinkItemPtr getClearWlanItem() const;
    ChoralinkItemPtr getClearManifestItem() const;
    QString getDeviceRestartAction() const;

signals:
    // The main screen changed members of the model; views re-read them.
    void stateChanged();

private:
    void _scrollListener();
    void _playerScrollListener();
    void page(const QString& window, const ScrollPosition& position, double lead, int& index,
              bool logExtent);

    Windows m_windows;
    std::map<QString, ChoralinkItemListModel*> m_windowModels;
    ChoralinkItemList m_popUpItems;
    ChoralinkItemListModel* m_popUpItemsModel;
    ScrollPosition* m_browseScroll;
    ScrollPosition* m_playerScroll;
    TextEntryState* m_searchText;
    TextEntryState* m_serverIpText;
    TextEntryState* m_popUpText;
    TextEntryState* m_popUpPassword;
    Timings m_timings;
    Endpoints m_endpoints;
    NetworkKindSource* m_network = nullptr;
};
