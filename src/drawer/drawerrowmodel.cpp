/*
 * Replaces the drawer's rows with one removal, one insertion and reports of changed data, and
 * answers the view's questions by role. setRows matches the old and new rows by key from both
 * ends, swaps the differing middle and then has reportChanged compare the two kept ends. All
 * reading goes through rowAt, which turns a row out of range into null, so a stale index gets an
 * empty value instead of a crash.
 */
#include "drawerrowmodel.h"

const DrawerRow* DrawerRowModel::rowAt(int row) const {
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int DrawerRowModel::rowNamed(const QString& name) const {
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).objectName == name) {
            return int(i);
        }
    }
    return -1;
}

void DrawerRowModel::setRows(QList<DrawerRow> rows) {
    // The old rows are kept because reportChanged still needs them after m_rows has been
    // overwritten.
    const QList<DrawerRow> before = m_rows;
    const qsizetype oldSize = before.size();
    const qsizetype newSize = rows.size();
    qsizetype prefix = 0;
    while (prefix < oldSize && prefix < newSize && before.at(prefix).key == rows.at(prefix).key) {
        ++prefix;
    }
    // The suffix may only use what the prefix left over, or a row would be counted twice. With old
    // keys A A and new key A, the prefix takes 1, nothing is left for the suffix, and one row is
    // removed.
    qsizetype suffix = 0;
    while (suffix < oldSize - prefix && suffix < newSize - prefix &&
           before.at(oldSize - 1 - suffix).key == rows.at(newSize - 1 - suffix).key) {
        ++suffix;
    }
    // The rows between the kept ends are what changed place: removed, then inserted.
    const qsizetype removed = oldSize - prefix - suffix;
    // From A B C D to A X C D the prefix is 1 and the suffix 2, so one row is removed and one
    // inserted at 1. A key that merely moved within the middle is removed and inserted too.
    const qsizetype inserted = newSize - prefix - suffix;
    if (removed > 0) {
        // The last row is inclusive, hence the -1. Qt requires the list to change only between the
        // begin and end calls.
        beginRemoveRows({}, int(prefix), int(prefix + removed - 1));
        m_rows.remove(prefix, removed);
        endRemoveRows();
    }
    if (inserted > 0) {
        beginInsertRows({}, int(prefix), int(prefix + inserted - 1));
        m_rows.insert(prefix, inserted, DrawerRow());
        // The new rows must be filled in before endInsertRows, because a view may read them as
        // soon as it is told.
        for (qsizetype i = 0; i < inserted; ++i) {
            m_rows[prefix + i] = rows.at(prefix + i);
        }
        endInsertRows();
    }
    // The count is already right here; this only gives the kept rows their new contents, so no
    // insert or remove signal is due.
    m_rows = std::move(rows);
    reportChanged(before, 0, 0, prefix);
    // The kept end may have shifted: with 4 old rows, 6 new ones and a suffix of 2, old rows 2 and
    // 3 are compared with new rows 4 and 5.
    reportChanged(before, oldSize - suffix, newSize - suffix, suffix);
    if (removed != inserted) {
        emit countChanged();
    }
}

void DrawerRowModel::reportChanged(const QList<DrawerRow>& before, qsizetype beforeFrom,
                                   qsizetype from, qsizetype n) {
    qsizetype first = -1;
    // Neighbouring changed rows are joined into one signal. The loop runs one step past the end,
    // where changed is false, to close a run that reaches the last row: with n = 3 and rows 1 and
    // 2 changed, the signal goes out at i = 3.
    for (qsizetype i = 0; i <= n; ++i) {
        const bool changed = i < n && !before.at(beforeFrom + i).looksLike(m_rows.at(from + i));
        if (changed && first < 0) {
            first = i;
        } else if (!changed && first >= 0) {
            emit dataChanged(index(int(from + first)), index(int(from + i - 1)));
            first = -1;
        }
    }
}

