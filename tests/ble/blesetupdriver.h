#pragma once

// Drives the speaker setup's state as its screen does (taps an entry by its caption, types into
// the popup and presses OK) and waits for its steps: the tests against the simulated speaker and
// those against the Qt Bluetooth backend use the same hands.

#include <ble/blesetupstate.h>

#include <QStringList>
#include <QTest>

namespace BleSetupDriver {

inline bool waitFor(const BleSetupState& state, BleSetupState::Step step, int timeoutMs = 5000) {
    return QTest::qWaitFor([&] { return state.step() == step; }, timeoutMs);
}

inline QStringList captions(BleSetupState& state) {
    QStringList list;
    for (int row = 0; row < state.entries()->rowCount(); ++row) {
        list << state.entries()->itemAt(row)->caption();
    }
    return list;
}

// Taps the entry with this caption; false when there is none.
inline bool tap(BleSetupState& state, const QString& caption) {
    const int row = int(captions(state).indexOf(caption));
    if (row < 0) {
        return false;
    }
    state.tapEntry(row);
    return true;
}

// Types into the open popup and presses OK.
inline void submit(BleSetupState& state, const QString& text) {
    state.popupEntry()->setText(text);
    state.submitPopup();
}

} // namespace BleSetupDriver
