/*
 * Shows one window of the model at a time as a popup list, works out where its panel stands and
 * how high it is, and turns taps, keys and drags into signals. show() chooses the window, and
 * refresh() builds the entries from it, again whenever that window or the devices window is
 * published. Sizes and anchors come in through setters, and the position and height are computed
 * from them on request. A drag holds the carried entry and its position; refresh() follows the
 * entry through a replaced list and ends the drag when it is gone.
 */
#include "choralinkpopupmenustate.h"

#include "drawerlogging.h"
#include "entryrules.h"
#include "keycontrol.h"
#include <core/choralinkappmodel.h>
#include <core/protocol.h>
#include <ui/glyph.h>

#include <algorithm>

namespace {
namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;
} // namespace

// The entries are not built here: they stay empty until show(), retranslate() or a publication
// calls refresh(). The model is kept by reference and has to outlive this object.
ChoralinkPopupMenuState::ChoralinkPopupMenuState(ChoralinkAppModel& model, Translate translate,
                                                 DrawerTimings timings, QObject* parent)
    : QObject(parent), m_model(model), m_translate(std::move(translate)), m_timings(timings),
      m_window(QString(Window::users)) {
    connect(&m_model, &ChoralinkAppModel::windowPublished, this, [this](const QString& window) {
        // The devices window counts whatever list is shown, because the entries are built with
        // hasDeviceWindow() in their context.
        if (window == m_window || window == Window::devices) {
            refresh();
        }
    });
}

void ChoralinkPopupMenuState::show(const QString& window, bool roomsAvailable,
                                   bool zonesAvailable) {
    // Has to be compared before the members are overwritten below. A change in one of the two
    // flags alone also counts as a switch and ends a drag, while a repeated call with the same
    // values lets it go on.
    const bool same = window == m_window && roomsAvailable == m_roomsAvailable &&
                      zonesAvailable == m_zonesAvailable;
    m_window = window;
    m_roomsAvailable = roomsAvailable;
    m_zonesAvailable = zonesAvailable;
    if (!same) {
        // A drag does not survive a switch to another list.
        cancelDrag();
    }
    refresh();
}

void ChoralinkPopupMenuState::retranslate() {
    refresh();
}

// Without a translate function, or when it gives an empty text, the key itself is shown: "Rooms"
// stays "Rooms".
QString ChoralinkPopupMenuState::text(QStringView key) const {
    const QString t = m_translate ? m_translate(key) : QString();
    return t.isEmpty() ? key.toString() : t;
}

void ChoralinkPopupMenuState::refresh() {
    const ChoralinkItemList& items = m_model.window(m_window);
    PopupMenuEntryModel::Context c;
    c.usersMenu = usersMenu();
    c.hasDeviceWindow = m_model.hasDeviceWindow();
    c.translate = m_translate;
    for (const ChoralinkItemPtr& item : items) {
        // The first button in the window is the one used; tapDirectRoom() searches in the same
        // way, so both mean the same item.
        if (item->isKind(ChoralinkItemType::Button)) {
            c.directButton = item;
            break;
        }
    }
    m_entries.setEntries(PopupMenuEntryModel::entriesOf(items, c));
    if (m_dragged) {
        int position = -1;
        for (const PopupMenuEntry& e : m_entries.entries()) {
            // Compared by pointer: an entry the server sent anew as another object is not the one
            // being dragged.
            if (e.item == m_dragged) {
                position = e.position;
            }
        }
        if (position < 0) {
            // The dragged entry is gone with the list the server replaced: its delegate went
            // with it and will not report the drag's end, so the drag ends here.
            cancelDrag();
        } else if (position != m_draggedEntry) {
            m_draggedEntry = position;
            emit dragChanged();
        }
    }
    // Sent on every refresh, even with equal entries, since the window, the tab flags or the
    // language may be what changed.
    emit changed();
}

QString ChoralinkPopupMenuState::usersGlyph() {
    return Glyph::glyphText(Glyph::user);
}

