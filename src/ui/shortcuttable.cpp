/*
 * Turns one constant table of actions, keys and descriptions into what views and help output need:
 * portable key sequences looked up by action, readable key texts and descriptions looked up by
 * row. These lookups are static and depend on the table alone. An instance adds two flags, whether
 * the focus object takes typed text and whether the overlay is shown, and signals when either
 * flips. allows() takes both flags as arguments instead of reading them, so a QML binding that
 * passes the properties is evaluated again when they change.
 */
#include "shortcuttable.h"

#include <QGuiApplication>
#include <QKeySequence>

#include <algorithm>

namespace {

constexpr QKeyCombination ctrl(Qt::Key key) {
    return QKeyCombination(Qt::ControlModifier, key);
}

constexpr QKeyCombination key(Qt::Key key) {
    return QKeyCombination(key);
}

// In the order the overlay and --help list them.
const std::array kEntries{
    ShortcutTable::Entry{ShortcutTable::PlayPause, {key(Qt::Key_Space)}, "Play or pause"},
    ShortcutTable::Entry{ShortcutTable::Previous, {ctrl(Qt::Key_Left)}, "Previous title"},
    ShortcutTable::Entry{ShortcutTable::Next, {ctrl(Qt::Key_Right)}, "Next title"},
    ShortcutTable::Entry{
        ShortcutTable::VolumeUp, {key(Qt::Key_Plus), key(Qt::Key_VolumeUp)}, "Volume up one step"},
    ShortcutTable::Entry{ShortcutTable::VolumeDown,
                         {key(Qt::Key_Minus), key(Qt::Key_VolumeDown)},
                         "Volume down one step"},
    ShortcutTable::Entry{
        ShortcutTable::Mute, {key(Qt::Key_M), key(Qt::Key_VolumeMute)}, "Mute or unmute"},
    ShortcutTable::Entry{ShortcutTable::Search, {ctrl(Qt::Key_F)}, "Search"},
    ShortcutTable::Entry{ShortcutTable::Drawer, {key(Qt::Key_F9)}, "Open or close the drawer"},
    ShortcutTable::Entry{ShortcutTable::Back,
                         {key(Qt::Key_Escape), key(Qt::Key_Back)},
                         "Back (closes a menu, dialog, drawer or side screen first)",
                         true},
    ShortcutTable::Entry{ShortcutTable::Overlay,
                         {key(Qt::Key_F1), ctrl(Qt::Key_Question)},
                         "Show or hide these shortcuts"},
    ShortcutTable::Entry{ShortcutTable::Quit, {ctrl(Qt::Key_Q)}, "Quit", true},
};

QStringList keyTexts(const ShortcutTable::Entry& entry, QKeySequence::SequenceFormat format) {
    QStringList texts;
    for (const QKeyCombination& combination : entry.keys) {
        // An entry has three slots whatever it uses; skipping the unused ones keeps a one-key
        // action to one text.
        if (combination.key() != Qt::Key_unknown) {
            texts << QKeySequence(combination).toString(format);
        }
    }
    return texts;
}

bool validRow(int row) {
    return row >= 0 && row < int(kEntries.size());
}

} // namespace

ShortcutTable::ShortcutTable(QObject* parent) : QObject(parent) {
    // The cast fails under a plain QCoreApplication, which has no focus object; typing then stays
    // false.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::focusObjectChanged, this,
                &ShortcutTable::onFocusObjectChanged);
        // The signal reports only later changes, so a field that already has the focus is read
        // here.
        m_typing = takesText(QGuiApplication::focusObject());
    }
}

std::span<const ShortcutTable::Entry> ShortcutTable::entries() {
    return kEntries;
}

const ShortcutTable::Entry& ShortcutTable::entry(Action action) {
    const auto found = std::find_if(kEntries.begin(), kEntries.end(),
                                    [action](const Entry& e) { return e.action == action; });
    // An action without a row has no fallback: the result is dereferenced next, so a new Action
    // needs its entry in the table.
    Q_ASSERT(found != kEntries.end());
    return *found;
}

QStringList ShortcutTable::sequences(int action) {
    return keyTexts(entry(Action(action)), QKeySequence::PortableText);
}

bool ShortcutTable::allows(int action, bool typing, bool overlayShown) {
    if (overlayShown && action != Back && action != Overlay && action != Quit) {
        return false;
    }
    // With a text field focused and no overlay, Drawer rests because its row leaves whileTyping
    // false, while Back and Quit still act.
    return !typing || entry(Action(action)).whileTyping;
}

QString ShortcutTable::keysText(int row) {
    return validRow(row) ? keyTexts(kEntries[row], QKeySequence::NativeText).join(u" or ")
                         : QString();
}

QString ShortcutTable::description(int row) {
    return validRow(row) ? QString::fromLatin1(kEntries[row].description) : QString();
}

QString ShortcutTable::helpText() {
    QStringList keys;
    qsizetype width = 0;
    for (int row = 0; row < int(kEntries.size()); ++row) {
        keys << keysText(row);
        // The widest key text must be known before any line is built: if it has 12 characters,
        // each one is padded to 14.
        width = std::max(width, keys.last().size());
    }
    QString text;
    for (int row = 0; row < int(kEntries.size()); ++row) {
        text += QStringLiteral("  ") + keys[row].leftJustified(width + 2) +
                QString::fromLatin1(kEntries[row].description) + QLatin1Char('\n');
    }
    return text;
}

void ShortcutTable::setOverlayShown(bool shown) {
    if (m_overlayShown != shown) {
        m_overlayShown = shown;
        emit changed();
    }
}

bool ShortcutTable::closeOverlay() {
    if (!m_overlayShown) {
        return false;
    }
    setOverlayShown(false);
    return true;
}

bool ShortcutTable::takesText(const QObject* focusObject) {
    if (focusObject == nullptr) {
        return false;
    }
    // Matching by class name needs no private Qt Quick headers and also accepts subclasses, such
    // as the text fields of Qt Quick Controls.
    if (focusObject->inherits("QQuickTextInput")) {
        return true;
    }
    // A text area that only shows its text (selectable, read-only) leaves the keys alone.
    return focusObject->inherits("QQuickTextEdit") && !focusObject->property("readOnly").toBool();
}

void ShortcutTable::onFocusObjectChanged(QObject* focusObject) {
    const bool typing = takesText(focusObject);
    // Moving from one text field to another leaves the flag as it is and signals nothing.
    if (m_typing != typing) {
        m_typing = typing;
        emit changed();
    }
}
