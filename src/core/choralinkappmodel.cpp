/*
 * Keeps the lists the server sends, one per numbered window, together with the link, player and
 * error state, and answers the screens' questions about them. publishWindow() stores a list, hands
 * it to that window's list model and announces it; the lookups search the stored lists by kind and
 * marker text at the time of the call. initConnection() makes the link object through which
 * sendAction() passes commands on. Movements of the two scroll positions run through page(), which
 * works out the entry reached and sends a paging command when it changes.
 */
#include "choralinkappmodel.h"

#include "logging.h"
#include "protocol.h"
#include "rawsocketconnection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using Kind = ChoralinkItemType;
namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;

// window() returns a reference, so the list it gives for an unknown name has to outlive the call.
const ChoralinkItemList& emptyList() {
    static const ChoralinkItemList empty;
    return empty;
}

// Entries are dereferenced unchecked, so published lists must hold no null items. The result is
// null when nothing matches; lookups that promise an item pass it through orEmpty().
template <typename Predicate>
ChoralinkItemPtr findFirst(const ChoralinkItemList& items, Predicate matches) {
    for (const ChoralinkItemPtr& item : items) {
        if (matches(*item)) {
            return item;
        }
    }
    return nullptr;
}

template <typename Predicate>
ChoralinkItemList filtered(const ChoralinkItemList& items, Predicate matches) {
    ChoralinkItemList result;
    for (const ChoralinkItemPtr& item : items) {
        if (matches(*item)) {
            result.append(item);
        }
    }
    return result;
}

bool isActive(const ChoralinkItem& item) {
    return item.textIs(ItemField::State, Marker::active);
}

ChoralinkItemPtr orEmpty(const ChoralinkItemPtr& item) {
    return item ? item : makeChoralinkItem();
}

} // namespace

ChoralinkAppModel::ChoralinkAppModel(QObject* parent)
    : ChoralinkAppModel({}, {}, nullptr, parent) {}

ChoralinkAppModel::ChoralinkAppModel(const Timings& timings, const Endpoints& endpoints,
                                     NetworkKindSource* network, QObject* parent)
    : QObject(parent), m_browseScroll(new ScrollPosition(this)),
      m_playerScroll(new ScrollPosition(this)), m_timings(timings), m_endpoints(endpoints),
      m_network(network) {
    // Both maps get the same names, "0" up to count - 1. publishWindow() relies on this: a name it
    // finds in m_windows must also be in m_windowModels, or at() would throw.
    for (int i = 0; i < Window::count; ++i) {
        const QString name = QString::number(i);
        m_windows.emplace(name, ChoralinkItemList{});
        m_windowModels.emplace(name, new ChoralinkItemListModel(this));
    }
    connect(m_browseScroll, &ScrollPosition::positionChanged, this,
            &ChoralinkAppModel::_scrollListener);
    connect(m_playerScroll, &ScrollPosition::positionChanged, this,
            &ChoralinkAppModel::_playerScrollListener);
}

ChoralinkAppModel::~ChoralinkAppModel() {
    // Connections report to this object's signals; they go while it still exists.
    m_connection.reset();
    // These are earlier links that initConnection() made children and that still wait for their
    // deleteLater().
    qDeleteAll(findChildren<ChoralinkConnection*>(Qt::FindDirectChildrenOnly));
}

const QList<Pair>& ChoralinkAppModel::searchFilters() {
    static const QList<Pair> filters = {
        {QStringLiteral("Tracks"), QStringLiteral("tracks")},
        {QStringLiteral("Albums"), QStringLiteral("albums")},
        {QStringLiteral("Artists"), QStringLiteral("artists")},
        {QStringLiteral("Playlist"), QStringLiteral("playlists")},
    };
    return filters;
}

const ChoralinkItemList& ChoralinkAppModel::window(const QString& name) const {
    const auto it = m_windows.find(name);
    return it == m_windows.end() ? emptyList() : it->second;
}

