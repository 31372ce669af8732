#include "choralinkpopupdialogstate.h"

#include "dialoglogging.h"
#include "dialogrules.h"
#include "eventtime.h"
#include <core/choralinkitemlistmodel.h>
#include <core/choralinklocalizations.h>
#include <core/protocol.h>
#include <core/textentrystate.h>
#include <core/urllauncher.h>
#include <ui/glyph.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>
#include <QUrl>

#include <algorithm>

namespace Suffix = Protocol::Suffix;
using Kind = DialogEntry::Kind;

namespace {

// Card widths: the card is this wide on a screen at least `wideScreen` wide, and otherwise
// the screen less a margin; the entries stand in it with 16 on either side.
constexpr qreal wideCard = 332;
constexpr qreal wideScreen = 364;
constexpr qreal narrowCardMargin = 16;
// An entry of 300 with 16 on either side fills the 332 of wideCard exactly, so these values have
// to change together.
constexpr qreal entryMaxWidth = 300;
constexpr qreal entrySideMargin = 16;
constexpr int imageColumns = 5;

Kind kindOf(const ChoralinkItem& item, int position, int count) {
    switch (item.kind()) {
    case ChoralinkItemType::Action:
        return Kind::Action;
    case ChoralinkItemType::Text:
        return Kind::Text;
    case ChoralinkItemType::Slider:
        return Kind::Slider;
    case ChoralinkItemType::Event:
        // A timer entry as the last item only carries the mode of the choice's switch.
        return position == count - 1 ? Kind::Empty : Kind::Event;
    case ChoralinkItemType::Choice:
        return Kind::Choice;
    case ChoralinkItemType::Button:
        return Kind::Button;
    case ChoralinkItemType::Edit:
        return Kind::Edit;
    case ChoralinkItemType::Caption:
        // The first caption is the header.
        return position == 0 ? Kind::Empty : Kind::Text;
    case ChoralinkItemType::Spacer:
        return Kind::Spacer;
    case ChoralinkItemType::Rocker:
        return Kind::Rocker;
    case ChoralinkItemType::Login:
        return Kind::Login;
    case ChoralinkItemType::Check:
        return Kind::Check;
    case ChoralinkItemType::Url:
        return Kind::Url;
    case ChoralinkItemType::Image:
        break;
    }
    return Kind::Empty;
}

// Takes the raw number because it may lie outside the enum. The range test relies on the enum's
// order: a type added between Action and Url counts as known here.
bool isKnownInDialogs(int itemType) {
    return itemType >= int(ChoralinkItemType::Action) && itemType <= int(ChoralinkItemType::Url) &&
           itemType != int(ChoralinkItemType::Image);
}

QString onOff(bool on) {
    return on ? QString(Suffix::on) : QString(Suffix::off);
}

QString modeSuffix(bool on) {
    return on ? QString(Suffix::modeOn) : QString(Suffix::modeOff);
}

} // namespace

// The time picker is built from m_inputs, so m_inputs has to be declared before it. The model's
// signal is not connected here but in setShown(), so a hidden dialog does no work on list changes.
ChoralinkPopUpDialogState::ChoralinkPopUpDialogState(Inputs inputs, QObject* parent)
    : QObject(parent), m_inputs(inputs), m_timePicker(m_inputs.timings) {
    connect(&m_timePicker, &TimePickerState::confirmed, this,
            &ChoralinkPopUpDialogState::onTimeConfirmed);
    connect(&m_optionList, &OptionListState::chosen, this,
            &ChoralinkPopUpDialogState::onOptionChosen);
    // The on-screen keyboard covers the lower part of the screen: the body stays above it.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QInputMethod* input = QGuiApplication::inputMethod();
        const auto follow = [this, input] {
            // The rectangle counts only while the keyboard is visible, so hiding it gives the body
            // its full height back even if the rectangle keeps its size.
            setKeyboardHeight(input->isVisible() ? input->keyboardRectangle().height() : 0);
        };
        connect(input, &QInputMethod::keyboardRectangleChanged, this, follow);
        connect(input, &QInputMethod::visibleChanged, this, follow);
    }
}

