#include "choralinkbrowserstate.h"

#include "protocol.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcBrowser, "choralink.browser", QtInfoMsg)

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Favourites are recognised by their first entry: a favourites command that plays or browses.
bool favoritesList(const ChoralinkItemList& items) {
    if (items.isEmpty()) {
        return false;
    }
    const QString& action = items.first()->action;
    return action.startsWith(Protocol::Marker::favorites) &&
           (action.contains(Protocol::Marker::streamEntry) ||
            action.contains(Protocol::Marker::browse));
}
} // namespace

ChoralinkBrowserState::ChoralinkBrowserState(QObject* parent)
    : ChoralinkBrowserState(ViewTimings{}, parent) {}

ChoralinkBrowserState::ChoralinkBrowserState(const ViewTimings& timings, QObject* parent)
    : QObject(parent), _timings(timings) {
    _scrollTimer.setSingleShot(true);
    _scrollTimer.setInterval(_timings.browserScrollDelay);
    connect(&_scrollTimer, &QTimer::timeout, this, &ChoralinkBrowserState::_scrollTimerFired);
    _edgeScrollTimer.setInterval(_timings.edgeScrollPeriod);
    connect(&_edgeScrollTimer, &QTimer::timeout, this, &ChoralinkBrowserState::_edgeScrollStep);
}

bool ChoralinkBrowserState::isGridView() const {
    const ChoralinkItemList& items = _model.items();
    return !items.isEmpty() && items.first()->state == Protocol::coverGridState;
}

void ChoralinkBrowserState::setScreenSize(const QSizeF& size) {
    if (_screenSize == size) {
        return;
    }
    _screenSize = size;
    _visibleHeight = std::max(100.0, size.height() - screenInset);
    emit changed();
}

int ChoralinkBrowserState::gridColumns() const {
    const double width = _screenSize.width();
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
    return std::max(1, int(std::floor(_screenSize.width() / 400)));
}

double ChoralinkBrowserState::coverWidth() const {
    return _screenSize.width() / (gridColumns() + 1.5);
}

double ChoralinkBrowserState::dragCardWidth() const {
    return std::min(400.0, _screenSize.width() - 32);
}

void ChoralinkBrowserState::setScrollController(ScrollPosition* controller) {
    if (_scrollController == controller) {
        return;
    }
    _scrollController = controller;
    emit changed();
}

void ChoralinkBrowserState::setOwnListAttached(bool attached) {
    if (_ownListAttached == attached) {
        return;
    }
    _ownListAttached = attached;
    emit changed();
}

void ChoralinkBrowserState::setBrowseListAttached(bool attached) {
    if (_browseListAttached == attached) {
        return;
    }
    _browseListAttached = attached;
    emit changed();
}

void ChoralinkBrowserState::setTranslate(ChoralinkBrowserItemModel::Translate translate) {
    _model.setTranslate(std::move(translate));
}

void ChoralinkBrowserState::updateItems(const ChoralinkItemList& items, bool inFolder) {
    _inFolder = inFolder;
    if (!_updateNow && !_model.items().isEmpty()) {
        // A navigation is under way: the page changes when the fade-out has ended.
        _pendingItems = items;
        emit changed();
        return;
    }
    _pendingItems.clear();
    _showItems(items);
    _fadedOut = false;
    if (_scrollPending) {
        _scrollPending = false;
        _scroll();
    }
    emit changed();
}

void ChoralinkBrowserState::updateFadeOut() {
    if (_fadedOut) {
        return;
    }
    _updateNow = false;
    _pendingItems.clear();
    _fadedOut = true;
    emit changed();
}

void ChoralinkBrowserState::cancelFadeOut() {
    if (!_fadedOut || !_pendingItems.isEmpty()) {
        return;
    }
    _fadedOut = false;
    _updateNow = true;
    emit changed();
}

