#include "keygesture.h"

KeyGesture::Gesture KeyGesture::of(int key, int modifiers) {
    // The keypad's Enter carries the keypad flag; it is the same key to a user.
    const Qt::KeyboardModifiers mods = Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        return Tap;
    }
    if ((key == Qt::Key_Menu && mods == Qt::NoModifier) ||
        (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        return Menu;
    }
    return NoGesture;
}