// Cuts the model's signals before the members are destroyed; QObject's own cleanup would come only
// after that.
ChoralinkPopUpDialogState::~ChoralinkPopUpDialogState() {
    for (const QMetaObject::Connection& c : std::as_const(m_itemConnections)) {
        disconnect(c);
    }
}

// --- Showing and following the items

void ChoralinkPopUpDialogState::setShown(bool shown) {
    // Showing a dialog that is already shown does not rebuild it; content changes arrive through
    // entriesChanged instead.
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    for (const QMetaObject::Connection& c : std::as_const(m_itemConnections)) {
        disconnect(c);
    }
    m_itemConnections.clear();
    // Showing without an item model takes the other branch, so the dialog counts as shown but is
    // empty.
    if (shown && m_inputs.items) {
        // Once per change, when the list is whole again: a publish of another list sends
        // several row signals, and between them the list is half old, half new.
        m_itemConnections << connect(m_inputs.items, &ChoralinkItemListModel::entriesChanged, this,
                                     &ChoralinkPopUpDialogState::onItemsChanged);
        rebuild();
    } else {
        // Overlays go first, so that neither the time picker nor the option list stays open over a
        // dialog whose entries are gone.
        dismissOverlays();
        clearEntries();
        m_items.clear();
        m_layout = {};
        m_hasHeader = false;
        m_imageItems.clear();
        emit rowsChanged();
        emit contentChanged();
        // The picture grid's height follows its pictures.
        emit geometryChanged();
    }
    // Sent last, so a listener finds the entries already built or already cleared.
    emit shownChanged();
}

// Two passes are needed because a single picture-only action anywhere changes how every action is
// treated. If item 1 of caption, picture action, captioned action, text is picture-only,
// imageItems is {1}, shown is true, false, false, true, and the kinds are Empty, Empty, Empty,
// Text. Both lists keep one element per item, so they are indexed by item position.
ChoralinkPopUpDialogState::Layout
ChoralinkPopUpDialogState::layoutOf(const ChoralinkItemList& items) const {
    Layout layout;
    const int count = int(items.size());
    for (int i = 0; i < count; ++i) {
        if (DialogRules::isImageOnlyAction(*items.at(i))) {
            layout.imageItems.append(i);
        }
    }
    const bool grid = !layout.imageItems.isEmpty();
    for (int i = 0; i < count; ++i) {
        const ChoralinkItem& item = *items.at(i);
        // With a picture grid, every action is left out of the column, captioned or not.
        const bool leftOut = grid && item.isKind(ChoralinkItemType::Action);
        layout.kinds.append(leftOut ? Kind::Empty : kindOf(item, i, count));
        layout.shown.append(!leftOut);
    }
    return layout;
}

void ChoralinkPopUpDialogState::onItemsChanged() {
    const ChoralinkItemList items = m_inputs.items ? m_inputs.items->items() : ChoralinkItemList{};
    // The layout is compared as well as the items, so a change that alters an entry's kind or
    // moves an action into the picture grid rebuilds, while other changes keep the entry objects
    // and their views.
    if (items == m_items && layoutOf(items) == m_layout) {
        // The same entries published again: each view reads its item anew.
        for (DialogEntry* entry : std::as_const(m_entries)) {
            entry->refresh();
        }
        emit contentChanged();
        return;
    }
    rebuild();
}

void ChoralinkPopUpDialogState::clearEntries() {
    // The member is emptied before the old entries are released. They are deleted only once
    // control is back in the event loop, because a clear can be reached from a handler that is
    // still running on one of them.
    const QList<DialogEntry*> old = std::exchange(m_entries, {});
    for (DialogEntry* entry : old) {
        entry->deleteLater();
    }
}

