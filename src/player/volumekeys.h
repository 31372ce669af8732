#pragma once

#include <QStringList>

#include <optional>

// The keys that change the active room's volume: the platform's volume keys (phones, and the
// media keys of desktop keyboards) and, in the main window, + / - / M.
struct VolumeKeys {
    enum class Action { Up, Down, Mute };

    static std::optional<Action> actionFor(int key);
    // The key sequences of one action, for the window's shortcuts.
    static QStringList sequences(Action action);
};
