/*
 * Works out what a dialog row shows from its item, at the moment the view asks, and passes the
 * row's input on to the dialog under the row's position. Slider and volume values pass through a
 * throttle first, whose callback calls the dialog's slide or slideVolume; a rocker's steps come in
 * by signal. Kind, position and the choice's switch are fixed in the constructor, so the dialog's
 * item list must be complete before its entries are made. The dialog is held by reference and has
 * to outlive the use of its entries.
 */
#include "dialogentry.h"

#include "choralinkpopupdialogstate.h"
#include "dialogrules.h"
#include "eventtime.h"
#include <core/choralinklocalizations.h>
#include <ui/choralinkrockerstate.h>
#include <ui/sendthrottle.h>

#include <QLocale>

namespace {

// The keys of the day buttons' one-letter labels, day 0 = Sunday first.
constexpr QStringView dayKeys[DialogEntry::dayCount] = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

// Compared exactly, case included: "On" or an empty mode reads as off.
constexpr QLatin1StringView modeOnText{"on"};

} // namespace

// The item count is read once, here. With 5 items a choice at position 3 gets the switch, while
// one at position 2 or 4 does not.
DialogEntry::DialogEntry(ChoralinkPopUpDialogState& dialog, ChoralinkItemPtr item, int position,
                         Kind kind, bool takesFocus, QObject* parent)
    : QObject(parent), m_dialog(dialog), m_item(std::move(item)), m_position(position),
      m_kind(kind), m_takesFocus(takesFocus) {
    // A choice second to last carries the switch of the entry after it.
    m_hasSwitch = kind == Kind::Choice && position == dialog.itemCount() - 2;
    // Slider and event share the one throttle member but call different dialog methods, so slide()
    // and slideVolume() check the kind before they offer a value. Other kinds leave the member
    // null.
    switch (kind) {
    case Kind::Slider:
        m_sliderThrottle = new SendThrottle(
            dialog.timings().sliderSendInterval,
            [this](double value) { m_dialog.slide(m_position, value); }, this);
        break;
    case Kind::Event:
        m_sliderThrottle = new SendThrottle(
            dialog.timings().sliderSendInterval,
            [this](double value) { m_dialog.slideVolume(m_position, value); }, this);
        break;
    case Kind::Rocker:
        m_rocker = new ChoralinkRockerState(dialog.timings().rocker, this);
        // With the entry as context object, the connection ends when the entry is destroyed.
        connect(m_rocker, &ChoralinkRockerState::rockerChanged, this,
                [this](bool up) { m_dialog.rockerStep(m_position, up); });
        break;
    default:
        break;
    }
    // The width is derived from the dialog's geometry, so the signal is passed on whichever part
    // of the geometry changed.
    connect(&dialog, &ChoralinkPopUpDialogState::geometryChanged, this, &DialogEntry::widthChanged);
}

DialogEntry::~DialogEntry() = default;

// Positions 0 and 1 both go without a top margin. In a list of four items the top margins are 0,
// 0, 6, 6 and the bottom margins 6, 6, 6, 0.
qreal DialogEntry::topMargin() const {
    return m_position <= 1 ? 0 : 6;
}

// Measured against the dialog's items, not its shown entries: only the last item's position drops
// the margin.
qreal DialogEntry::bottomMargin() const {
    return m_position == m_dialog.itemCount() - 1 ? 0 : 6;
}

// Signals at most once: a repeated call, or an entry not marked as made later, does nothing. The
// flag is set before the signal so that a handler reading made() already gets true.
void DialogEntry::makeNow() {
    if (m_madeLater && !m_laterDue) {
        m_laterDue = true;
        emit madeChanged();
    }
}

// Empty leaves the switch and takes no height. A new kind needs its own case, or it counts as 0
// high.
qreal DialogEntry::leastHeight(Kind kind) {
    switch (kind) {
    case Kind::Action:
    case Kind::Choice:
        return 40;
    case Kind::Text:
        return 16;
    case Kind::Slider:
    case Kind::Rocker:
        return 54;
    case Kind::Event:
        return 108;
    case Kind::Button:
    case Kind::Url:
        return 32;
    case Kind::Edit:
        return 88;
    case Kind::Check:
        return 38;
    case Kind::Login:
        return 154;
    case Kind::Spacer:
        return 1;
    case Kind::Empty:
        break;
    }
    return 0;
}

qreal DialogEntry::width() const {
    return m_dialog.entryWidth();
}

QString DialogEntry::translated(QStringView key) const {
    const ChoralinkLocalizations* texts = m_dialog.texts();
    // Without texts the key itself is shown, so keys have to be readable English.
    return texts ? texts->translate(key) : key.toString();
}

QString DialogEntry::label() const {
    return m_item->caption() + QStringLiteral(" - ") + m_item->info();
}

