/*
 * Adds display values for browser cards on top of the roles the base item model serves. data()
 * fetches the row's item and passes it, or the row number, to one small helper per extra role;
 * other roles go to the base class. The helpers compute their value at each read and keep nothing,
 * so both setters call refresh() after storing what the folder target and type label depend on.
 */
#include "choralinkbrowseritemmodel.h"

#include <core/protocol.h>

#include <algorithm>
#include <utility>

void ChoralinkBrowserItemModel::setFavorite(bool favorite) {
    if (m_favorite == favorite) {
        return;
    }
    m_favorite = favorite;
    refresh();
}

void ChoralinkBrowserItemModel::setTranslate(Translate translate) {
    m_translate = std::move(translate);
    refresh();
}

QVariant ChoralinkBrowserItemModel::data(const QModelIndex& index, int role) const {
    // The helpers take the item by reference, so an invalid index or a null item must end here,
    // with an empty QVariant.
    const ChoralinkItemPtr item = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!item) {
        return {};
    }
    switch (role) {
    case NumberTextRole:
        return numberText(index.row());
    case CardOpacityRole:
        return cardOpacity(*item);
    case TapEnabledRole:
        return tapEnabled(*item);
    case MoreActiveRole:
        return moreActive(*item);
    case TypeLabelRole:
        return typeLabel(*item);
    case FolderTargetRole:
        return folderTarget(*item);
    default:
        return ChoralinkItemListModel::data(index, role);
    }
}

QHash<int, QByteArray> ChoralinkBrowserItemModel::roleNames() const {
    QHash<int, QByteArray> names = ChoralinkItemListModel::roleNames();
    names.insert(NumberTextRole, "numberText");
    names.insert(CardOpacityRole, "cardOpacity");
    names.insert(TapEnabledRole, "tapEnabled");
    names.insert(MoreActiveRole, "moreActive");
    names.insert(TypeLabelRole, "typeLabel");
    names.insert(FolderTargetRole, "folderTarget");
    return names;
}

QString ChoralinkBrowserItemModel::numberText(int row) {
    // Two digits are a minimum, not a limit: row 0 gives "01" and row 99 gives "100".
    return QStringLiteral("%1").arg(row + 1, 2, 10, QLatin1Char('0'));
}

double ChoralinkBrowserItemModel::cardOpacity(const ChoralinkItem& item) {
    return item.textContains(ItemField::Icon, Protocol::Marker::playingIcon) ? 1.0 : 0.6;
}

bool ChoralinkBrowserItemModel::tapEnabled(const ChoralinkItem& item) {
    // An action of fewer than three parts names no page or stream to go to. Counted in the
    // stored bytes: a card's roles are read for every card a scroll brings in.
    const std::string_view action = item.textField(ItemField::Action).view();
    // Two colons make three parts: "a:b:c" passes, "a:b" and an empty action do not.
    return std::count(action.begin(), action.end(), ':') >= 2;
}

bool ChoralinkBrowserItemModel::moreActive(const ChoralinkItem& item) {
    return item.textContains(ItemField::PopupAction, Protocol::Marker::popup);
}

QString ChoralinkBrowserItemModel::typeLabel(const ChoralinkItem& item) const {
    QString label = item.type();
    if (label.contains(u':')) {
        // Keeps only the second part: "x:album:y" becomes "album", then "ALBUM" below.
        label = label.section(u':', 1, 1);
    }
    label = label.toUpper();
    if (m_translate) {
        // The lookup key is the upper-case label, which is also the fallback when the translation
        // is empty.
        QString localized = m_translate(label);
        if (!localized.isEmpty()) {
            return localized;
        }
    }
    return label;
}

bool ChoralinkBrowserItemModel::folderTarget(const ChoralinkItem& item) const {
    return m_favorite && !item.textField(ItemField::TypeImage).isEmpty();
}
