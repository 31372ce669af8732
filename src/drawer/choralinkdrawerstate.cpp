/*
 * Turns the users, rooms, zones and devices windows of the model into one list of rows and sends
 * the input on those rows back out as signals. rebuild() replaces the rows as a whole: at
 * construction, after one of the four windows is published, and when the sections, the Bluetooth
 * option or the language change. Input names a row by index and is checked against the current
 * rows before a signal leaves. A drag is the state that spans several calls: it holds the carried
 * entry and its row from dragStarted() until dragEnded() or cancelDrag(), and rebuild() moves the
 * row along with the entry.
 */
#include "choralinkdrawerstate.h"

#include "drawerlogging.h"
#include "drawersection.h"
#include "entryrules.h"
#include "keycontrol.h"
#include <core/choralinkappmodel.h>
#include <core/protocol.h>
#include <ui/glyph.h>

#include <QCoreApplication>

#include <utility>

namespace {
namespace Window = Protocol::Window;
using Row = DrawerRow;
// Used twice: a publication of one of these windows rebuilds the rows, and setChecked() searches
// the same windows for the entry to mark.
constexpr QLatin1StringView kDrawerWindows[] = {Window::users, Window::rooms, Window::zones,
                                                Window::devices};
} // namespace

// The model is kept by reference and has to outlive this object.
ChoralinkDrawerState::ChoralinkDrawerState(ChoralinkAppModel& model, Translate translate,
                                           DrawerTimings timings, QObject* parent)
    : QObject(parent), m_model(model), m_timings(timings) {
    // Has to come before the rebuild() below, which hands m_options to the row builder.
    m_options.translate = std::move(translate);
    connect(&m_model, &ChoralinkAppModel::windowPublished, this, [this](const QString& window) {
        for (QLatin1StringView w : kDrawerWindows) {
            if (window == w) {
                rebuild();
                return;
            }
        }
    });
    // The connection reports later publications only; what the model already holds is read here.
    rebuild();
}

void ChoralinkDrawerState::setShown(bool shown) {
    if (m_shown == shown) {
        return;
    }
    m_shown = shown;
    emit shownChanged();
}

// Equal sections end here, so the rows are not replaced for nothing.
void ChoralinkDrawerState::setSections(const DrawerSections& sections) {
    if (sections == m_sections) {
        return;
    }
    m_sections = sections;
    rebuild();
}

// The table ties a section's id to its flag, so a new section that can close needs a line here. An
// id that is not in the table changes nothing.
void ChoralinkDrawerState::setSectionCollapsed(QStringView section, bool collapsed) {
    static constexpr std::pair<QLatin1StringView, bool DrawerSections::*> flags[] = {
        {DrawerSection::users, &DrawerSections::usersCollapsed},
        {DrawerSection::rooms, &DrawerSections::roomsCollapsed},
        {DrawerSection::zones, &DrawerSections::zonesCollapsed},
        {DrawerSection::tools, &DrawerSections::toolsCollapsed},
        {DrawerSection::devices, &DrawerSections::devicesCollapsed},
        {DrawerSection::info, &DrawerSections::newsCollapsed},
    };
    for (const auto& [id, flag] : flags) {
        if (section == id) {
            // The flag is set on a copy because setSections() compares with m_sections: changed in
            // place, the two would be equal and the rows would not be rebuilt.
            DrawerSections sections = m_sections;
            sections.*flag = collapsed;
            setSections(sections);
            return;
        }
    }
}

void ChoralinkDrawerState::resetSession() {
    // The drawer's view went with the main screen; nothing will report its closing or the end
    // of a drag that was under way.
    cancelDrag();
    setShown(false);
}

// Does nothing and sends no signal when no drag is under way, so resetSession() can call it at any
// time.
void ChoralinkDrawerState::cancelDrag() {
    if (!m_dragged && m_draggedRow == -1) {
        return;
    }
    // A mark the carried entry left on a row is taken away with it.
    for (qsizetype i = 0; i < m_rows.rows().size(); ++i) {
        // Rows may have no entry, hence the first test. A mark of 2 means an entry is held over
        // the row; the 1 that dropped() sets is kept.
        if (m_rows.rows().at(i).item && m_rows.rows().at(i).item->checked == 2) {
            setChecked(int(i), 0);
        }
    }
    m_dragged.reset();
    m_draggedRow = -1;
    emit dragChanged();
}

QString ChoralinkDrawerState::draggedCaption() const {
    return m_dragged ? EntryRules::shownCaption(m_dragged->caption()) : QString();
}

QString ChoralinkDrawerState::nameText() {
    return QStringLiteral("Choralink ");
}

QString ChoralinkDrawerState::versionText() {
    return QStringLiteral("v") + QCoreApplication::applicationVersion();
}

QString ChoralinkDrawerState::directRoomGlyph() {
    return Glyph::glyphText(Glyph::directRoom);
}

