#pragma once

#include "choralinkapptheme.h"
#include "choralinkitem.h"
#include "choralinkitemlistmodel.h"
#include "endpoints.h"
#include "scrollposition.h"
#include "timings.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class ChoralinkConnection;
class ChoralinkPreferences;
class NetworkKindSource;

// What the server sent and the link to it: the thirteen published windows with their list
// models, the connection, the values of the server's own lines (player, artwork, busy, popup
// kind), the state of the link as the screens show it, the paging of long lists, the stored
// preferences it is given, and the lookups that find particular entries in the windows.
//
// Everything the screens decide themselves (open layers, menus, the drawer, the search, the
// player's expanded views, the side screens) lives in the piece that decides it. The model's
// values are written only through its own setters, each of which announces a change with the
// signal of its group.
//
// The parser and the connection report the server's lines and the link's changes through the
// signals named after the events (onListChanged, onConnectionChanged, ...); the main screen's
// controller handles them.
class ChoralinkAppModel : public QObject {
    Q_OBJECT

    // What the views read.
    Q_PROPERTY(bool connected READ connected NOTIFY connectionStateChanged)
    Q_PROPERTY(bool mainScreenVisible READ mainScreenVisible NOTIFY connectionStateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString artworkUrl READ artworkUrl NOTIFY playerStateChanged)

public:
    using Windows = std::map<QString, ChoralinkItemList>;

    explicit ChoralinkAppModel(QObject* parent = nullptr);
    // The timings, endpoints and network source are handed to every connection the model
    // makes; a given source is not owned and must outlive the model.
    ChoralinkAppModel(const Timings& timings, const Endpoints& endpoints,
                      NetworkKindSource* network = nullptr, QObject* parent = nullptr);
    ~ChoralinkAppModel() override;

    // --- Windows. The thirteen windows "0" to "12" always exist; lists of other windows are
    // not kept.
    const Windows& windows() const { return m_windows; }
    const ChoralinkItemList& window(const QString& name) const;
    bool hasWindow(const QString& name) const { return m_windows.contains(name); }
    // Replaces the window's content by `items` (the same item objects) and updates its list
    // model. False, and nothing stored, for a window the model does not keep. A mixer window
    // with a volume entry makes that entry the volume entry.
    bool publishWindow(const QString& name, const ChoralinkItemList& items);
    // The entries a publish replaced are not freed on the way from the socket to the next
    // frame (ten thousand of them take milliseconds) but when the window that draws them calls
    // this, after its frame is out. One replaced list per window waits at most: a later publish
    // of the same window frees the one before, so a client without frames holds no more.
    void releaseReplacedItems();
    // The entries waiting to be freed, in all windows.
    qsizetype replacedItemCount() const;
    ChoralinkItemListModel* windowModel(const QString& name) const;

    // --- The link.
    // The connection to the menu server, made by initConnection; none before.
    ChoralinkConnection* connection() const { return m_connection.get(); }
    // Makes a new connection with the fixed address (none while autoIpLookup is set). An
    // earlier connection is not closed here (callers close it first where needed); it is
    // deleted once control is back in the event loop, since it may be the caller.
    void initConnection();
    // Closes and drops the connection (the main screen goes).
    void dropConnection();
    // Sends through the connection; without a connection nothing is sent. A text that carries
    // a password is sent as it is but never written to the console.
    void sendAction(const QString& text, bool carriesPassword = false);

    // The link as the screens show it, applied by the main screen after its delay: connected,
    // the main screen shown instead of the start screen, and the error shown on the start
    // screen (empty: none) with what the system said about it.
    bool connected() const { return m_connected; }
    bool mainScreenVisible() const { return m_mainScreenVisible; }
    const QString& connectionErrorString() const { return m_connectionErrorString; }
    const QString& connectionErrorDetail() const { return m_connectionErrorDetail; }
    void setLinkState(bool connected, const QString& error, const QString& detail = {});
    void setConnectionError(const QString& error, const QString& detail);
    void resetConnectionErrorString();

