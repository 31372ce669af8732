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

    // The shared state, read by the views. Only the main screen's pieces write it; they announce
    // each change once with notify(), which emits the change signal of each group written, so
    // that a player tick does not make the drawer or the dialog layer read everything again.
    Q_PROPERTY(bool connected READ connectedValue NOTIFY connectionStateChanged)
    Q_PROPERTY(bool mainScreenVisible READ mainScreenVisibleValue NOTIFY connectionStateChanged)
    Q_PROPERTY(
        QString connectionErrorString READ connectionErrorStringValue NOTIFY connectionStateChanged)
    Q_PROPERTY(
        QString connectionErrorDetail READ connectionErrorDetailValue NOTIFY connectionStateChanged)
    Q_PROPERTY(bool autoIpLookup READ autoIpLookupValue NOTIFY connectionStateChanged)
    Q_PROPERTY(QString path READ pathValue NOTIFY browseStateChanged)
    Q_PROPERTY(bool favoritesShown READ favoritesShownValue NOTIFY browseStateChanged)
    Q_PROPERTY(bool busy READ busyValue NOTIFY browseStateChanged)
    Q_PROPERTY(int popup READ popupValue NOTIFY browseStateChanged)
    Q_PROPERTY(bool dragging READ draggingValue NOTIFY browseStateChanged)
    Q_PROPERTY(bool searchRequested READ searchRequestedValue NOTIFY searchStateChanged)
    Q_PROPERTY(bool searchActive READ searchActiveValue NOTIFY searchStateChanged)
    Q_PROPERTY(QString artworkUrl READ artworkUrlValue NOTIFY playerStateChanged)
    Q_PROPERTY(bool playerExpanded READ playerExpandedValue NOTIFY playerStateChanged)
    Q_PROPERTY(bool playlistExpanded READ playlistExpandedValue NOTIFY playerStateChanged)
    Q_PROPERTY(int mixerValue READ mixerValueValue NOTIFY playerStateChanged)
    Q_PROPERTY(int seekBlocked READ seekBlockedValue NOTIFY playerStateChanged)
    Q_PROPERTY(bool powerOffMenuOpen READ powerOffMenuOpenValue NOTIFY playerStateChanged)
    Q_PROPERTY(bool dialogVisible READ dialogVisibleValue NOTIFY dialogLayerChanged)
    Q_PROPERTY(bool popUpActive READ popUpActiveValue NOTIFY dialogLayerChanged)
    Q_PROPERTY(bool popUpRequested READ popUpRequestedValue NOTIFY dialogLayerChanged)
    Q_PROPERTY(bool groupActive READ groupActiveValue NOTIFY dialogLayerChanged)
    Q_PROPERTY(bool alarmRequested READ alarmRequestedValue NOTIFY dialogLayerChanged)
    Q_PROPERTY(bool alarmActive READ alarmActiveValue NOTIFY dialogLayerChanged)
    Q_PROPERTY(bool bluetoothRequested READ bluetoothRequestedValue NOTIFY dialogLayerChanged)
    Q_PROPERTY(bool bluetoothActive READ bluetoothActiveValue NOTIFY dialogLayerChanged)
    Q_PROPERTY(bool popupMenuVisible READ popupMenuVisibleValue NOTIFY menusChanged)
    Q_PROPERTY(bool userMenuRequested READ userMenuRequestedValue NOTIFY menusChanged)
    Q_PROPERTY(bool roomZoneMenuRequested READ roomZoneMenuRequestedValue NOTIFY menusChanged)
    Q_PROPERTY(QString popupMenuWindow READ popupMenuWindowValue NOTIFY menusChanged)
    Q_PROPERTY(bool drawerVisible READ drawerVisibleValue NOTIFY drawerStateChanged)
    Q_PROPERTY(bool usersCollapsed READ usersCollapsedValue NOTIFY drawerStateChanged)
    Q_PROPERTY(bool roomsCollapsed READ roomsCollapsedValue NOTIFY drawerStateChanged)
    Q_PROPERTY(bool zonesCollapsed READ zonesCollapsedValue NOTIFY drawerStateChanged)
    Q_PROPERTY(bool toolsCollapsed READ toolsCollapsedValue NOTIFY drawerStateChanged)
    Q_PROPERTY(bool newsCollapsed READ newsCollapsedValue NOTIFY drawerStateChanged)
    Q_PROPERTY(bool devicesCollapsed READ devicesCollapsedValue NOTIFY drawerStateChanged)
    Q_PROPERTY(bool settingsActive READ settingsActiveValue NOTIFY sideScreensChanged)
    Q_PROPERTY(bool roomDebugActive READ roomDebugActiveValue NOTIFY sideScreensChanged)
    Q_PROPERTY(bool bleConnectActive READ bleConnectActiveValue NOTIFY sideScreensChanged)
    Q_PROPERTY(bool shouldQuit READ shouldQuitValue NOTIFY sideScreensChanged)

    Q_PROPERTY(ScrollPosition* browseScrollController READ browseScroll CONSTANT)
    Q_PROPERTY(ScrollPosition* playerScrollController READ playerScroll CONSTANT)
    Q_PROPERTY(TextEntryState* searchTextController READ searchText CONSTANT)
    Q_PROPERTY(TextEntryState* serverIpTextController READ serverIpText CONSTANT)
    Q_PROPERTY(TextEntryState* popUpTextController READ popUpText CONSTANT)
    Q_PROPERTY(TextEntryState* popUpPasswordController READ popUpPassword CONSTANT)
    Q_PROPERTY(ChoralinkItemListModel* popUpItemsModel READ popUpItemsModel CONSTANT)

