/*
 * Finds the volume action for a key code by searching the key lists of the shortcut table, so the
 * keys themselves are not repeated here.
 */
#include "volumekeys.h"

#include <ui/shortcuttable.h>

#include <array>

namespace {
struct TableAction {
    ShortcutTable::Action shortcut;
    VolumeKeys::Action action;
};

constexpr std::array tableActions{
    TableAction{ShortcutTable::VolumeUp, VolumeKeys::Action::Up},
    TableAction{ShortcutTable::VolumeDown, VolumeKeys::Action::Down},
    TableAction{ShortcutTable::Mute, VolumeKeys::Action::Mute},
};
} // namespace

std::optional<VolumeKeys::Action> VolumeKeys::actionFor(int key) {
    for (const TableAction& t : tableActions) {
        for (const QKeyCombination& combination : ShortcutTable::entry(t.shortcut).keys) {
            // Key_unknown must not match, or an unrecognised key could change the volume.
            // Combinations with modifiers are skipped because the caller passes a bare key.
            if (combination.key() != Qt::Key_unknown && combination.key() == key &&
                combination.keyboardModifiers() == Qt::NoModifier) {
                return t.action;
            }
        }
    }
    return std::nullopt;
}
