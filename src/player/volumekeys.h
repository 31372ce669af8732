#pragma once

#include <optional>

// The keys that change the active room's volume: the platform's volume keys (phones, and the
// media keys of desktop keyboards) and + / - / M, as the window's shortcut table has them.
struct VolumeKeys {
    enum class Action { Up, Down, Mute };

    static std::optional<Action> actionFor(int key);
};
