/*
 * Decides which page the browser list shows and when, and turns taps, drags and drops on its rows
 * into commands. A list given to updateItems() goes into the model at once, or waits in
 * m_pendingItems for fadeAnimationEnded() while m_updateNow is false. Showing a list also releases
 * a scroll asked for earlier through scrollTo(), which m_scrollTimer delays before the offset is
 * read. Scrolling is only requested by signal; the current offset comes from one of two scroll
 * positions, one owned here and one set from outside.
 */
#include "choralinkbrowserstate.h"

#include <core/protocol.h>

#include <core/logging.h>

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcBrowser, "choralink.browser", QtInfoMsg)

// Favourites are recognised by their first entry: a favourites command that plays or browses.
bool favoritesList(const ChoralinkItemList& items) {
    if (items.isEmpty()) {
        return false;
    }
    const QString action = items.first()->action();
    return action.startsWith(Protocol::Marker::favorites) &&
           (action.contains(Protocol::Marker::streamEntry) ||
            action.contains(Protocol::Marker::browse));
}
} // namespace

ChoralinkBrowserState::ChoralinkBrowserState(QObject* parent)
    : ChoralinkBrowserState(ViewTimings{}, parent) {}

ChoralinkBrowserState::ChoralinkBrowserState(const ViewTimings& timings, QObject* parent)
    : QObject(parent), m_timings(timings) {
    m_scrollTimer.setSingleShot(true);
    m_scrollTimer.setInterval(m_timings.browserScrollDelay);
    connect(&m_scrollTimer, &QTimer::timeout, this, &ChoralinkBrowserState::_scrollTimerFired);
    m_edgeScrollTimer.setInterval(m_timings.edgeScrollPeriod);
    connect(&m_edgeScrollTimer, &QTimer::timeout, this, &ChoralinkBrowserState::_edgeScrollStep);
}

// The first entry decides for the whole page. An empty page is no grid, so openMore() and
// tapEntry() then treat rows as cards.
bool ChoralinkBrowserState::isGridView() const {
    const ChoralinkItemList& items = m_model.items();
    return !items.isEmpty() && items.first()->state() == Protocol::coverGridState;
}

void ChoralinkBrowserState::setScreenSize(const QSizeF& size) {
    if (m_screenSize == size) {
        return;
    }
    m_screenSize = size;
    // A screen 1000 high leaves 720 for the list; one 300 high would leave 20 and is raised to
    // 100.
    m_visibleHeight = std::max(100.0, size.height() - screenInset);
    emit changed();
}

// A limit itself belongs to the smaller step: a width of exactly 600 gives 3 columns, 601 gives 6.
// A screen size not yet set ends at 2.
int ChoralinkBrowserState::gridColumns() const {
    const double width = m_screenSize.width();
    if (width > 1000) {
        return 9;
    }
    if (width > 600) {
        return 6;
    }
    if (width > 350) {
        return 3;
    }
    return 2;
}

int ChoralinkBrowserState::cardColumns() const {
    return std::max(1, int(std::floor(m_screenSize.width() / 400)));
}

double ChoralinkBrowserState::coverWidth() const {
    // The added 1.5 columns are width the covers leave free: 750 wide has 6 columns, so a cover is
    // 750 / 7.5 = 100 and a row of them fills 600.
    return m_screenSize.width() / (gridColumns() + 1.5);
}

double ChoralinkBrowserState::dragCardWidth() const {
    return std::min(400.0, m_screenSize.width() - 32);
}

// The controller is not owned. The QPointer turns null when it is destroyed, and
// _scrollTimerFired() then skips the scroll.
void ChoralinkBrowserState::setScrollController(ScrollPosition* controller) {
    if (m_scrollController == controller) {
        return;
    }
    m_scrollController = controller;
    emit changed();
}

void ChoralinkBrowserState::setOwnListAttached(bool attached) {
    if (m_ownListAttached == attached) {
        return;
    }
    m_ownListAttached = attached;
    emit changed();
}

void ChoralinkBrowserState::setBrowseListAttached(bool attached) {
    if (m_browseListAttached == attached) {
        return;
    }
    m_browseListAttached = attached;
    emit changed();
}