QString ChoralinkPopupMenuState::roomsGlyph() {
    return Glyph::glyphText(Glyph::room);
}

QString ChoralinkPopupMenuState::zonesGlyph() {
    return Glyph::glyphText(Glyph::zone);
}

QString ChoralinkPopupMenuState::directRoomGlyph() {
    return Glyph::glyphText(Glyph::directRoom);
}

QString ChoralinkPopupMenuState::roomsWindow() {
    return QString(Window::rooms);
}

QString ChoralinkPopupMenuState::zonesWindow() {
    return QString(Window::zones);
}

// Stops at the ends instead of wrapping round. With four entries, a step of 1 from 3 stays at 3, a
// step of -1 from 0 stays at 0, and a step of 1 from -1 gives 0.
int ChoralinkPopupMenuState::nextEntry(int entry, int step) const {
    // Has to come first: with no entries the upper bound below would be -1, under the lower bound
    // of 0, which qBound does not allow.
    if (m_entries.count() == 0) {
        return -1;
    }
    return qBound(0, entry + (step < 0 ? -1 : 1), m_entries.count() - 1);
}

QString ChoralinkPopupMenuState::nextKeyControl(int entry, const QString& current, int step) const {
    return KeyControl::next(keyControls(entry), current, step);
}

QString ChoralinkPopupMenuState::firstKeyControl(int entry) const {
    return KeyControl::first(keyControls(entry), QStringLiteral("entry"));
}

QStringList ChoralinkPopupMenuState::keyControls(int entry) const {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    return e ? e->keyControls : QStringList();
}

bool ChoralinkPopupMenuState::usersMenu() const {
    return m_window == Window::users;
}

QString ChoralinkPopupMenuState::usersCaption() const {
    return text(u"Users");
}

bool ChoralinkPopupMenuState::roomsTabActive() const {
    return roomsTabShown() && m_window == Window::rooms;
}

bool ChoralinkPopupMenuState::zonesTabActive() const {
    return zonesTabShown() && m_window == Window::zones;
}

QString ChoralinkPopupMenuState::roomsCaption() const {
    return text(u"Rooms");
}

QString ChoralinkPopupMenuState::zonesCaption() const {
    return text(u"Zones");
}

void ChoralinkPopupMenuState::setTopOffset(double offset) {
    // A view that writes the same value again sets off no further changed(), which keeps bindings
    // from chasing each other. The other setters of sizes and anchors do the same.
    if (offset != m_topOffset) {
        m_topOffset = offset;
        emit changed();
    }
}

void ChoralinkPopupMenuState::setScreenHeight(double height) {
    if (height != m_screenHeight) {
        m_screenHeight = height;
        emit changed();
    }
}

void ChoralinkPopupMenuState::setUsersAnchor(const QRectF& anchor) {
    if (anchor != m_usersAnchor) {
        m_usersAnchor = anchor;
        emit changed();
    }
}

void ChoralinkPopupMenuState::setRoomsAnchor(const QRectF& anchor) {
    if (anchor != m_roomsAnchor) {
        m_roomsAnchor = anchor;
        emit changed();
    }
}

void ChoralinkPopupMenuState::setScreenWidth(double width) {
    if (width != m_screenWidth) {
        m_screenWidth = width;
        emit changed();
    }
}

// Say the margin is 10, the panel 250 wide and the screen 400: x may run from 10 to 140. An anchor
// at 200 gives 140, one at 4 gives 10. On a screen of 255 the upper limit is -5, and the result is
// held at 0.
double ChoralinkPopupMenuState::panelX() const {
    const double lowest = edgeMargin();
    const double highest = m_screenWidth - panelWidth() - edgeMargin();
    // Rooms and zones share one anchor, so the panel does not move when the tab is switched.
    const QRectF& anchor = usersMenu() ? m_usersAnchor : m_roomsAnchor;
    double x = leftEdge() ? lowest : highest;
    // A rectangle without width or height counts as no anchor; the panel then stands at the edge
    // that leftEdge() names.
    if (!anchor.isEmpty()) {
        x = std::max(anchor.left(), lowest);
    }
    // The right edge wins over the left one where the screen is too narrow for both margins.
    return std::max(0.0, std::min(x, highest));
}