void ChoralinkPopUpDialogState::setFrameSource(QQuickWindow* window) {
    if (window == m_frameSource) {
        return;
    }
    // Only one window is followed at a time; without this, a replaced window would go on driving
    // onFrameShown().
    disconnect(m_frameConnection);
    m_frameSource = window;
    if (window) {
        // Emitted by the render thread where there is one: queued into this thread then.
        m_frameConnection = connect(window, &QQuickWindow::frameSwapped, this,
                                    &ChoralinkPopUpDialogState::onFrameShown);
    }
    emit frameSourceChanged();
}

void ChoralinkPopUpDialogState::onFrameShown() {
    // Runs for every frame of the window, so the flag keeps the usual frame to a single test. The
    // first frame after a rebuild with waiting entries makes all of them at once.
    if (!m_laterEntriesWaiting) {
        return;
    }
    m_laterEntriesWaiting = false;
    for (DialogEntry* entry : std::as_const(m_entries)) {
        entry->makeNow();
    }
}

// Replaces the snapshot and all entries, and notifies only when everything is consistent. It does
// not dismiss an open time picker or option list, which hold their own item and can still be
// confirmed after a rebuild.
void ChoralinkPopUpDialogState::rebuild() {
    clearEntries();
    m_laterEntriesWaiting = false;
    m_items = m_inputs.items ? m_inputs.items->items() : ChoralinkItemList{};
    m_layout = layoutOf(m_items);
    // A caption is the header only in first place. It still gets an entry, of kind Empty, so only
    // actions moved out by the picture grid are missing from m_entries.
    m_hasHeader = !m_items.isEmpty() && m_items.first()->isKind(ChoralinkItemType::Caption);
    m_imageItems = m_layout.imageItems;
    bool focusTaken = false;
    // Making 60 entries' views takes several frames; those that cannot be in the first
    // screenful are made after it, so the dialog appears in one frame whatever its length.
    qreal above = bodyPadding;
    for (int i = 0; i < m_items.size(); ++i) {
        if (!m_layout.shown.at(i)) {
            continue;
        }
        const ChoralinkItemPtr& item = m_items.at(i);
        // An unknown type is only logged: its entry is still made.
        if (!isKnownInDialogs(item->itemType)) {
            logDialog(QStringLiteral("Error ChoralinkItemType not known: ") +
                      QString::number(item->itemType));
        }
        const Kind kind = m_layout.kinds.at(i);
        // Only the first edit or login entry may take the focus; later ones would pull it away.
        const bool takesFocus = !focusTaken && (kind == Kind::Edit || kind == Kind::Login);
        focusTaken = focusTaken || takesFocus;
        auto* entry = new DialogEntry(*this, item, i, kind, takesFocus, this);
        // The view that draws the entries may be made with them: they wait for its window.
        const bool later = above > bodyMaxHeight() && !takesFocus;
        entry->setMadeLater(later);
        m_laterEntriesWaiting = m_laterEntriesWaiting || later;
        above += entry->topMargin() + DialogEntry::leastHeight(kind) + entry->bottomMargin();
        m_entries.append(entry);
    }
    emit rowsChanged();
    emit contentChanged();
    // The picture grid's height follows its pictures: a view that stays from one dialog to the
    // next must not keep the grid of the one before.
    emit geometryChanged();
}

QQmlListProperty<DialogEntry> ChoralinkPopUpDialogState::entries() {
    // The list property reads m_entries directly, without a copy, so views learn of a change only
    // through rowsChanged.
    return QQmlListProperty<DialogEntry>(this, &m_entries);
}

// An index into m_entries is not an item position once a picture grid leaves actions out, so the
// entry is searched by its own position. Returns null for an item that has no entry.
DialogEntry* ChoralinkPopUpDialogState::entryFor(int position) const {
    for (DialogEntry* entry : m_entries) {
        if (entry->position() == position) {
            return entry;
        }
    }
    return nullptr;
}