// The size of `step` does not count, only its sign, and 0 goes downwards. With key controls on
// rows 0 and 3 alone, a step of 1 from row 0 passes 1 and 2 and gives 3; the same step from row 3
// runs off the end and gives 3 again.
int ChoralinkDrawerState::nextKeyRow(int row, int step) const {
    const int direction = step < 0 ? -1 : 1;
    for (int i = row + direction; i >= 0 && i < m_rows.count(); i += direction) {
        if (!m_rows.rowAt(i)->keyControls.isEmpty()) {
            return i;
        }
    }
    return row;
}

QString ChoralinkDrawerState::nextKeyControl(int row, const QString& current, int step) const {
    return KeyControl::next(keyControls(row), current, step);
}

QString ChoralinkDrawerState::firstKeyControl(int row) const {
    return KeyControl::first(keyControls(row), QStringLiteral("row"));
}

QStringList ChoralinkDrawerState::keyControls(int row) const {
    const Row* r = m_rows.rowAt(row);
    return r ? r->keyControls : QStringList();
}

void ChoralinkDrawerState::setBleOffered(bool offered) {
    if (m_options.bleOffered != offered) {
        m_options.bleOffered = offered;
        rebuild();
    }
}

void ChoralinkDrawerState::retranslate() {
    rebuild();
}

// Row indexes and row pointers taken before this call no longer hold after it, except
// m_draggedRow, which is corrected here.
void ChoralinkDrawerState::rebuild() {
    m_rows.setRows(DrawerRowBuilder::build(m_model, m_sections, m_options));
    if (m_dragged) {
        // The server may have replaced the lists while an entry is carried; the entry keeps its
        // row only while it is still shown.
        int row = -1;
        // The entry is compared by pointer, so a new object with the same content counts as
        // another entry. The kind is tested too, because a section's header can show the same
        // entry and is not the row being carried.
        for (qsizetype i = 0; i < m_rows.rows().size(); ++i) {
            if (m_rows.rows().at(i).item == m_dragged &&
                m_rows.rows().at(i).kind == Row::Kind::Entry) {
                row = int(i);
                break;
            }
        }
        if (row < 0) {
            // The carried entry is gone with the list the server replaced (or its section
            // closed): its delegate went too and will not report the drag's end.
            cancelDrag();
        } else if (row != m_draggedRow) {
            // If row 5 is carried and a section above it closes with three entries, the entry is
            // now at row 2, and the view has to hear of it.
            m_draggedRow = row;
            emit dragChanged();
        }
    }
}

void ChoralinkDrawerState::tap(int row) {
    const Row* r = m_rows.rowAt(row);
    if (!r) {
        return;
    }
    switch (r->tap) {
    case Row::Tap::Nothing:
        return;
    case Row::Tap::Toggle:
        toggle(row);
        return;
    case Row::Tap::DrawerId:
        // `r` is not used after the first signal: its handler may cause a rebuild that replaces
        // the rows.
        emit drawerItemTapped(r->item->action());
        emit leaveRequested();
        return;
    case Row::Tap::Popup:
        emit popUpTapped(r->item->popupAction());
        return;
    }
}

// Only asks for the change. The rows stay as they are until the answer comes back through
// setSectionCollapsed() or setSections().
void ChoralinkDrawerState::toggle(int row) {
    const Row* r = m_rows.rowAt(row);
    if (!r || !r->expandable) {
        return;
    }
    logDrawer(r->item->action());
    // The row belongs to one section, and that section opens or closes, whatever entry its
    // header shows at the moment.
    emit sectionCollapseRequested(r->section, !r->sectionCollapsed);
}

void ChoralinkDrawerState::pressUpdate(int row) {
    const Row* r = m_rows.rowAt(row);
    if (!r || !r->updateShown || !r->updateEnabled) {
        return;
    }
    switch (r->updatePress) {
    case Row::UpdatePress::Nothing:
        return;
    case Row::UpdatePress::ReadyDevices: {
        // Copied: a handler may replace the window while the commands go out.
        const ChoralinkItemList devices = m_model.window(QString(Window::devices));
        for (const ChoralinkItemPtr& device : devices) {
            // One command goes out for each device that is ready and has an icon action; the other
            // devices are passed over.
            if (EntryRules::isUpdateReady(device->info()) && !device->iconAction().isEmpty()) {
                emit actionTapped(device->iconAction());
            }
        }
        return;
    }
    case Row::UpdatePress::IconAction:
        if (!r->item->iconAction().isEmpty()) {
            emit actionTapped(r->item->iconAction());
        }
        return;
    case Row::UpdatePress::Reboot:
        // An action that yields no room id sends nothing.
        if (const std::optional<QString> id = EntryRules::rebootRoomId(r->item->action())) {
            logDrawer(QStringLiteral("Reboot room: ") + *id);
            emit actionTapped(*id + Protocol::rebootSuffix);
        }
        return;
    }
}