void ChoralinkBrowserState::scrollTo(int index, bool favorites) {
    _scrollPending = true;
    if (favorites) {
        _favoritesScrollIndex = index;
        qCInfo(lcBrowser).noquote()
            << QStringLiteral("BrowserWidget: _scrollToFavorites: %1").arg(index);
    } else {
        _browseScrollIndex = index;
        qCInfo(lcBrowser).noquote()
            << QStringLiteral("BrowserWidget: _scrollToBrowser: %1").arg(index);
    }
}

void ChoralinkBrowserState::fadeAnimationEnded() {
    if (_fadedOut && !_pendingItems.isEmpty()) {
        _showItems(_pendingItems);
        _pendingItems.clear();
        _fadedOut = false;
        qCInfo(lcBrowser).noquote() << QStringLiteral("set isFavorite=") + boolText(_isFavorite);
        if (_scrollPending) {
            _scrollPending = false;
            _scroll();
        }
    }
    _updateNow = true;
    emit changed();
}

void ChoralinkBrowserState::tapEntry(int row) {
    const ChoralinkItemPtr item = _itemAt(row);
    if (item && (isGridView() || ChoralinkBrowserItemModel::tapEnabled(*item))) {
        _onActionTap(item->action);
    }
}

void ChoralinkBrowserState::longPressCover(int row) {
    if (const ChoralinkItemPtr item = _itemAt(row)) {
        emit popUpTapped(item->popupAction);
    }
}