ChoralinkItemPtr ChoralinkPopUpDialogState::itemAt(int position) const {
    return position >= 0 && position < m_items.size() ? m_items.at(position) : nullptr;
}

// The common guard of the input methods: a position out of range, or one that now holds another
// kind of item after a list change, gives null and the input is dropped.
ChoralinkItemPtr ChoralinkPopUpDialogState::itemOfKind(int position, ChoralinkItemType kind) const {
    ChoralinkItemPtr item = itemAt(position);
    return item && item->isKind(kind) ? item : nullptr;
}

QString ChoralinkPopUpDialogState::headerText() const {
    return m_hasHeader ? m_items.first()->caption() : QString();
}

QString ChoralinkPopUpDialogState::closeGlyph() const {
    return Glyph::glyphText(Glyph::menu);
}

QString ChoralinkPopUpDialogState::closeName() const {
    const QString cancel = m_inputs.texts ? m_inputs.texts->translate(u"Cancel") : QString();
    // Covers both a missing translation source and a translation that comes back empty, so the
    // close button always has a name.
    return cancel.isEmpty() ? QStringLiteral("Cancel") : cancel;
}

QStringList ChoralinkPopUpDialogState::images() const {
    QStringList urls;
    for (int position : m_imageItems) {
        urls.append(m_items.at(position)->image());
    }
    return urls;
}

QStringList ChoralinkPopUpDialogState::imageNames() const {
    // A picture without a caption is read out by the name of its file.
    QStringList names;
    for (int position : m_imageItems) {
        const QUrl url(m_items.at(position)->image());
        const QString base = QFileInfo(url.path()).completeBaseName();
        names.append(base.isEmpty() ? m_items.at(position)->image() : base);
    }
    return names;
}

// --- Geometry

void ChoralinkPopUpDialogState::setScreenWidth(qreal width) {
    if (width != m_screenWidth) {
        m_screenWidth = width;
        emit geometryChanged();
    }
}

void ChoralinkPopUpDialogState::setScreenHeight(qreal height) {
    if (height != m_screenHeight) {
        m_screenHeight = height;
        emit geometryChanged();
    }
}

void ChoralinkPopUpDialogState::setKeyboardHeight(qreal height) {
    if (height != m_keyboardHeight) {
        m_keyboardHeight = height;
        emit geometryChanged();
    }
}

qreal ChoralinkPopUpDialogState::cardWidth() const {
    return m_screenWidth >= wideScreen ? wideCard
                                       : std::max<qreal>(0, m_screenWidth - narrowCardMargin);
}

// A screen 320 wide gives a card of 304 and entries of 304 - 32 = 272. One 400 wide gives 332 and
// 300.
qreal ChoralinkPopUpDialogState::entryWidth() const {
    // On a narrow screen the entries shrink with the card rather than stand out of it.
    return std::max<qreal>(0, std::min(entryMaxWidth, cardWidth() - 2 * entrySideMargin));
}

// Also decides in rebuild() which entries are made later. A keyboard taller than the remaining
// screen gives zero, not a negative height.
qreal ChoralinkPopUpDialogState::bodyMaxHeight() const {
    return std::max<qreal>(0, m_screenHeight - m_keyboardHeight - screenMargin);
}

qreal ChoralinkPopUpDialogState::imageCellSize() const {
    return entryWidth() / imageColumns;
}

// Rounds up to full rows of five: seven pictures give (7 + 4) / 5 = 2 rows, 120 high with cells of
// 60. No pictures give height zero.
qreal ChoralinkPopUpDialogState::imageGridHeight() const {
    // Whole rows: a fraction of a row would cut every picture of the grid in part (three
    // pictures would stand in a strip 36 high with cells 60 high).
    const qsizetype rows = (m_imageItems.size() + imageColumns - 1) / imageColumns;
    return qreal(rows) * imageCellSize();
}

