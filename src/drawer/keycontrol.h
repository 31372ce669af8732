#pragma once

#include <QString>
#include <QStringList>

// The keyboard's way through the controls of a drawer row or menu entry: Left and Right step
// through them, wrapping round, and a row starts on the row itself where it can be used.
namespace KeyControl {

// The control after `current` in the direction of `step` (counted from the first one when
// `current` is not among them); empty without controls.
inline QString next(const QStringList& controls, const QString& current, int step) {
    if (controls.isEmpty()) {
        return {};
    }
    const qsizetype at = qMax<qsizetype>(0, controls.indexOf(current));
    const qsizetype n = controls.size();
    return controls.at(((at + (step < 0 ? -1 : 1)) % n + n) % n);
}

// `preferred` when the row has it (or has no controls at all), else its first control.
inline QString first(const QStringList& controls, const QString& preferred) {
    return controls.isEmpty() || controls.contains(preferred) ? preferred : controls.first();
}

} // namespace KeyControl