    // --- What the server's own lines said.
    const ChoralinkItemPtr& player() const { return m_player; }
    void setPlayer(const ChoralinkItemPtr& player);
    const QString& artworkUrl() const { return m_artworkUrl; }
    void setArtworkUrl(const QString& url);
    // The server is busy (the logo turns); also set while the client waits for a server.
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    // The popup kind of the last publish; Protocol::popupKindToast is a transient notice.
    int popup() const { return m_popup; }
    void setPopup(int popup) { m_popup = popup; }
    // The volume entry of the last mixer window that had one.
    const ChoralinkItemPtr& volumeItem() const { return m_volumeItem; }

    // --- Stored preferences, set at start-up and by the start and settings screens. Without
    // a store (before it is loaded) nothing is read or written.
    ChoralinkPreferences* preferences() const { return m_preferences; }
    void setPreferences(ChoralinkPreferences* preferences) { m_preferences = preferences; }
    bool autoIpLookup() const { return m_autoIpLookup; }
    void setAutoIpLookup(bool on);
    const std::optional<QString>& serverIp() const { return m_serverIp; }
    void setServerIp(std::optional<QString> address);
    ChoralinkAppTheme appTheme() const { return m_appTheme; }
    // Stores the theme and announces it to the root application.
    void setAppTheme(ChoralinkAppTheme theme);

    // --- Paging of the long lists: the views write their scroll positions.
    ScrollPosition* browseScrollController() const { return m_browseScroll; }
    ScrollPosition* playerScrollController() const { return m_playerScroll; }

    const Timings& timings() const { return m_timings; }
    const Endpoints& endpoints() const { return m_endpoints; }

    // The search filters: shown label and the key sent after the search text.
    static const QList<Pair>& searchFilters();

    // --- Lookups. None changes anything; "empty item" is a new item with default values,
    // nullptr means none.
    ChoralinkItemPtr getActiveItem(const QString& window) const;
    QString getActiveRoomOrZoneWindow() const;
    bool isActiveRoomZoneOn() const;
    bool hasDeviceWindow() const;
    bool hasUpdateDevice() const;
    ChoralinkItemPtr getVolumeItem() const;
    ChoralinkItemPtr getMuteItem() const;
    ChoralinkItemPtr getItemPlaying() const;
    int getItemPlayingIndex() const;
    ChoralinkItemList getPlaylistActions() const;
    bool hasPlayListButton() const;
    ChoralinkItemPtr getPlayListButton() const;
    ChoralinkItemPtr getDirectRoomButton() const;
    ChoralinkItemList getRoomItems() const;

signals:
    // --- Server events, reported by the parser.
    void onPathInformation(const QString& caption);
    void onFavoritePathInformation(const QString& caption);
    void onArtworkChanged(const QString& url);
    void onBusyIndicator(bool busy);
    // Called just before onListChanged for a "publish".
    void onPopup(int popup);
    void onListChanged(const QString& window, const ChoralinkItemList& items);
    void onListScrollTo(const QString& window, int position);
    void onPlayerChanged(const ChoralinkItemPtr& player);
    // --- Link events, reported by the connection.
    void onConnectionChanged(bool connected);
    void onConnectionError(const QString& error);
    // --- The root application: the theme chosen.
    void onThemeChanged(ChoralinkAppTheme theme);

    // --- Changes of the model's values.
    // connected, main screen shown, error text, lookup mode, fixed address.
    void connectionStateChanged();
    void busyChanged();
    // player, artwork, volume entry.
    void playerStateChanged();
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
    std::unique_ptr<ChoralinkConnection> m_connection;

    bool m_connected = false;
    bool m_mainScreenVisible = false;
    QString m_connectionErrorString;
    QString m_connectionErrorDetail;

    ChoralinkItemPtr m_player = makeChoralinkItem();
    QString m_artworkUrl;
    bool m_busy = true;
    int m_popup = 0;
    ChoralinkItemPtr m_volumeItem;

    ChoralinkPreferences* m_preferences = nullptr;
    bool m_autoIpLookup = true;
    std::optional<QString> m_serverIp;
    ChoralinkAppTheme m_appTheme = ChoralinkAppTheme::Dark;

    ScrollPosition* m_browseScroll;
    ScrollPosition* m_playerScroll;
    int m_browserPagingIndex = 0;
    int m_playlistPagingIndex = 0;

    Timings m_timings;
    Endpoints m_endpoints;
    NetworkKindSource* m_network = nullptr;
};