QString DialogEntry::accessibleName() const {
    switch (m_kind) {
    case Kind::Action:
        return label();
    case Kind::Event:
        return timeLabel();
    case Kind::Choice:
        return shownText();
    case Kind::Edit:
        // An edit entry without info is read out under the dialog's header text.
        return m_item->info().isEmpty() ? m_dialog.headerText() : m_item->info();
    default:
        return m_item->caption();
    }
}

QString DialogEntry::timeLabel() const {
    const std::optional<EventTime> time = EventTime::parse(m_item->time());
    return translated(u"Time:") + QLatin1Char(' ') + (time ? time->toString() : m_item->time());
}

bool DialogEntry::modeOn() const {
    return m_item->mode() == modeOnText;
}

// The list has seven values whatever the length of the item's day string; missing days read as
// unset. "0110" gives Monday and Tuesday set and the other five unset.
QList<bool> DialogEntry::days() const {
    QList<bool> set;
    set.reserve(dayCount);
    for (int d = 0; d < dayCount; ++d) {
        set.append(DialogRules::isDaySet(*m_item, d));
    }
    return set;
}

QStringList DialogEntry::dayLabels() const {
    QStringList labels;
    for (QStringView key : dayKeys) {
        labels.append(translated(key));
    }
    return labels;
}

QStringList DialogEntry::dayNames() const {
    // The buttons show one letter; the names read out are the whole day names.
    const ChoralinkLocalizations* texts = m_dialog.texts();
    const QLocale locale = texts ? texts->locale() : ChoralinkLocalizations::englishLocale();
    QStringList names;
    for (int d = 0; d < dayCount; ++d) {
        // QLocale counts Monday as 1 to Sunday as 7, so day 0 becomes 7 and days 1 to 6 pass
        // unchanged.
        names.append(locale.dayName(d == 0 ? 7 : d, QLocale::LongFormat));
    }
    return names;
}

QString DialogEntry::volumeLabel() const {
    return translated(u"Volume");
}

int DialogEntry::shownOption() const {
    return DialogRules::shownChoice(*m_item);
}

QString DialogEntry::shownText() const {
    const int shown = shownOption();
    // A selection outside the choices comes back as -1 and must not reach at(), which requires a
    // valid index.
    return shown < 0 ? QString() : m_item->choices().at(shown);
}

// Asked of the dialog on each call instead of being stored. Null without a switch, so callers
// check before reading.
ChoralinkItemPtr DialogEntry::following() const {
    return m_hasSwitch ? m_dialog.itemAt(m_position + 1) : nullptr;
}

bool DialogEntry::switchOn() const {
    const ChoralinkItemPtr next = following();
    return next && next->mode() == modeOnText;
}

QString DialogEntry::switchName() const {
    // The switch belongs to the timer after the choice: it is named by that timer's time.
    const ChoralinkItemPtr next = following();
    if (!next) {
        return {};
    }
    const std::optional<EventTime> time = EventTime::parse(next->time());
    return translated(u"Time:") + QLatin1Char(' ') + (time ? time->toString() : next->time());
}

TextEntryState* DialogEntry::textEntry() const {
    return m_dialog.textEntry();
}

TextEntryState* DialogEntry::userNameEntry() const {
    return m_dialog.userNameEntry();
}

TextEntryState* DialogEntry::passwordEntry() const {
    return m_dialog.passwordEntry();
}

void DialogEntry::tap() {
    m_dialog.tap(m_position);
}

void DialogEntry::slide(double value) {
    if (m_sliderThrottle && m_kind == Kind::Slider) {
        m_sliderThrottle->offer(value);
    }
}

// Ends a drag: a value still held by the throttle goes out now instead of waiting for its period.
void DialogEntry::releaseSlider() {
    if (m_sliderThrottle && m_kind == Kind::Slider) {
        m_sliderThrottle->flush();
    }
}

void DialogEntry::openTimePicker() {
    m_dialog.openTimePicker(m_position);
}

void DialogEntry::setMode(bool on) {
    m_dialog.setMode(m_position, on);
}

void DialogEntry::tapDay(int day) {
    m_dialog.tapDay(m_position, day);
}

void DialogEntry::slideVolume(double value) {
    if (m_sliderThrottle && m_kind == Kind::Event) {
        m_sliderThrottle->offer(value);
    }
}

void DialogEntry::releaseVolume() {
    if (m_sliderThrottle && m_kind == Kind::Event) {
        m_sliderThrottle->flush();
    }
}

void DialogEntry::openOptions() {
    m_dialog.openOptions(m_position);
}

// The position passed is the choice's own, not that of the entry the switch belongs to.
void DialogEntry::setSwitch(bool on) {
    m_dialog.setChoiceSwitch(m_position, on);
}

void DialogEntry::submit() {
    m_dialog.submitEdit(m_position);
}

void DialogEntry::submitUserName() {
    m_dialog.submitUserName(m_position);
}

void DialogEntry::submitLogin(bool fromPasswordField) {
    m_dialog.submitLogin(m_position, fromPasswordField);
}

void DialogEntry::toggle(bool on) {
    m_dialog.toggleCheck(m_position, on);
}