// The row decides whether the button is offered, but the command comes from the model's own
// direct-room button, read at the moment of the press.
void ChoralinkDrawerState::pressDirectRoom(int row) {
    const Row* r = m_rows.rowAt(row);
    const ChoralinkItemPtr button = m_model.getDirectRoomButton();
    if (r && r->directRoom && button && !button->action().isEmpty()) {
        emit actionTapped(button->action());
    }
}

void ChoralinkDrawerState::pressMore(int row) {
    const Row* r = m_rows.rowAt(row);
    if (r && r->more && !r->item->popupAction().isEmpty()) {
        emit popUpTapped(r->item->popupAction());
    }
}

void ChoralinkDrawerState::activate(int row, const QString& control) {
    const Row* r = m_rows.rowAt(row);
    // The control is looked up in the row as it is now, so a key meant for a button the row has
    // since lost does nothing. The names compared below must match those in keyControls.
    if (!r || !r->keyControls.contains(control)) {
        return;
    }
    if (control == QLatin1String("row")) {
        tap(row);
    } else if (control == QLatin1String("update")) {
        pressUpdate(row);
    } else if (control == QLatin1String("direct")) {
        pressDirectRoom(row);
    } else if (control == QLatin1String("more")) {
        pressMore(row);
    }
}

// --- Drag and drop

void ChoralinkDrawerState::dragStarted(int row) {
    const Row* r = m_rows.rowAt(row);
    // A second drag is refused while one is under way.
    if (!r || !r->draggable || m_dragged) {
        return;
    }
    // The shared pointer keeps the entry alive even if the server replaces its list during the
    // drag.
    m_dragged = r->item;
    m_draggedRow = row;
    logDrawer(QStringLiteral("dragged: ") + m_dragged->caption());
    emit dragChanged();
}

// The one test behind dragEntered(), dragLeft() and dropped(), so a row that refuses an entry is
// neither marked nor unmarked by it and gets no drop.
bool ChoralinkDrawerState::takes(int row) const {
    const Row* r = m_rows.rowAt(row);
    return m_dragged && r && r->dropTarget &&
           EntryRules::sameKind(m_dragged->action(), r->item->action());
}

bool ChoralinkDrawerState::dragEntered(int row) {
    if (!takes(row)) {
        return false;
    }
    const Row& r = *m_rows.rowAt(row);
    logDrawer(QStringLiteral("onWillAccept: ") + m_dragged->caption() + QLatin1Char(' ') +
              r.item->caption());
    setChecked(row, 2);
    return true;
}

void ChoralinkDrawerState::dragLeft(int row) {
    // A row that refused the entry never marked itself, so it has nothing to take back.
    if (!takes(row)) {
        return;
    }
    logDrawer(QStringLiteral("onLeave: ") + m_rows.rowAt(row)->item->caption());
    setChecked(row, 0);
}

// Does not end the drag; m_dragged stays set until dragEnded().
void ChoralinkDrawerState::dropped(int row) {
    if (!takes(row)) {
        return;
    }
    const Row& r = *m_rows.rowAt(row);
    // A reference of its own keeps the entry valid to the end of the method, even if the drag is
    // cancelled meanwhile.
    const ChoralinkItemPtr dragged = m_dragged;
    logDrawer(QStringLiteral("onAccept: ") + dragged->caption() + QStringLiteral(" - index=") +
              QString::number(r.sectionIndex));
    setChecked(row, 1);
    // An entry without a drag command has nothing to send: the index alone is no command.
    if (!dragged->dragAction().isEmpty()) {
        // The number is the row's sectionIndex, not its row in the panel: for 2, the command is
        // the drag action followed by "2".
        emit actionTapped(dragged->dragAction() + QString::number(r.sectionIndex));
    }
}

// Unlike cancelDrag(), this leaves the marks on the rows as dragLeft() and dropped() set them.
void ChoralinkDrawerState::dragEnded() {
    if (!m_dragged) {
        return;
    }
    logDrawer(QStringLiteral("dropped: ") + m_dragged->caption());
    m_dragged.reset();
    m_draggedRow = -1;
    emit dragChanged();
}

// The row must have an entry; cancelDrag() tests for one before it calls. A mark that already has
// the value causes no notification.
void ChoralinkDrawerState::setChecked(int row, int checked) {
    const Row* r = m_rows.rowAt(row);
    if (!r || r->item->checked == checked) {
        return;
    }
    // The mark is written on the shared entry through its window's list, so that every view of
    // that window sees it.
    bool written = false;
    for (QLatin1StringView w : kDrawerWindows) {
        const ChoralinkItemList& items = m_model.window(QString(w));
        const qsizetype at = items.indexOf(r->item);
        if (at >= 0) {
            written = m_model.windowModel(QString(w))->setChecked(int(at), checked);
            break;
        }
    }
    if (!written) {
        // Reached when no window lists the entry any more or its model did not take the mark; the
        // row still shows the entry, so the mark goes on it directly.
        r->item->checked = checked;
    }
    // The drawer's rows are a model of their own and have to be told in either case.
    m_rows.checkedChanged(row);
}