// A name outside the fixed set changes nothing and returns false.
bool ChoralinkAppModel::publishWindow(const QString& name, const ChoralinkItemList& items) {
    const auto it = m_windows.find(name);
    if (it == m_windows.end()) {
        return false;
    }
    // The old items stay referenced in m_replaced until releaseReplacedItems(). It holds one list
    // per window: publishing A, B and C in a row leaves B there and drops A. Publishing an equal
    // list moves nothing but still refreshes the model and emits.
    if (it->second != items && !it->second.isEmpty()) {
        m_replaced[name] = std::exchange(it->second, {});
        m_anyReplaced = true;
    }
    it->second = items;
    m_windowModels.at(name)->setItems(items);
    if (name == Window::mixer) {
        // A mixer list without a volume entry leaves the last known volume item in place.
        if (ChoralinkItemPtr volume = getVolumeItem()) {
            m_volumeItem = std::move(volume);
            emit playerStateChanged();
        }
    }
    emit windowPublished(name);
    return true;
}

// The flag spares the walk when nothing was put aside. The names stay in the map and only their
// lists are emptied, so replacedItemCount() is 0 afterwards.
void ChoralinkAppModel::releaseReplacedItems() {
    if (!m_anyReplaced) {
        return;
    }
    m_anyReplaced = false;
    for (auto& [name, items] : m_replaced) {
        items = {};
    }
}

qsizetype ChoralinkAppModel::replacedItemCount() const {
    qsizetype count = 0;
    for (const auto& [name, items] : m_replaced) {
        count += items.size();
    }
    return count;
}

// The models are made once and refilled by publishWindow(), so a view can stay bound to one across
// updates. An unknown name gives null.
ChoralinkItemListModel* ChoralinkAppModel::windowModel(const QString& name) const {
    const auto it = m_windowModels.find(name);
    return it == m_windowModels.end() ? nullptr : it->second;
}

// --- The link

void ChoralinkAppModel::initConnection() {
    qCInfo(lcModel).noquote() << QStringLiteral("initConnection");
    if (m_connection) {
        // Kept as a child until it goes, so that this model's destructor can still delete it
        // if the event loop never gets to it.
        ChoralinkConnection* previous = m_connection.release();
        previous->setParent(this);
        // Deferred, so that a call made from within the old link does not return into a destroyed
        // object.
        previous->deleteLater();
    }
    // Automatic lookup withholds the stored address but does not erase it. The setters of both
    // values leave a running link alone; a new value counts from the next initConnection().
    m_connection = std::make_unique<RawSocketConnection>(
        *this, m_autoIpLookup ? std::nullopt : m_serverIp, m_timings, m_endpoints, m_network);
}

// Destroys the link at once, unlike initConnection(), so it must not be called from code running
// inside the link. Until a new one is made, sendAction() drops its commands instead of queuing
// them.
void ChoralinkAppModel::dropConnection() {
    m_connection.reset();
}

void ChoralinkAppModel::sendAction(const QString& text, bool carriesPassword) {
    if (m_connection) {
        m_connection->sendAction(text, carriesPassword
                                           ? ChoralinkConnection::SendMode::CarriesPassword
                                           : ChoralinkConnection::SendMode::Plain);
    }
}

// All values are set before the one signal, so a slot never sees the new link state beside an old
// error. The texts are replaced on success too; empty ones clear the error.
void ChoralinkAppModel::setLinkState(bool connected, const QString& error, const QString& detail) {
    m_connected = connected;
    m_mainScreenVisible = connected;
    m_connectionErrorString = error;
    m_connectionErrorDetail = detail;
    emit connectionStateChanged();
}

void ChoralinkAppModel::setConnectionError(const QString& error, const QString& detail) {
    m_connectionErrorString = error;
    m_connectionErrorDetail = detail;
    emit connectionStateChanged();
}

void ChoralinkAppModel::resetConnectionErrorString() {
    if (m_connectionErrorString.isEmpty() && m_connectionErrorDetail.isEmpty()) {
        return;
    }
    m_connectionErrorString.clear();
    m_connectionErrorDetail.clear();
    emit connectionStateChanged();
}

// --- Server values

void ChoralinkAppModel::setPlayer(const ChoralinkItemPtr& player) {
    // Null becomes an empty item, so readers of m_player need no null check.
    m_player = player ? player : makeChoralinkItem();
    emit playerStateChanged();
}