// --- Input

void ChoralinkPopUpDialogState::tap(int position) {
    const ChoralinkItemPtr item = itemAt(position);
    if (!item || !entryFor(position)) {
        return;
    }
    switch (item->kind()) {
    case ChoralinkItemType::Action:
        emit closeRequested();
        emit popUpTapped(item->action(), false);
        break;
    case ChoralinkItemType::Button:
        emit popUpTapped(item->action(), false);
        emit closeRequested();
        break;
    case ChoralinkItemType::Url:
        emit closeRequested();
        openUrl(*item);
        emit popUpTapped(item->action(), false);
        break;
    default:
        break;
    }
}

void ChoralinkPopUpDialogState::openUrl(const ChoralinkItem& item) {
    const QUrl url(item.url(), QUrl::StrictMode);
    if (!DialogRules::isOpenableUrl(url)) {
        logDialog(QStringLiteral("open oauth url refused, not a web address: ") + item.url());
        return;
    }
    logDialog(QStringLiteral("open oauth url: ") + item.url());
    if (m_inputs.urls) {
        m_inputs.urls->openUrl(url, [] { logDialog(QStringLiteral("Url launched!")); });
    }
}

void ChoralinkPopUpDialogState::tapImage(int cell) {
    if (cell < 0 || cell >= m_imageItems.size()) {
        return;
    }
    const QString action = m_items.at(m_imageItems.at(cell))->action();
    emit closeRequested();
    emit actionTapped(action);
}

void ChoralinkPopUpDialogState::slide(int position, double value) {
    const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Slider);
    if (!item) {
        return;
    }
    if (const std::optional<int> n = DialogRules::sliderValue(*item, value)) {
        emit actionTapped(item->action() + Suffix::set + QString::number(*n));
    }
}

void ChoralinkPopUpDialogState::openTimePicker(int position) {
    const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Event);
    if (!item) {
        return;
    }
    // A time the entry cannot read opens the picker at midnight; whatever is confirmed then
    // differs from the text held and is sent.
    const EventTime at = EventTime::parse(item->time()).value_or(EventTime{});
    m_pickerItem = item;
    m_optionList.cancel();
    const QString title = m_inputs.texts ? m_inputs.texts->translate(u"Time:") : QString();
    m_timePicker.openAt(at.hours, at.minutes, title);
}

void ChoralinkPopUpDialogState::onTimeConfirmed(int hours, int minutes) {
    const ChoralinkItemPtr item = std::exchange(m_pickerItem, nullptr);
    if (!item) {
        return;
    }
    if (const std::optional<QString> time = DialogRules::eventTime(*item, hours, minutes)) {
        emit actionTapped(item->action() + Suffix::time + *time);
    }
}

void ChoralinkPopUpDialogState::setMode(int position, bool on) {
    if (const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Event)) {
        emit actionTapped(item->action() + modeSuffix(on));
    }
}

void ChoralinkPopUpDialogState::tapDay(int position, int day) {
    const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Event);
    if (item && day >= 0 && day < DialogEntry::dayCount) {
        emit actionTapped(item->action() + Suffix::day + QString::number(day));
    }
}

void ChoralinkPopUpDialogState::slideVolume(int position, double value) {
    const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Event);
    if (!item) {
        return;
    }
    if (const std::optional<int> n = DialogRules::eventVolume(*item, value)) {
        emit actionTapped(item->action() + Suffix::volume + QString::number(*n));
    }
}

void ChoralinkPopUpDialogState::openOptions(int position) {
    const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Choice);
    // A choice without options would open an empty list, so nothing opens.
    if (!item || item->choices().isEmpty()) {
        return;
    }
    m_optionItem = item;
    m_timePicker.cancel();
    m_optionList.openWith(item->choices(), DialogRules::shownChoice(*item));
}