double ChoralinkPopupMenuState::listHeight() const {
    const double all = double(m_entries.count() * entryHeight());
    // Until the view has reported a screen height there is nothing to limit the list by, so it
    // gets its full height.
    if (m_screenHeight <= 0) {
        return all;
    }
    // The header and the 2 are what panelHeight() adds again, so both places must use the same
    // sum. With a screen of 600, an offset of 50 and a header of 48, the room is 500; twelve
    // entries of 50 want 600 and get 500, and the panel is 550 high, just down to the screen's
    // end.
    const double room = m_screenHeight - m_topOffset - (headerHeight() + 2);
    // An offset and header that already fill the screen would make the room negative; the list
    // then has height 0.
    return qMax(0.0, qMin(all, room));
}

double ChoralinkPopupMenuState::panelHeight() const {
    return listHeight() + headerHeight() + 2;
}

// Reports the choice and nothing more; closing the popup is not asked for here.
void ChoralinkPopupMenuState::select(int entry) {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    if (!e) {
        return;
    }
    logPopupMenu(QStringLiteral("ChoralinkPopupMenu: select: ") + QString::number(entry));
    emit itemTapped(e->item->action());
}

void ChoralinkPopupMenuState::tapPower(int entry) {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    if (!e || !e->powerShown) {
        return;
    }
    logPopupMenu(QStringLiteral("ChoralinkPopupMenu: tap power"));
    if (!e->item->iconAction().isEmpty()) {
        emit actionTapped(e->item->iconAction());
    }
}

void ChoralinkPopupMenuState::tapUpdate(int entry) {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    if (!e || !e->updateShown || !e->updateEnabled) {
        return;
    }
    // A reboot is the one command this button sends, and an action that yields no room id sends
    // nothing.
    if (const std::optional<QString> id = EntryRules::rebootRoomId(e->item->action())) {
        logPopupMenu(QStringLiteral("Reboot room: ") + *id);
        emit actionTapped(*id + Protocol::rebootSuffix);
    }
}

void ChoralinkPopupMenuState::tapDirectRoom(int entry) {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    if (!e || !e->directRoom) {
        return;
    }
    // The button is looked up when it is pressed, so the command is the one the window holds now,
    // not the one the entries were built with.
    for (const ChoralinkItemPtr& item : m_model.window(m_window)) {
        if (item->isKind(ChoralinkItemType::Button)) {
            if (!item->action().isEmpty()) {
                emit actionTapped(item->action());
            }
            // The search ends at the first button even if its action is empty. Leaving right after
            // the signal also means the loop does not go on over a list that a handler may have
            // replaced.
            return;
        }
    }
}

void ChoralinkPopupMenuState::activate(int entry, const QString& control) {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    // Tested against the entry as it is now, since a refresh may have taken the control away after
    // the keyboard reached it.
    if (!e || !e->keyControls.contains(control)) {
        return;
    }
    if (control == QLatin1String("entry")) {
        select(entry);
    } else if (control == QLatin1String("update")) {
        tapUpdate(entry);
    } else if (control == QLatin1String("direct")) {
        tapDirectRoom(entry);
    } else if (control == QLatin1String("power")) {
        tapPower(entry);
    }
}

// The active tab, a tab that is not shown and a name that is neither rooms nor zones are ignored.
// The list itself changes only when show() is called with the new window.
void ChoralinkPopupMenuState::tapTab(const QString& window) {
    const bool inactiveRooms = window == Window::rooms && roomsTabShown() && !roomsTabActive();
    const bool inactiveZones = window == Window::zones && zonesTabShown() && !zonesTabActive();
    if (inactiveRooms || inactiveZones) {
        emit switchRequested(window);
    }
}