// The mark lives in the row's item and not in the row, so writing it raises no signal by itself;
// whoever writes it has to call this.
void DrawerRowModel::checkedChanged(int row) {
    if (rowAt(row)) {
        emit dataChanged(index(row), index(row), {CheckedRole});
    }
}

int DrawerRowModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DrawerRowModel::data(const QModelIndex& index, int role) const {
    const DrawerRow* r = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!r) {
        return {};
    }
    switch (role) {
    case KindRole:
        return int(r->kind);
    case SectionRole:
        return r->section;
    case Qt::DisplayRole:
    case CaptionRole:
        return r->caption;
    case SubtitleRole:
        return r->subtitle;
    case HasSubtitleRole:
        return r->hasSubtitle;
    case GlyphRole:
        return r->glyph;
    case GlyphSizeRole:
        return r->glyphSize;
    case AlarmRole:
        return r->alarm;
    case UpdateShownRole:
        return r->updateShown;
    case UpdateEnabledRole:
        return r->updateEnabled;
    case UpdateGlyphRole:
        return r->updateGlyph;
    case DirectRoomRole:
        return r->directRoom;
    case SpinnerRole:
        return r->spinner;
    case MoreRole:
        return r->more;
    case ExpandableRole:
        return r->expandable;
    case ArrowUpRole:
        return r->arrowUp;
    case TapEnabledRole:
        return r->tap != DrawerRow::Tap::Nothing;
    case LeftInsetRole:
        return r->leftInset;
    case BlockFirstRole:
        return r->blockFirst;
    case BlockLastRole:
        return r->blockLast;
    case LighterRole:
        return r->lighter;
    case DraggableRole:
        return r->draggable;
    case DropTargetRole:
        return r->dropTarget;
    case CheckedRole:
        // Read from the item at the time of asking; a row without an item counts as unmarked.
        return r->item ? r->item->checked : 0;
    case RowNameRole:
        return r->objectName;
    case AccessibleNameRole:
        return r->accessibleName;
    case MoreNameRole:
        return r->moreName;
    case UpdateNameRole:
        return r->updateName;
    case DirectNameRole:
        return r->directName;
    case SpinnerNameRole:
        return r->spinnerName;
    case KeyControlsRole:
        return r->keyControls;
    default:
        return {};
    }
}

QHash<int, QByteArray> DrawerRowModel::roleNames() const {
    // A new role needs its enum value, its case in data and its name here, or QML cannot reach it.
    static const QHash<int, QByteArray> names = {
        {KindRole, "kind"},
        {SectionRole, "section"},
        {CaptionRole, "caption"},
        {SubtitleRole, "subtitle"},
        {HasSubtitleRole, "hasSubtitle"},
        {GlyphRole, "glyph"},
        {GlyphSizeRole, "glyphSize"},
        {AlarmRole, "alarm"},
        {UpdateShownRole, "updateShown"},
        {UpdateEnabledRole, "updateEnabled"},
        {UpdateGlyphRole, "updateGlyph"},
        {DirectRoomRole, "directRoom"},
        {SpinnerRole, "spinner"},
        {MoreRole, "more"},
        {ExpandableRole, "expandable"},
        {ArrowUpRole, "arrowUp"},
        {TapEnabledRole, "tapEnabled"},
        {LeftInsetRole, "leftInset"},
        {BlockFirstRole, "blockFirst"},
        {BlockLastRole, "blockLast"},
        {LighterRole, "lighter"},
        {DraggableRole, "draggable"},
        {DropTargetRole, "dropTarget"},
        {CheckedRole, "checked"},
        {RowNameRole, "rowName"},
        {AccessibleNameRole, "accessibleName"},
        {MoreNameRole, "moreName"},
        {UpdateNameRole, "updateName"},
        {DirectNameRole, "directName"},
        {SpinnerNameRole, "spinnerName"},
        {KeyControlsRole, "keyControls"},
    };
    return names;
}
