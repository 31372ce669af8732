/*
 * Turns the action items of a menu window into finished entries and serves them to the view. Data
 * takes one path: entriesOf filters a window and has decide work out each entry, setEntries
 * compares the result with the held list and announces the difference, and data hands out the
 * stored decisions by role. The deciding functions are static and touch no model state, so a new
 * Context takes effect only once entries are built again and set. The drag mark is the exception:
 * it lives in the shared item and is announced through checkedChanged.
 */
#include "popupmenuentrymodel.h"

#include "entryrules.h"
#include <core/protocol.h>
#include <ui/glyph.h>

namespace Marker = Protocol::Marker;

// The item must not be null, as it is dereferenced at once. The position is taken as given and
// becomes part of the object name.
PopupMenuEntry PopupMenuEntryModel::decide(const ChoralinkItemPtr& item, int position,
                                           const Context& c) {
    const ChoralinkItem& e = *item;
    PopupMenuEntry entry;
    entry.item = item;
    entry.position = position;
    entry.caption = EntryRules::shownCaption(e.caption());
    entry.active = e.state() == Marker::active;

    // Without a devices window the rooms carry their own update state.
    entry.updateShown = !c.hasDeviceWindow && e.action().contains(Marker::kindRoom) &&
                        EntryRules::hasUpdateState(e.info());
    if (entry.updateShown) {
        // Two states remain here, ready or running, because hasUpdateState has already ruled out
        // the others.
        const bool ready = EntryRules::isUpdateReady(e.info());
        entry.updateGlyph = Glyph::glyphText(ready ? Glyph::drawerUpdate : Glyph::updateRunning);
        // A ready room without a room id has nothing to reboot.
        entry.updateEnabled = ready && EntryRules::rebootRoomId(e.action()).has_value();
        // The key is itself readable English, so it doubles as the name when there is no
        // translator or the translator returns an empty text.
        const QStringView key = ready ? u"Reboot to apply update" : u"Update running";
        const QString name = c.translate ? c.translate(key) : QString();
        entry.updateName = name.isEmpty() ? key.toString() : name;
    }
    entry.directRoom = EntryRules::showsDirectRoom(c.directButton, e.action());

    entry.powerShown = !c.usersMenu;
    if (entry.powerShown) {
        // The first colour found in the icon decides: green gives a bright round symbol of 22,
        // blue a dim square of 22, gray a bright square of 23, and any other icon a dim round one
        // of 22.
        if (e.icon().contains(Marker::powerGreen)) {
            entry.powerSize = 22;
            entry.powerBright = true;
        } else if (e.icon().contains(Marker::powerBlue)) {
            entry.powerSquare = true;
            entry.powerSize = 22;
        } else if (e.icon().contains(Marker::powerGray)) {
            entry.powerSquare = true;
            entry.powerSize = 23;
            entry.powerBright = true;
        } else {
            entry.powerSize = 22;
        }
    }

    const QString name = EntryRules::entryName(e);
    // The name follows the position, not the item, so an entry that moves from place 2 to place 0
    // becomes "menuEntry0".
    entry.objectName = QStringLiteral("menuEntry%1").arg(position);
    entry.accessibleName = name;
    entry.powerName = name + QStringLiteral(", power");
    if (entry.directRoom) {
        // The button can be dereferenced here because directRoom is true only when showsDirectRoom
        // was given one.
        entry.directName = c.directButton->caption().isEmpty()
                               ? name + QStringLiteral(", direct room")
                               : EntryRules::shownCaption(c.directButton->caption());
    }
    // KeyControl::next steps through this list in order, so the order of the appends is the order
    // of the Right key. "entry" is always present, which keeps the list from being empty.
    entry.keyControls << QStringLiteral("entry");
    // A running update shows its glyph but does nothing on a tap, so the keyboard passes over it.
    if (entry.updateShown && entry.updateEnabled) {
        entry.keyControls << QStringLiteral("update");
    }
    if (entry.directRoom) {
        entry.keyControls << QStringLiteral("direct");
    }
    if (entry.powerShown) {
        entry.keyControls << QStringLiteral("power");
    }
    return entry;
}

