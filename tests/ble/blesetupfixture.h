#pragma once

// The speaker setup's state against the simulated speaker, with scaled-down timings and the
// English texts: a flow that runs in milliseconds, driven as the screen drives it.

#include "blesetupdriver.h"
#include <ble/blelink.h>
#include <ble/blesetupstate.h>
#include <ble/simulatedblebackend.h>
#include <core/choralinklocalizations.h>

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Step = BleSetupState::Step;

struct BleSetupFixture {
    static BleTimings fastTimings() {
        BleTimings t;
        t.scanLimit = std::chrono::milliseconds(20);
        t.connectLimit = std::chrono::milliseconds(300);
        t.adapterPoll = std::chrono::milliseconds(2);
        t.adapterOffWait = std::chrono::milliseconds(2);
        t.closeDelay = std::chrono::milliseconds(30);
        t.replyLimit = std::chrono::milliseconds(500);
        return t;
    }

    explicit BleSetupFixture(SimulatedSpeaker::Setup speaker = {},
                             SimulatedBleBackend::Radio radio = {})
        : backend(std::move(speaker), std::move(radio)),
          texts(ChoralinkLocalizations::englishLocale()),
          state([this] { return &backend; },
                [this](QStringView key) { return texts.translate(key); },
                BleSetupState::Options{.timings = fastTimings()}),
          finished(&state, &BleSetupState::finished) {}

    bool waitFor(Step step, int timeoutMs = 5000) {
        return BleSetupDriver::waitFor(state, step, timeoutMs);
    }
    QStringList captions() { return BleSetupDriver::captions(state); }
    // Taps the entry with this caption; false when there is none.
    bool tap(const QString& caption) { return BleSetupDriver::tap(state, caption); }
    // Types into the open popup and presses OK.
    void submit(const QString& text) { BleSetupDriver::submit(state, text); }
    // From the start to the list of networks of the speaker.
    bool toNetworkList() {
        state.open();
        if (!tap(QStringLiteral("Make Tavik device discoverable")) || !waitFor(Step::DeviceList) ||
            !tap(backend.speaker().setup().name)) {
            return false;
        }
        return waitFor(Step::NetworkList);
    }
    // The last wifi-connect the speaker read.
    QJsonObject lastJoin() {
        const QList<QByteArray>& texts = backend.speaker().commandTexts();
        for (qsizetype i = texts.size() - 1; i >= 0; --i) {
            const QJsonObject command = QJsonDocument::fromJson(texts.at(i)).object();
            if (command.value(u"cmd").toString() == u"wifi-connect") {
                return command;
            }
        }
        return {};
    }

    SimulatedBleBackend backend;
    ChoralinkLocalizations texts;
    BleSetupState state;
    QSignalSpy finished;
};