void ChoralinkBrowserState::setTranslate(ChoralinkBrowserItemModel::Translate translate) {
    m_model.setTranslate(std::move(translate));
}

void ChoralinkBrowserState::updateItems(const ChoralinkItemList& items, bool inFolder) {
    m_inFolder = inFolder;
    // An empty model has no old page to fade out, so a list is shown at once even while
    // m_updateNow is false. Of several lists arriving during one fade, only the last is kept.
    if (!m_updateNow && !m_model.items().isEmpty()) {
        // A navigation is under way: the page changes when the fade-out has ended.
        m_pendingItems = items;
        emit changed();
        return;
    }
    m_pendingItems.clear();
    _showItems(items);
    m_fadedOut = false;
    if (m_scrollPending) {
        m_scrollPending = false;
        _scroll();
    }
    emit changed();
}

// A second call during the same fade-out returns early, which keeps a list that has already
// arrived for it.
void ChoralinkBrowserState::updateFadeOut() {
    if (m_fadedOut) {
        return;
    }
    m_updateNow = false;
    m_pendingItems.clear();
    m_fadedOut = true;
    emit changed();
}

// With a list waiting, m_fadedOut must stay set: fadeAnimationEnded() shows the list only then.
void ChoralinkBrowserState::cancelFadeOut() {
    if (!m_fadedOut || !m_pendingItems.isEmpty()) {
        return;
    }
    m_fadedOut = false;
    m_updateNow = true;
    emit changed();
}

// The two indexes are kept apart, and the one used is picked when the timer fires, by the kind of
// page then shown. A later call of the same kind before that overwrites the target.
void ChoralinkBrowserState::scrollTo(int index, bool favorites) {
    m_scrollPending = true;
    if (favorites) {
        m_favoritesScrollIndex = index;
        qCInfo(lcBrowser).noquote()
            << QStringLiteral("BrowserWidget: _scrollToFavorites: %1").arg(index);
    } else {
        m_browseScrollIndex = index;
        qCInfo(lcBrowser).noquote()
            << QStringLiteral("BrowserWidget: _scrollToBrowser: %1").arg(index);
    }
}

// Runs after both directions of the fade, so m_fadedOut tells whether it was the fade-out. If no
// list has come yet, the page stays faded but m_updateNow turns true; updateItems() then shows the
// list on arrival and clears m_fadedOut.
void ChoralinkBrowserState::fadeAnimationEnded() {
    if (m_fadedOut && !m_pendingItems.isEmpty()) {
        _showItems(m_pendingItems);
        m_pendingItems.clear();
        m_fadedOut = false;
        qCInfo(lcBrowser).noquote() << QStringLiteral("set isFavorite=") + boolText(m_isFavorite);
        if (m_scrollPending) {
            m_scrollPending = false;
            _scroll();
        }
    }
    m_updateNow = true;
    emit changed();
}

void ChoralinkBrowserState::tapEntry(int row) {
    const ChoralinkItemPtr item = _itemAt(row);
    if (item && (isGridView() || ChoralinkBrowserItemModel::tapEnabled(*item))) {
        _onActionTap(item->action());
    }
}

void ChoralinkBrowserState::longPressCover(int row) {
    if (const ChoralinkItemPtr item = _itemAt(row)) {
        emit popUpTapped(item->popupAction());
    }
}

void ChoralinkBrowserState::tapMore(int row) {
    const ChoralinkItemPtr item = _itemAt(row);
    if (!item || !ChoralinkBrowserItemModel::moreActive(*item)) {
        return;
    }
    // A popup leaves the page as it is, so a list held back for a navigation is dropped.
    m_updateNow = true;
    m_pendingItems.clear();
    emit changed();
    emit popUpTapped(item->popupAction());
}

void ChoralinkBrowserState::openMore(int row) {
    if (isGridView()) {
        longPressCover(row);
    } else {
        tapMore(row);
    }
}

bool ChoralinkBrowserState::folderLabelWillAccept(int dragged, int target) {
    if (!_folderLabelTakes(dragged, target)) {
        return false;
    }
    _setChecked(target, 3);
    return true;
}

