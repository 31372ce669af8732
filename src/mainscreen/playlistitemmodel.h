#pragma once

#include <core/choralinkitemlistmodel.h>

#include <QtQml/qqmlregistration.h>

// The playlist's cards for the view: every field of the entries plus how a card is drawn, so
// that the delegate only binds to roles.
class PlaylistItemModel : public ChoralinkItemListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The playlist header owns the playlist's entries.")

public:
    enum PlaylistRole {
        CardOpacityRole = SelectedRole + 100, // 1 for the playing entry, 0.8 otherwise
        BottomMarginRole,                     // 8 under the queue window's last position, else 2
    };
    Q_ENUM(PlaylistRole)

    using ChoralinkItemListModel::ChoralinkItemListModel;

    // Shows the queue's action entries; `windowSize` counts the whole queue window, its button
    // included, whose last position gets the wider margin.
    void setPlaylist(const ChoralinkItemList& entries, int windowSize);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static double cardOpacity(const ChoralinkItem& item);

private:
    int m_windowSize = 0;
};