public:
    using Windows = std::map<QString, ChoralinkItemList>;

    // The groups of the shared state, each with its own change signal.
    enum class StateGroup : unsigned {
        Connection = 1U << 0,  // connected, main screen shown, error text, lookup mode
        Browse = 1U << 1,      // path, favourites shown, busy, popup kind, dragging
        Search = 1U << 2,      // search entry and item, requested, active
        Player = 1U << 3,      // player, expanded views, artwork, mixer value, seek limit
        DialogLayer = 1U << 4, // dialog shown, requests and active flags, its entries
        Menus = 1U << 5,       // the user, room and zone menu
        Drawer = 1U << 6,      // drawer open, section collapse flags
        SideScreens = 1U << 7, // settings, room debug and device setup open, quit pending
    };
    Q_DECLARE_FLAGS(StateGroups, StateGroup)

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
    // The entries a publish replaced are not freed on the way from the socket to the next
    // frame (ten thousand of them take milliseconds) but when the window that draws them calls
    // this, after its frame is out. One replaced list per window waits at most: a later publish
    // of the same window frees the one before, so a client without frames holds no more.
    void releaseReplacedItems();
    // The entries waiting to be freed, in all windows.
    qsizetype replacedItemCount() const;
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
    // What the system said about the reported error, shown under it; empty when nothing.
    QString connectionErrorDetail;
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
    void resetConnectionErrorString() {
        connectionErrorString.clear();
        connectionErrorDetail.clear();
    }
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

    // Announces a change of the groups written: one signal per group.
    void notify(StateGroups groups);

    // Read-only views of the members for QML.
    bool connectedValue() const { return connected; }
    bool mainScreenVisibleValue() const { return mainScreenVisible; }
    const QString& connectionErrorStringValue() const { return connectionErrorString; }
    const QString& connectionErrorDetailValue() const { return connectionErrorDetail; }
    bool autoIpLookupValue() const { return autoIpLookup; }
    const QString& pathValue() const { return path; }
    bool favoritesShownValue() const { return favoritesShown; }
    bool busyValue() const { return busy; }
    int popupValue() const { return popup; }
    bool draggingValue() const { return dragging; }
    bool searchRequestedValue() const { return searchRequested; }
    bool searchActiveValue() const { return searchActive; }
    const QString& artworkUrlValue() const { return artworkUrl; }
    bool playerExpandedValue() const { return playerExpanded; }
    bool playlistExpandedValue() const { return playlistExpanded; }
    int mixerValueValue() const { return mixerValue; }
    int seekBlockedValue() const { return seekBlocked; }
    bool powerOffMenuOpenValue() const { return powerOffMenuOpen; }
    bool dialogVisibleValue() const { return dialogVisible; }
    bool popUpActiveValue() const { return popUpActive; }
    bool popUpRequestedValue() const { return popUpRequested; }
    bool groupActiveValue() const { return groupActive; }
    bool alarmRequestedValue() const { return alarmRequested; }
    bool alarmActiveValue() const { return alarmActive; }
    bool bluetoothRequestedValue() const { return bluetoothRequested; }
    bool bluetoothActiveValue() const { return bluetoothActive; }
    bool popupMenuVisibleValue() const { return popupMenuVisible; }
    bool userMenuRequestedValue() const { return userMenuRequested; }
    bool roomZoneMenuRequestedValue() const { return roomZoneMenuRequested; }
    const QString& popupMenuWindowValue() const { return popupMenuWindow; }
    bool drawerVisibleValue() const { return drawerVisible; }
    bool usersCollapsedValue() const { return usersCollapsed; }
    bool roomsCollapsedValue() const { return roomsCollapsed; }
    bool zonesCollapsedValue() const { return zonesCollapsed; }
    bool toolsCollapsedValue() const { return toolsCollapsed; }
    bool newsCollapsedValue() const { return newsCollapsed; }
    bool devicesCollapsedValue() const { return devicesCollapsed; }
    bool settingsActiveValue() const { return settingsActive; }
    bool roomDebugActiveValue() const { return roomDebugActive; }
    bool bleConnectActiveValue() const { return bleConnectActive; }
    bool shouldQuitValue() const { return shouldQuit; }

signals:
    void connectionStateChanged();
    void browseStateChanged();
    void searchStateChanged();
    void playerStateChanged();
    void dialogLayerChanged();
    void menusChanged();
    void drawerStateChanged();
    void sideScreensChanged();
    // A window's content was replaced (publishWindow).
    void windowPublished(const QString& window);

private:
    void _scrollListener();
    void _playerScrollListener();
    void page(const QString& window, const ScrollPosition& position, double lead, int& index,
              bool logExtent);

    Windows m_windows;
    Windows m_replaced;
    bool m_anyReplaced = false;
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

Q_DECLARE_OPERATORS_FOR_FLAGS(ChoralinkAppModel::StateGroups)