void ChoralinkBrowserState::folderLabelLeft(int target) {
    _setChecked(target, 1);
}

// Rows count from 0, positions in the command from 1. Row 4 dropped on row 1, no folder, yields
// the target's drag action up to its first colon, then createFolder, then "5:2". If row 1 is a
// folder, its whole drag action is used with dragWord turned into folderWord, followed by move and
// "5".
void ChoralinkBrowserState::folderLabelDropped(int dragged, int target) {
    if (!_folderLabelTakes(dragged, target)) {
        return;
    }
    const ChoralinkItemPtr targetItem = _itemAt(target);
    const QString draggedNumber = QString::number(dragged + 1);
    QString command;
    if (targetItem->type() == Protocol::Favorites::folderType) {
        command = QString(targetItem->dragAction())
                      .replace(Protocol::Favorites::dragWord, Protocol::Favorites::folderWord) +
                  Protocol::Favorites::move + draggedNumber;
    } else {
        command = targetItem->dragAction().section(u':', 0, 0) + Protocol::Favorites::createFolder +
                  draggedNumber + u':' + QString::number(target + 1);
    }
    _setChecked(target, 1);
    emit popUpTapped(command);
}

void ChoralinkBrowserState::cardDragEntered(int target) {
    qCInfo(lcBrowser).noquote() << QStringLiteral("onWillAccept %1").arg(target + 1);
    _setChecked(target, 2);
}

void ChoralinkBrowserState::cardDragLeft(int target) {
    _setChecked(target, 0);
}

// The command is the dragged entry's drag action followed by the target's one-based position: a
// drop on row 2 appends 3.
void ChoralinkBrowserState::cardDropped(int dragged, int target) {
    const ChoralinkItemPtr draggedItem = _itemAt(dragged);
    if (!draggedItem || !_itemAt(target)) {
        return;
    }
    const QString position = QString::number(target + 1);
    qCInfo(lcBrowser).noquote() << QStringLiteral("onAccept ") + draggedItem->dragAction() +
                                       QStringLiteral(" index=") + position;
    _onActionTap(draggedItem->dragAction() + position);
    _setChecked(target, 1);
}

void ChoralinkBrowserState::setDraggedRow(int row) {
    if (row == m_draggedRow) {
        return;
    }
    m_draggedRow = row;
    emit changed();
}

// Works on m_draggedRow, not on an argument, so the view has to keep that row set until this call
// has been made.
void ChoralinkBrowserState::deleteTargetDropped() {
    const ChoralinkItemPtr dragged = _itemAt(m_draggedRow);
    if (!dragged) {
        return;
    }
    const QString command = dragged->dragAction() + Protocol::Favorites::deleteWord;
    qCInfo(lcBrowser).noquote() << command;
    _onActionTap(command);
}

QString ChoralinkBrowserState::draggedCaption() const {
    const ChoralinkItemPtr dragged = _itemAt(m_draggedRow);
    return dragged ? dragged->caption() : QString();
}

QString ChoralinkBrowserState::draggedAction() const {
    const ChoralinkItemPtr dragged = _itemAt(m_draggedRow);
    return dragged ? dragged->action() : QString();
}

void ChoralinkBrowserState::deleteTargetLeft() {
    qCInfo(lcBrowser).noquote() << QStringLiteral("onLeaveDragTarget");
}

void ChoralinkBrowserState::edgeScrollStart(bool bottom) {
    qCInfo(lcBrowser).noquote() << QStringLiteral("MainWidget: _onScroll");
    if (m_edgeScrollTimer.isActive()) {
        m_edgeScrollTimer.stop();
        return;
    }
    // The direction must be set before the first step, which runs here because the timer would
    // wait a full period before its own.
    m_edgeScrollDown = bottom;
    _edgeScrollStep();
    m_edgeScrollTimer.start();
}

void ChoralinkBrowserState::edgeScrollEnd() {
    if (!m_edgeScrollTimer.isActive()) {
        return;
    }
    m_edgeScrollTimer.stop();
    qCInfo(lcBrowser).noquote() << QStringLiteral("MainWidget: _onScrollEnd");
}