void ChoralinkAppModel::setArtworkUrl(const QString& url) {
    if (url == m_artworkUrl) {
        return;
    }
    m_artworkUrl = url;
    emit playerStateChanged();
}

void ChoralinkAppModel::setBusy(bool busy) {
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    emit busyChanged();
}

// --- Preferences

void ChoralinkAppModel::setAutoIpLookup(bool on) {
    if (on == m_autoIpLookup) {
        return;
    }
    m_autoIpLookup = on;
    emit connectionStateChanged();
}

void ChoralinkAppModel::setServerIp(std::optional<QString> address) {
    if (address == m_serverIp) {
        return;
    }
    m_serverIp = std::move(address);
    emit connectionStateChanged();
}

void ChoralinkAppModel::setAppTheme(ChoralinkAppTheme theme) {
    // There is no comparison with the old theme, so setting the same one again still emits.
    m_appTheme = theme;
    emit onThemeChanged(theme);
}

// --- Lookups

ChoralinkItemPtr ChoralinkAppModel::getActiveItem(const QString& name) const {
    const bool rooms = name == Window::rooms;
    // The direct-room button may carry the active state; it is not a room.
    ChoralinkItemPtr item = findFirst(window(name), [rooms](const ChoralinkItem& i) {
        return isActive(i) && !(rooms && i.isKind(Kind::Button));
    });
    // Only a request for rooms falls back to the zones. With no match in either, the result is an
    // empty item, not null.
    if (!item && rooms) {
        item = findFirst(window(Window::zones), isActive);
    }
    return orEmpty(item);
}

// An active room wins, then the zones as soon as that window holds any entry, active or not. Two
// idle zones and no active room therefore give the zones window; rooms is also the answer when
// there are no zones.
QString ChoralinkAppModel::getActiveRoomOrZoneWindow() const {
    const auto activeAction = [](const ChoralinkItem& i) {
        return i.isKind(Kind::Action) && isActive(i);
    };
    if (findFirst(window(Window::rooms), activeAction)) {
        return Window::rooms;
    }
    if (findFirst(window(Window::zones), activeAction) || !window(Window::zones).isEmpty()) {
        return Window::zones;
    }
    return Window::rooms;
}

// Goes through getActiveItem(), so an active zone counts when no room is active. The green and the
// gray marker are both taken as on.
bool ChoralinkAppModel::isActiveRoomZoneOn() const {
    const QString icon = getActiveItem(Window::rooms)->icon();
    return icon.contains(Marker::powerGreen) || icon.contains(Marker::powerGray);
}

bool ChoralinkAppModel::hasDeviceWindow() const {
    return !window(Window::devices).isEmpty();
}

bool ChoralinkAppModel::hasUpdateDevice() const {
    return findFirst(window(Window::devices), [](const ChoralinkItem& i) {
               return i.info() == Marker::updateReady;
           }) != nullptr;
}

// Null when the mixer has no such entry, so callers must check, as publishWindow() does.
ChoralinkItemPtr ChoralinkAppModel::getVolumeItem() const {
    return findFirst(window(Window::mixer),
                     [](const ChoralinkItem& i) { return i.action().contains(Marker::volume); });
}

ChoralinkItemPtr ChoralinkAppModel::getMuteItem() const {
    return findFirst(window(Window::mixer),
                     [](const ChoralinkItem& i) { return i.action().contains(Marker::mute); });
}

ChoralinkItemPtr ChoralinkAppModel::getItemPlaying() const {
    return findFirst(window(Window::playlist), [](const ChoralinkItem& i) {
        return i.textContains(ItemField::Icon, Marker::playingIcon);
    });
}

// A one-based position in the whole window, buttons included: with a button first and the fourth
// entry playing the result is 4, though that entry is third in getPlaylistActions(). With five
// entries and none playing it is 5; without a playlist it is 0.
int ChoralinkAppModel::getItemPlayingIndex() const {
    if (!hasWindow(Window::playlist)) {
        return 0;
    }
    const ChoralinkItemList& items = window(Window::playlist);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ChoralinkItem& item = *items.at(i);
        if (item.isKind(Kind::Action) && item.textContains(ItemField::Icon, Marker::playingIcon)) {
            return int(i) + 1;
        }
    }
    return int(items.size());
}