void ChoralinkBrowserState::tapMore(int row) {
    const ChoralinkItemPtr item = _itemAt(row);
    if (!item || !ChoralinkBrowserItemModel::moreActive(*item)) {
        return;
    }
    // A popup leaves the page as it is, so a list held back for a navigation is dropped.
    _updateNow = true;
    _pendingItems.clear();
    emit changed();
    emit popUpTapped(item->popupAction);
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

void ChoralinkBrowserState::folderLabelDropped(int dragged, int target) {
    if (!_folderLabelTakes(dragged, target)) {
        return;
    }
    const ChoralinkItemPtr targetItem = _itemAt(target);
    const QString draggedNumber = QString::number(dragged + 1);
    QString command;
    if (targetItem->type == Protocol::Favorites::folderType) {
        command = QString(targetItem->dragAction)
                      .replace(Protocol::Favorites::dragWord, Protocol::Favorites::folderWord) +
                  Protocol::Favorites::move + draggedNumber;
    } else {
        command = targetItem->dragAction.section(u':', 0, 0) + Protocol::Favorites::createFolder +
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

void ChoralinkBrowserState::cardDropped(int dragged, int target) {
    const ChoralinkItemPtr draggedItem = _itemAt(dragged);
    if (!draggedItem || !_itemAt(target)) {
        return;
    }
    const QString position = QString::number(target + 1);
    qCInfo(lcBrowser).noquote() << QStringLiteral("onAccept ") + draggedItem->dragAction +
                                       QStringLiteral(" index=") + position;
    _onActionTap(draggedItem->dragAction + position);
    _setChecked(target, 1);
}

void ChoralinkBrowserState::setDraggedRow(int row) {
    if (row == _draggedRow) {
        return;
    }
    _draggedRow = row;
    emit changed();
}

void ChoralinkBrowserState::deleteTargetDropped() {
    const ChoralinkItemPtr dragged = _itemAt(_draggedRow);
    if (!dragged) {
        return;
    }
    const QString command = dragged->dragAction + Protocol::Favorites::deleteWord;
    qCInfo(lcBrowser).noquote() << command;
    _onActionTap(command);
}

QString ChoralinkBrowserState::draggedCaption() const {
    const ChoralinkItemPtr dragged = _itemAt(_draggedRow);
    return dragged ? dragged->caption : QString();
}

QString ChoralinkBrowserState::draggedAction() const {
    const ChoralinkItemPtr dragged = _itemAt(_draggedRow);
    return dragged ? dragged->action : QString();
}

void ChoralinkBrowserState::deleteTargetLeft() {
    qCInfo(lcBrowser).noquote() << QStringLiteral("onLeaveDragTarget");
}

void ChoralinkBrowserState::edgeScrollStart(bool bottom) {
    qCInfo(lcBrowser).noquote() << QStringLiteral("MainWidget: _onScroll");
    if (_edgeScrollTimer.isActive()) {
        _edgeScrollTimer.stop();
        return;
    }
    _edgeScrollDown = bottom;
    _edgeScrollStep();
    _edgeScrollTimer.start();
}

void ChoralinkBrowserState::edgeScrollEnd() {
    if (!_edgeScrollTimer.isActive()) {
        return;
    }
    _edgeScrollTimer.stop();
    qCInfo(lcBrowser).noquote() << QStringLiteral("MainWidget: _onScrollEnd");
}

bool ChoralinkBrowserState::_folderLabelTakes(int dragged, int target) const {
    // Folders do not nest, and inside a folder there is nothing to group.
    const ChoralinkItemPtr draggedItem = _itemAt(dragged);
    const ChoralinkItemPtr targetItem = _itemAt(target);
    return draggedItem && targetItem && draggedItem != targetItem && !_inFolder &&
           draggedItem->type != Protocol::Favorites::folderType;
}

void ChoralinkBrowserState::_onActionTap(const QString& action) {
    using namespace Protocol::Marker;
    if (!action.contains(stream) && !action.contains(menuDrag) && !action.contains(menuFolder)) {
        // A new page is expected; it is held back until the fade-out has ended.
        _updateNow = false;
        _pendingItems.clear();
        emit changed();
    }
    emit actionTapped(action);
}

void ChoralinkBrowserState::_showItems(const ChoralinkItemList& items) {
    _isFavorite = favoritesList(items);
    _model.setFavorite(_isFavorite);
    _model.setItems(items);
}

void ChoralinkBrowserState::_scroll() {
    if (!_scrollTimer.isActive()) {
        _scrollTimer.start();
    }
}

void ChoralinkBrowserState::_scrollTimerFired() {
    const bool favorites = _isFavorite;
    ScrollPosition* const position = favorites ? &_ownScrollController : _scrollController.data();
    if (!position || !(favorites ? _ownListAttached : _browseListAttached)) {
        return;
    }
    const int index = favorites ? _favoritesScrollIndex : _browseScrollIndex;
    const double offset = position->offset();
    const auto current = qint64(std::round(offset / entryStep));
    const auto visible = qint64(std::floor((offset + _visibleHeight) / entryStep));
    qCInfo(lcBrowser).noquote() << QStringLiteral(
                                       "BrowserWidget: scroll: %1, current=%2, visible=%3")
                                       .arg(index)
                                       .arg(current)
                                       .arg(visible);
    if (index < current || index > visible) {
        qCInfo(lcBrowser).noquote() << QStringLiteral("BrowserWidget: scroll: %1, favorite=%2")
                                           .arg(index)
                                           .arg(boolText(_isFavorite));
        emit scrollRequested(favorites, index * entryStep, int(_timings.browserScrollMove.count()));
    } else {
        qCInfo(lcBrowser).noquote()
            << QStringLiteral("BrowserWidget: scroll: %1 is visible - abort scrolling").arg(index);
    }
}

void ChoralinkBrowserState::_edgeScrollStep() {
    const double offset = _ownScrollController.offset();
    // Never above the top; the view keeps the animation inside the list's end.
    const double target =
        std::max(0.0, _edgeScrollDown ? offset + edgeScrollStep : offset - edgeScrollStep);
    qCInfo(lcBrowser).noquote() << QStringLiteral("controller jump: ") + QString::number(target);
    emit scrollRequested(true, target, int(_timings.edgeScrollMove.count()));
}

void ChoralinkBrowserState::_setChecked(int row, int checked) {
    if (_model.setChecked(row, checked)) {
        emit itemChanged(row);
    }
}
