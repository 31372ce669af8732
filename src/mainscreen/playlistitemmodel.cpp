/*
 * Adds two drawing roles, opacity and bottom margin, to the item list model and leaves every other
 * role to the base class. The margin depends on the size of the whole queue window, so
 * setPlaylist() has to supply that size along with the entries.
 */
#include "playlistitemmodel.h"

namespace {
// The server marks the playing entry's icon as a white one.
const QLatin1StringView kPlayingIconWord{"white"};
} // namespace

void PlaylistItemModel::setPlaylist(const ChoralinkItemList& entries, int windowSize) {
    const bool marginMoved = windowSize != m_windowSize;
    // Stored before setItems(), so that rows read back during that call already get the new
    // margin.
    m_windowSize = windowSize;
    setItems(entries);
    if (marginMoved && count() > 0) {
        // The wide margin can move between rows whose items stay the same: a window growing from 5
        // to 6 takes it from row 4.
        emit dataChanged(index(0), index(count() - 1), {BottomMarginRole});
    }
}

double PlaylistItemModel::cardOpacity(const ChoralinkItem& item) {
    return item.icon().contains(kPlayingIconWord) ? 1.0 : 0.8;
}

QVariant PlaylistItemModel::data(const QModelIndex& index, int role) const {
    const ChoralinkItemPtr item = itemAt(index.row());
    if (!item) {
        return {};
    }
    switch (role) {
    case CardOpacityRole:
        return cardOpacity(*item);
    case BottomMarginRole:
        return index.row() == m_windowSize - 1 ? 8 : 2;
    default:
        return ChoralinkItemListModel::data(index, role);
    }
}

QHash<int, QByteArray> PlaylistItemModel::roleNames() const {
    QHash<int, QByteArray> names = ChoralinkItemListModel::roleNames();
    names.insert(CardOpacityRole, "cardOpacity");
    names.insert(BottomMarginRole, "bottomMargin");
    return names;
}