void ChoralinkPopUpDialogState::onOptionChosen(int option) {
    const ChoralinkItemPtr item = std::exchange(m_optionItem, nullptr);
    if (!item) {
        return;
    }
    if (const std::optional<int> p = DialogRules::choicePosition(*item, option)) {
        emit actionTapped(item->action() + QString::number(*p));
    }
}

void ChoralinkPopUpDialogState::setChoiceSwitch(int position, bool on) {
    const DialogEntry* entry = entryFor(position);
    const ChoralinkItemPtr next = itemAt(position + 1);
    if (entry && entry->hasSwitch() && next) {
        emit actionTapped(next->action() + modeSuffix(on));
    }
}

void ChoralinkPopUpDialogState::submitEdit(int position) {
    const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Edit);
    const QString text = m_inputs.text ? m_inputs.text->text() : QString();
    if (!item || text.isEmpty()) {
        return;
    }
    if (m_inputs.items) {
        m_inputs.items->setCaption(position, text);
    }
    emit closeRequested();
    emit actionTapped(item->action() + text);
}

// Sends no command; the user name goes out together with the password in submitLogin().
void ChoralinkPopUpDialogState::submitUserName(int position) {
    if (itemOfKind(position, ChoralinkItemType::Login) && m_inputs.userName) {
        logDialog(QStringLiteral("Submit Username: ") + m_inputs.userName->text());
    }
}

void ChoralinkPopUpDialogState::submitLogin(int position, bool fromPasswordField) {
    const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Login);
    if (!item || !m_inputs.userName || !m_inputs.password) {
        return;
    }
    const QString& user = m_inputs.userName->text();
    const QString& password = m_inputs.password->text();
    // The keyboard's submit in the password field may send an empty password; the button not.
    const bool complete = !user.isEmpty() && (fromPasswordField || !password.isEmpty());
    if (!complete) {
        return;
    }
    emit popUpTapped(item->action() + user + Suffix::loginSeparator + password, true);
    emit closeRequested();
}

void ChoralinkPopUpDialogState::toggleCheck(int position, bool on) {
    const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Check);
    if (!item) {
        return;
    }
    // The switch shows its new state at once, before the server's answer.
    if (m_inputs.items) {
        m_inputs.items->setChecked(position, on ? 1 : 0);
    } else {
        item->checked = on ? 1 : 0;
    }
    emit updateRequested();
    emit actionTapped(item->action() + onOff(on));
}

void ChoralinkPopUpDialogState::rockerStep(int position, bool up) {
    if (const ChoralinkItemPtr item = itemOfKind(position, ChoralinkItemType::Rocker)) {
        emit actionTapped(item->action() + (up ? Suffix::plus : Suffix::minus));
    }
}

void ChoralinkPopUpDialogState::outsideTapped() {
    logDialog(QStringLiteral("ChoralinkPopupMenu: close popup"));
    emit closeRequested();
}

// Deliberately emits nothing, so a tap on the card leaves the dialog open, unlike outsideTapped().
void ChoralinkPopUpDialogState::insideTapped() {
    logDialog(QStringLiteral("ChoralinkPopupMenu: do not close popup"));
}

void ChoralinkPopUpDialogState::closeTapped() {
    emit closeRequested();
}

void ChoralinkPopUpDialogState::dismissOverlays() {
    m_timePicker.cancel();
    m_optionList.cancel();
    // With both items dropped, a confirmation or choice that still arrives finds null and sends no
    // command.
    m_pickerItem.reset();
    m_optionItem.reset();
}

// Entries are refreshed in place and not rebuilt, so their views and any typed text stay.
// contentChanged covers the dialog's own texts, such as closeName().
void ChoralinkPopUpDialogState::retranslate() {
    for (DialogEntry* entry : std::as_const(m_entries)) {
        entry->refresh();
    }
    emit contentChanged();
}
