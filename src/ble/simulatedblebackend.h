#pragma once

#include "blebackend.h"
#include "simulatedspeaker.h"

#include <QList>
#include <QString>

#include <chrono>

// The simulated radio, and what its scan sees besides the speaker.
struct SimulatedRadio {
    bool present = true;
    bool on = true;
    // The program may switch the radio on and off (Android).
    bool switchable = false;
    // After being asked to switch on, the radio is on at the n-th look; -1: never.
    int onAfterLooks = 3;
    // A scan fails although the radio is on (refused permissions, the platform busy).
    bool scanFails = false;
    // The speaker does not answer a connection attempt.
    bool connectUnanswered = false;
    std::chrono::milliseconds connectTime{5};
    QList<BleScanResult> others = {
        {QStringLiteral("11:22:33:44:55:66"), QStringLiteral("Headphones"), -70},
        // Named like a speaker but for the blank: not one.
        {QStringLiteral("22:33:44:55:66:77"), QStringLiteral("pi-lumeno "), -80},
    };
};

// The Bluetooth LE central role played in-process against one SimulatedSpeaker (and a few
// devices that are no speakers): for the demo (--simulated-speaker) and for tests, where this
// machine has no radio. Every answer is a queued signal, as a radio's would be.
class SimulatedBleBackend : public BleBackend {
    Q_OBJECT

public:
    using Radio = SimulatedRadio;

    explicit SimulatedBleBackend(SimulatedSpeaker::Setup speaker = {}, Radio radio = {},
                                 QObject* parent = nullptr);

    SimulatedSpeaker& speaker() { return m_speaker; }
    Radio& radio() { return m_radio; }
    // The user switches the radio (a test's hand on the system settings).
    void setAdapterOn(bool on);
    bool isConnected() const { return m_connected; }
    // How often the program switched the radio on and off.
    int switchedOn() const { return m_switchedOn; }
    int switchedOff() const { return m_switchedOff; }

    bool hasAdapter() const override { return m_radio.present; }
    bool isAdapterOn() const override;
    bool canSwitchAdapter() const override { return m_radio.switchable; }
    void switchAdapter(bool on) override;
    void startScan(std::chrono::milliseconds limit) override;
    void stopScan() override;
    void connectDevice(const QString& id) override;
    void disconnectDevice() override;
    void discoverServices() override;
    void openService(const QString& service) override;
    void enableNotifications(const QString& service, const QString& characteristic) override;
    void write(const QString& service, const QString& characteristic, const QByteArray& bytes,
               bool withResponse) override;

private:
    template <typename F> void later(F&& f) {
        QMetaObject::invokeMethod(this, f, Qt::QueuedConnection);
    }

    SimulatedSpeaker m_speaker;
    // Changes when looked at while switching on.
    mutable Radio m_radio;
    // Looks at the radio since it was asked to switch on; -1: not asked.
    mutable int m_looks = -1;
    int m_switchedOn = 0;
    int m_switchedOff = 0;
    int m_scan = 0;    // the running scan's number; 0 none
    int m_attempt = 0; // the running connection attempt's number
    bool m_connected = false;
    bool m_notifying = false;
};
