#pragma once

#include <core/choralinkitemlistmodel.h>

#include <QStringView>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The browser's entries for the views: every field of the entries plus what a card shows and
// allows, so that a delegate only binds to roles. The decisions are also available as plain
// functions for the browser state.
class ChoralinkBrowserItemModel : public ChoralinkItemListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The browser state owns its entries.")

public:
    using Translate = std::function<QString(QStringView key)>;

    enum BrowserRole {
        NumberTextRole = SelectedRole + 100, // "01", "02", ...: the position, two digits at least
        CardOpacityRole,                     // 1 for the playing entry, 0.6 otherwise
        TapEnabledRole,                      // a card reacts to a tap
        MoreActiveRole,                      // the "more" button opens a popup
        TypeLabelRole,                       // the type label, localized when a text exists
        FolderTargetRole,                    // the type picture takes folder drops (favourites)
    };
    Q_ENUM(BrowserRole)

    using ChoralinkItemListModel::ChoralinkItemListModel;

    // Whether the shown entries are favourites; only their type pictures take folder drops.
    void setFavorite(bool favorite);
    // The lookup of localized texts; an empty result keeps the text as it is.
    void setTranslate(Translate translate);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString numberText(int row);
    static double cardOpacity(const ChoralinkItem& item);
    static bool tapEnabled(const ChoralinkItem& item);
    static bool moreActive(const ChoralinkItem& item);
    QString typeLabel(const ChoralinkItem& item) const;
    bool folderTarget(const ChoralinkItem& item) const;

private:
    bool m_favorite = true;
    Translate m_translate;
};