QList<PopupMenuEntry> PopupMenuEntryModel::entriesOf(const ChoralinkItemList& window,
                                                     const Context& c) {
    QList<PopupMenuEntry> entries;
    for (const ChoralinkItemPtr& item : window) {
        // Buttons (the direct-room button) and other kinds are not listed; they stay reachable
        // in the window.
        if (item->isKind(ChoralinkItemType::Action)) {
            // The position is the number of entries kept so far, so skipped items leave no gap:
            // action, button, action gives positions 0 and 1, matching the model's rows.
            entries << decide(item, int(entries.size()), c);
        }
    }
    return entries;
}

void PopupMenuEntryModel::setEntries(QList<PopupMenuEntry> entries) {
    bool sameItems = entries.size() == m_entries.size();
    for (qsizetype i = 0; sameItems && i < entries.size(); ++i) {
        // Identity of the item objects is compared, not their content. An equal entry in a new
        // object, or the same objects in another order, leads to the reset below.
        sameItems = entries.at(i).item == m_entries.at(i).item;
    }
    if (sameItems) {
        // The new list must be in place before any signal goes out, since views read back through
        // data while handling dataChanged; the old one is kept for the comparison.
        const QList<PopupMenuEntry> before = std::exchange(m_entries, std::move(entries));
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            // A changed drag mark is not found here: both entries point to the same item, and the
            // mark is not copied into the entry.
            if (!(before.at(i) == m_entries.at(i))) {
                emit dataChanged(index(int(i)), index(int(i)));
            }
        }
        return;
    }
    // Must be worked out before the move below, which gives the new list away.
    const bool countChange = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
    if (countChange) {
        // Sent after the reset has ended, so a listener that reads count gets the new number.
        emit countChanged();
    }
}

// The pointer leads into the held list, so it must not be kept across a call of setEntries.
const PopupMenuEntry* PopupMenuEntryModel::entryAt(int position) const {
    return position >= 0 && position < m_entries.size() ? &m_entries.at(position) : nullptr;
}

void PopupMenuEntryModel::checkedChanged(int position) {
    // A position outside the list is ignored, so a drag may report an entry that has since gone.
    if (entryAt(position)) {
        emit dataChanged(index(position), index(position), {CheckedRole});
    }
}

int PopupMenuEntryModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PopupMenuEntryModel::data(const QModelIndex& index, int role) const {
    const PopupMenuEntry* e = index.isValid() ? entryAt(index.row()) : nullptr;
    if (!e) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case CaptionRole:
        return e->caption;
    case ActiveRole:
        return e->active;
    case UpdateShownRole:
        return e->updateShown;
    case UpdateEnabledRole:
        return e->updateEnabled;
    case UpdateGlyphRole:
        return e->updateGlyph;
    case DirectRoomRole:
        return e->directRoom;
    case PowerShownRole:
        return e->powerShown;
    case PowerSquareRole:
        return e->powerSquare;
    case PowerSizeRole:
        return e->powerSize;
    case PowerBrightRole:
        return e->powerBright;
    case CheckedRole:
        // Read live from the item, so whoever writes the mark must call checkedChanged for the
        // view to notice.
        return e->item->checked;
    case EntryNameRole:
        return e->objectName;
    case AccessibleNameRole:
        return e->accessibleName;
    case PowerNameRole:
        return e->powerName;
    case UpdateNameRole:
        return e->updateName;
    case DirectNameRole:
        return e->directName;
    case KeyControlsRole:
        return e->keyControls;
    default:
        return {};
    }
}

QHash<int, QByteArray> PopupMenuEntryModel::roleNames() const {
    // Delegates bind to these names, so renaming one here breaks the views that use it.
    static const QHash<int, QByteArray> names = {
        {CaptionRole, "caption"},
        {ActiveRole, "active"},
        {UpdateShownRole, "updateShown"},
        {UpdateEnabledRole, "updateEnabled"},
        {UpdateGlyphRole, "updateGlyph"},
        {DirectRoomRole, "directRoom"},
        {PowerShownRole, "powerShown"},
        {PowerSquareRole, "powerSquare"},
        {PowerSizeRole, "powerSize"},
        {PowerBrightRole, "powerBright"},
        {CheckedRole, "checked"},
        {EntryNameRole, "entryName"},
        {AccessibleNameRole, "accessibleName"},
        {PowerNameRole, "powerName"},
        {UpdateNameRole, "updateName"},
        {DirectNameRole, "directName"},
        {KeyControlsRole, "keyControls"},
    };
    return names;
}
