#include "volumekeys.h"

#include <QKeySequence>

#include <array>

namespace {
struct KeyAction {
    Qt::Key key;
    VolumeKeys::Action action;
};

constexpr std::array keyActions{
    KeyAction{Qt::Key_VolumeUp, VolumeKeys::Action::Up},
    KeyAction{Qt::Key_Plus, VolumeKeys::Action::Up},
    KeyAction{Qt::Key_VolumeDown, VolumeKeys::Action::Down},
    KeyAction{Qt::Key_Minus, VolumeKeys::Action::Down},
    KeyAction{Qt::Key_VolumeMute, VolumeKeys::Action::Mute},
    KeyAction{Qt::Key_M, VolumeKeys::Action::Mute},
};
} // namespace

std::optional<VolumeKeys::Action> VolumeKeys::actionFor(int key) {
    for (const KeyAction& k : keyActions) {
        if (k.key == key) {
            return k.action;
        }
    }
    return std::nullopt;
}

QStringList VolumeKeys::sequences(Action action) {
    QStringList list;
    for (const KeyAction& k : keyActions) {
        if (k.action == action) {
            list.append(QKeySequence(k.key).toString(QKeySequence::PortableText));
        }
    }
    return list;
}