// Shared by folderLabelWillAccept() and folderLabelDropped(), so that hover and drop follow the
// same rules. An entry is not taken by itself, and both rows need an entry.
bool ChoralinkBrowserState::_folderLabelTakes(int dragged, int target) const {
    // Folders do not nest, and inside a folder there is nothing to group.
    const ChoralinkItemPtr draggedItem = _itemAt(dragged);
    const ChoralinkItemPtr targetItem = _itemAt(target);
    return draggedItem && targetItem && draggedItem != targetItem && !m_inFolder &&
           draggedItem->type() != Protocol::Favorites::folderType;
}

void ChoralinkBrowserState::_onActionTap(const QString& action) {
    using namespace Protocol::Marker;
    if (!action.contains(stream) && !action.contains(menuDrag) && !action.contains(menuFolder)) {
        // A new page is expected; it is held back until the fade-out has ended.
        m_updateNow = false;
        m_pendingItems.clear();
        emit changed();
    }
    // Emitted last because directly connected slots run inside the emit: a list they deliver must
    // already find m_updateNow false.
    emit actionTapped(action);
}

// The model learns the kind of page before it gets the items, so a view reading roles as the new
// rows arrive does not see the old page's kind.
void ChoralinkBrowserState::_showItems(const ChoralinkItemList& items) {
    m_isFavorite = favoritesList(items);
    m_model.setFavorite(m_isFavorite);
    m_model.setItems(items);
}

void ChoralinkBrowserState::_scroll() {
    if (!m_scrollTimer.isActive()) {
        m_scrollTimer.start();
    }
}

void ChoralinkBrowserState::_scrollTimerFired() {
    const bool favorites = m_isFavorite;
    ScrollPosition* const position = favorites ? &m_ownScrollController : m_scrollController.data();
    // The page, its controller or its attached list may have changed during the delay, so all of
    // them are looked up only now.
    if (!position || !(favorites ? m_ownListAttached : m_browseListAttached)) {
        return;
    }
    const int index = favorites ? m_favoritesScrollIndex : m_browseScrollIndex;
    const double offset = position->offset();
    // With offset 0 and a visible height of 720, current is 0 and visible is floor(720 / 107) = 6.
    // Index 5 is left alone; index 7 asks for offset 749, which puts that entry at the top.
    // Rounding keeps an entry as the current one until half of it has scrolled out.
    const auto current = qint64(std::round(offset / entryStep));
    const auto visible = qint64(std::floor((offset + m_visibleHeight) / entryStep));
    qCInfo(lcBrowser).noquote() << QStringLiteral(
                                       "BrowserWidget: scroll: %1, current=%2, visible=%3")
                                       .arg(index)
                                       .arg(current)
                                       .arg(visible);
    if (index < current || index > visible) {
        qCInfo(lcBrowser).noquote() << QStringLiteral("BrowserWidget: scroll: %1, favorite=%2")
                                           .arg(index)
                                           .arg(boolText(m_isFavorite));
        emit scrollRequested(favorites, index * entryStep,
                             int(m_timings.browserScrollMove.count()));
    } else {
        qCInfo(lcBrowser).noquote()
            << QStringLiteral("BrowserWidget: scroll: %1 is visible - abort scrolling").arg(index);
    }
}

// From offset 40, a step up gives max(0, -24) = 0 and a step down gives 104.
void ChoralinkBrowserState::_edgeScrollStep() {
    const double offset = m_ownScrollController.offset();
    // Never above the top; the view keeps the animation inside the list's end.
    const double target =
        std::max(0.0, m_edgeScrollDown ? offset + edgeScrollStep : offset - edgeScrollStep);
    qCInfo(lcBrowser).noquote() << QStringLiteral("controller jump: ") + QString::number(target);
    emit scrollRequested(true, target, int(m_timings.edgeScrollMove.count()));
}

// Views hear of a mark only when the model reports success; otherwise no signal is sent.
void ChoralinkBrowserState::_setChecked(int row, int checked) {
    if (m_model.setChecked(row, checked)) {
        emit itemChanged(row);
    }
}
