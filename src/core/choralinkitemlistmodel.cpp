#include "choralinkitemlistmodel.h"

#include <algorithm>
#include <utility>

ChoralinkItemPtr ChoralinkItemListModel::itemAt(int row) const {
    if (row < 0 || row >= m_items.size()) {
        return nullptr;
    }
    return row < m_changingRows.size() ? m_changingRows.at(row) : m_items.at(row);
}

namespace {
// The same rows: every position holds the same entry as before, or an entry that arrived where
// the list held the shared empty entry of its prepare (which has no position of its own). A
// long list filled a page at a time stays the same list, and its view where it was.
bool sameRows(const ChoralinkItemList& before, const ChoralinkItemList& after) {
    if (before.size() != after.size()) {
        return false;
    }
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != after[i] && !before[i]->textField(ItemField::ItemId).isEmpty()) {
            return false;
        }
    }
    return true;
}
} // namespace

void ChoralinkItemListModel::setItems(const ChoralinkItemList& items) {
    if (sameRows(m_items, items)) {
        m_items = items;
        refresh();
        return;
    }
    // Another list. Its rows are not reset but changed where both lists have one, and added or
    // taken away at the end: a reset made the views build every delegate again, and a long
    // list's took longer than a frame. The rows at the end change first, and the rows the two
    // lists share go on showing the old entries until their own change is reported: the old
    // list answers for them meanwhile, so that no copy of either list is made (a long list's
    // copy was a tenth of a megabyte of fresh memory and twenty thousand reference counts).
    const qsizetype before = m_items.size();
    const qsizetype after = items.size();
    if (after < before) {
        beginRemoveRows({}, int(after), int(before) - 1);
        m_changingRows = std::exchange(m_items, items);
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, int(before), int(after) - 1);
        m_changingRows = std::exchange(m_items, items);
        endInsertRows();
    } else {
        m_items = items;
    }
    m_changingRows = {};
    const qsizetype shared = std::min(before, after);
    if (shared > 0) {
        emit dataChanged(index(0), index(int(shared) - 1));
    }
    if (before != after) {
        emit countChanged();
    }
    emit listReplaced();
    emit entriesChanged();
}

void ChoralinkItemListModel::refresh() {
    // An empty list has no valid index to report, but readers of the whole list still get
    // entriesChanged.
    if (!m_items.isEmpty()) {
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
    }
    emit entriesChanged();
}

int ChoralinkItemListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ChoralinkItemListModel::data(const QModelIndex& index, int role) const {
    const ChoralinkItemPtr item = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!item) {
        return {};
    }
    const ChoralinkItem& i = *item;
    switch (role) {
    case ItemTypeRole:
        return i.itemType;
    case UrlRole:
        return i.url();
    case ItemIdRole:
        return i.itemId();
    case TextRole:
        return i.text();
    case ActionRole:
        return i.action();
    case ImageRole:
        return i.image();
    case StateRole:
        return i.state();
    case InfoRole:
        return i.info();
    case IconRole:
        return i.icon();
    case IconActionRole:
        return i.iconAction();
    case PopupActionRole:
        return i.popupAction();
    case DragActionRole:
        return i.dragAction();
    case WindowRole:
    case OpcodeRole:
    case ItemCountRole:
    case LocaleRole:
    case ScrollIdRole:
    case PopupRole:
        // Never filled by any server line.
        return QString();
    case Qt::DisplayRole:
    case CaptionRole:
        return i.caption();
    case TypeRole:
        return i.type();
    case TypeImageRole:
        return i.typeImage();
    case MinRole:
        return i.min;
    case MaxRole:
        return i.max;
    case PosRole:
        return i.pos;
    case CheckedRole:
        return i.checked;
    case ModeRole:
        return i.mode();
    case DaysRole:
        return i.days();
    case TimeRole:
        return i.time();
    case VolumeRole:
        return i.volume;
    case ChoiceRole:
        return i.choice();
    case SelectedRole:
        return i.selected;
    default:
        return {};
    }
}

bool ChoralinkItemListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const ChoralinkItemPtr item = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!item) {
        return false;
    }
    switch (role) {
    case CheckedRole: {
        bool ok = false;
        const int checked = value.toInt(&ok);
        if (!ok) {
            return false;
        }
        if (item->checked != checked) {
            item->checked = checked;
            emit dataChanged(index, index, {CheckedRole});
            emit entriesChanged();
        }
        return true;
    }
    case TextRole: {
        const QString text = value.toString();
        if (item->text() != text) {
            item->setText(text);
            emit dataChanged(index, index, {TextRole});
            emit entriesChanged();
        }
        return true;
    }
    case CaptionRole: {
        if (!item->isKind(ChoralinkItemType::Edit)) {
            return false;
        }
        const QString caption = value.toString();
        if (item->caption() != caption) {
            item->setCaption(caption);
            emit dataChanged(index, index, {CaptionRole, Qt::DisplayRole});
            emit entriesChanged();
        }
        return true;
    }
    default:
        return false;
    }
}

Qt::ItemFlags ChoralinkItemListModel::flags(const QModelIndex& index) const {
    // Every valid row is marked editable whatever its kind; which writes are accepted is decided
    // in setData.
    return QAbstractListModel::flags(index) |
           (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool ChoralinkItemListModel::setChecked(int row, int checked) {
    // A row outside the list gives an invalid index, so setData returns false; the two setters
    // below behave alike.
    return setData(index(row), checked, CheckedRole);
}

bool ChoralinkItemListModel::setText(int row, const QString& text) {
    return setData(index(row), text, TextRole);
}

bool ChoralinkItemListModel::setCaption(int row, const QString& caption) {
    return setData(index(row), caption, CaptionRole);
}

QHash<int, QByteArray> ChoralinkItemListModel::roleNames() const {
    // Built once, at the first call. These names replace the base class's defaults, so delegates
    // reach the text of Qt::DisplayRole as "caption".
    static const QHash<int, QByteArray> names = {
        {ItemTypeRole, "itemType"},
        {WindowRole, "window"},
        {OpcodeRole, "opcode"},
        {ItemCountRole, "itemCount"},
        {UrlRole, "url"},
        {LocaleRole, "locale"},
        {ItemIdRole, "itemId"},
        {TextRole, "text"},
        {ActionRole, "action"},
        {ImageRole, "image"},
        {StateRole, "state"},
        {InfoRole, "info"},
        {IconRole, "icon"},
        {IconActionRole, "iconAction"},
        {PopupActionRole, "popupAction"},
        {DragActionRole, "dragAction"},
        {ScrollIdRole, "scrollId"},
        {PopupRole, "popup"},
        {CaptionRole, "caption"},
        {TypeRole, "type"},
        {TypeImageRole, "typeImage"},
        {MinRole, "min"},
        {MaxRole, "max"},
        {PosRole, "pos"},
        {CheckedRole, "checked"},
        {ModeRole, "mode"},
        {DaysRole, "days"},
        {TimeRole, "time"},
        {VolumeRole, "volume"},
        {ChoiceRole, "choice"},
        {SelectedRole, "selected"},
    };
    return names;
}