void ChoralinkPopupMenuState::tapOutside() {
    logPopupMenu(QStringLiteral("ChoralinkPopupMenu: close popup"));
    emit closeRequested();
}

void ChoralinkPopupMenuState::tapPanel() {
    logPopupMenu(QStringLiteral("ChoralinkPopupMenu: Do not close popup"));
}

// --- Drag and drop

void ChoralinkPopupMenuState::dragStarted(int entry) {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    if (!e || m_dragged) {
        return;
    }
    // The shared pointer keeps the entry alive when the server replaces the list, so refresh() can
    // still look for it.
    m_dragged = e->item;
    m_draggedEntry = entry;
    emit dragChanged();
}

// Here the kind of the two actions alone decides; entries carry no drop-target flag as the
// drawer's rows do.
bool ChoralinkPopupMenuState::takes(int entry) const {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    return m_dragged && e && EntryRules::sameKind(m_dragged->action(), e->item->action());
}

bool ChoralinkPopupMenuState::dragEntered(int entry) {
    if (!takes(entry)) {
        return false;
    }
    setChecked(entry, 2);
    return true;
}

void ChoralinkPopupMenuState::dragLeft(int entry) {
    // An entry that refused the dragged one never marked itself.
    if (takes(entry)) {
        setChecked(entry, 0);
    }
}

// Zone entries are counted from the first zone entry, other entries from the top of the list. If
// the zone entries begin at position 2, a zone dropped on entry 4 gives 2, while an entry of
// another kind dropped there gives 4.
int ChoralinkPopupMenuState::dropPosition(const ChoralinkItem& dropped, int entry) const {
    if (!dropped.action().contains(Marker::menuZoneEntry)) {
        return entry;
    }
    for (const PopupMenuEntry& e : m_entries.entries()) {
        if (e.item->action().contains(Marker::menuZoneEntry)) {
            return entry - e.position;
        }
    }
    // No zone entry in the list: the plain position is used.
    return entry;
}

void ChoralinkPopupMenuState::dropped(int entry) {
    if (!takes(entry)) {
        return;
    }
    // Held and worked out before the mark and the signal, whose handlers may change the list or
    // end the drag.
    const ChoralinkItemPtr dragged = m_dragged;
    const int position = dropPosition(*dragged, entry);
    logPopupMenu(QStringLiteral("onAccept ") + dragged->toString() + QStringLiteral(" index=") +
                 QString::number(entry));
    setChecked(entry, 1);
    // An entry without a drag command has nothing to send: the position alone is no command.
    if (!dragged->dragAction().isEmpty()) {
        emit actionTapped(dragged->dragAction() + QString::number(position));
    }
}

void ChoralinkPopupMenuState::dragEnded() {
    cancelDrag();
}

void ChoralinkPopupMenuState::cancelDrag() {
    // dragEnded() can still arrive after refresh() or show() has ended the drag; the second call
    // then sends no signal.
    if (!m_dragged && m_draggedEntry == -1) {
        return;
    }
    m_dragged.reset();
    m_draggedEntry = -1;
    emit dragChanged();
}

void ChoralinkPopupMenuState::setChecked(int entry, int checked) {
    const PopupMenuEntry* e = m_entries.entryAt(entry);
    if (!e || e->item->checked == checked) {
        return;
    }
    const qsizetype at = m_model.window(m_window).indexOf(e->item);
    // The mark goes through the window's model first, so that its other views learn of it. An
    // entry no longer in the window has no index to pass, and the mark is written on the entry
    // itself, as it is when the model does not take it.
    if (at < 0 || !m_model.windowModel(m_window)->setChecked(int(at), checked)) {
        e->item->checked = checked;
    }
    // The popup's entries are a model apart from the window's, so they are notified whichever way
    // the mark was written.
    m_entries.checkedChanged(entry);
}