ChoralinkItemList ChoralinkAppModel::getPlaylistActions() const {
    return filtered(window(Window::playlist),
                    [](const ChoralinkItem& i) { return i.isKind(Kind::Action); });
}

bool ChoralinkAppModel::hasPlayListButton() const {
    return findFirst(window(Window::playlist),
                     [](const ChoralinkItem& i) { return i.isKind(Kind::Button); }) != nullptr;
}

ChoralinkItemPtr ChoralinkAppModel::getPlayListButton() const {
    return orEmpty(findFirst(window(Window::playlist),
                             [](const ChoralinkItem& i) { return i.isKind(Kind::Button); }));
}

ChoralinkItemPtr ChoralinkAppModel::getDirectRoomButton() const {
    return findFirst(window(Window::rooms),
                     [](const ChoralinkItem& i) { return i.isKind(Kind::Button); });
}

ChoralinkItemList ChoralinkAppModel::getRoomItems() const {
    return filtered(window(Window::rooms),
                    [](const ChoralinkItem& i) { return i.isKind(Kind::Action); });
}

// --- Paging

void ChoralinkAppModel::_scrollListener() {
    page(Window::browser, *m_browseScroll, 0, m_browserPagingIndex, false);
}

void ChoralinkAppModel::_playerScrollListener() {
    // The playlist asks for the next page a little early, while its last entries are still
    // coming into view.
    constexpr double playlistLead = 75;
    page(Window::playlist, *m_playerScroll, playlistLead, m_playlistPagingIndex, true);
}

// `index` is the caller's own paging index, updated in place, so the two lists remember their last
// page separately.
void ChoralinkAppModel::page(const QString& name, const ScrollPosition& position, double lead,
                             int& index, bool logExtent) {
    // The scrollable distance is taken as split evenly among the entries; the server only
    // needs to know which page the view has reached.
    const qsizetype count = window(name).size();
    // With 50 entries over a range of 5000, each stands for 100. An empty list divides by 1
    // instead of 0.
    const double extentPerEntry =
        (position.maxExtent() - position.minExtent()) / double(count == 0 ? 1 : count);
    if (logExtent) {
        // One operand: QDebug puts a space between operands, and the line has exactly one.
        qCInfo(lcModel).noquote() << QStringLiteral("_playerScrollListener: ") +
                                         QString::number(extentPerEntry);
    }
    // A list that fits its view has no scrollable range; its share of 0 would be the divisor
    // below.
    if (std::isnan(extentPerEntry) || !(extentPerEntry > 0)) {
        return;
    }
    // A list pulled past its ends (overshoot, bounce) is still at its end: only offsets within
    // the scrollable range count, so no page beyond the list is asked for and a bounce does not
    // run the pages backwards.
    if (!std::isfinite(position.offset())) {
        return;
    }
    // std::clamp needs an upper bound no smaller than the lower one. In a range ending at 5000, an
    // offset of 5060 counts as 5000.
    const double offset = std::clamp(position.offset(), position.minExtent(),
                                     std::max(position.minExtent(), position.maxExtent()));
    // At offset 1230 with 100 per entry the browser gets trunc(12.3) = 12, while the playlist's
    // lead of 75 gives trunc(13.05) = 13. The very end, 5000 / 100 = 50, is cut to 49 below, the
    // last of 50 entries.
    const double quotient = std::trunc((offset + lead) / extentPerEntry);
    // A view that reports an absurd offset must not overflow the index.
    if (!std::isfinite(quotient) || quotient > std::numeric_limits<int>::max() ||
        quotient < std::numeric_limits<int>::min()) {
        return;
    }
    // The last entry's page is the last page, also at the very end of the list.
    const int pageIndex = std::clamp(int(quotient), 0, int(std::max<qsizetype>(count, 1)) - 1);
    // Many scroll positions fall on the same page; only a change of page reaches the server.
    if (pageIndex == index) {
        return;
    }
    // Stored before sending, so a scroll report that arrives during the send finds the new page
    // and does not ask for it twice.
    index = pageIndex;
    sendAction(Protocol::menuPagingPrefix + name + QLatin1Char(':') + QString::number(pageIndex));
}
