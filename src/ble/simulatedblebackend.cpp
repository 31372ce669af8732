/*
 * Plays a Bluetooth central without a radio: calls become queued calls or timers that later emit
 * the answering signals. Written bytes go straight to the speaker, and its notifications come back
 * through the connections made in the constructor, which let them pass only while a link is up and
 * notifications are enabled. A caller therefore connects first and enables notifications before it
 * writes. Connection attempts are numbered, so the answer to a replaced or abandoned attempt is
 * dropped.
 */
#include "simulatedblebackend.h"

#include <QTimer>
#include <QUuid>

SimulatedBleBackend::SimulatedBleBackend(SimulatedSpeaker::Setup speaker, Radio radio,
                                         QObject* parent)
    : BleBackend(parent), m_speaker(std::move(speaker)), m_radio(std::move(radio)) {
    connect(&m_speaker, &SimulatedSpeaker::notify, this, [this](const QByteArray& bytes) {
        if (m_connected && m_notifying) {
            emit notified(bytes);
        }
    });
    // The flags are cleared before the signal goes out, so a slot that asks isConnected() or
    // reconnects at once finds no old link. A drop without a link stays silent.
    connect(&m_speaker, &SimulatedSpeaker::dropLink, this, [this] {
        if (m_connected) {
            m_connected = false;
            m_notifying = false;
            emit disconnected();
        }
    });
}

void SimulatedBleBackend::setAdapterOn(bool on) {
    m_radio.on = on;
    m_looks = -1;
    emit adapterChanged();
}

bool SimulatedBleBackend::isAdapterOn() const {
    // Each call counts as one look, so extra calls bring the switch-on forward. With onAfterLooks
    // 3, switchAdapter(true) sets the count to 0, two calls still return false, and the third
    // turns the radio on.
    if (!m_radio.on && m_looks >= 0 && m_radio.onAfterLooks >= 0 &&
        ++m_looks >= m_radio.onAfterLooks) {
        m_radio.on = true;
    }
    return m_radio.present && m_radio.on;
}

// Emits no adapterChanged(), unlike setAdapterOn(); the caller learns of the new state by asking
// isAdapterOn().
void SimulatedBleBackend::switchAdapter(bool on) {
    if (!m_radio.switchable || !m_radio.present) {
        return;
    }
    if (on) {
        ++m_switchedOn;
        m_looks = 0;
    } else {
        ++m_switchedOff;
        m_radio.on = false;
        m_looks = -1;
    }
}

void SimulatedBleBackend::startScan(std::chrono::milliseconds limit) {
    const int scan = ++m_scan;
    // Reads the flags directly, so starting a scan does not count as a look at the radio.
    if (!m_radio.present || !m_radio.on || m_radio.scanFails) {
        later([this, scan] {
            if (scan == m_scan) {
                m_scan = 0;
                emit scanFailed(m_radio.scanFails
                                    ? QStringLiteral("Missing permission to scan.")
                                    : QStringLiteral("The Bluetooth adapter is powered off."));
            }
        });
        return;
    }
    // A scan lasts its whole time limit, as the platform's does.
    QTimer::singleShot(limit, this, [this, scan] {
        if (scan != m_scan) {
            return;
        }
        m_scan = 0;
        QList<BleScanResult> results = m_radio.others;
        // The speaker goes second, between the other devices; with no others the index falls to 0,
        // because inserting past the end of a list is not allowed.
        results.insert(
            qMin<qsizetype>(1, results.size()),
            BleScanResult{m_speaker.setup().id, m_speaker.setup().name, m_speaker.setup().rssi});
        emit scanFinished(results);
    });
}

void SimulatedBleBackend::stopScan() {
    m_scan = 0;
}

void SimulatedBleBackend::connectDevice(const QString& id) {
    const int attempt = ++m_attempt;
    if (id != m_speaker.setup().id) {
        later([this, attempt] {
            if (attempt == m_attempt) {
                emit connectFailed(QStringLiteral("The device is not a setup device."));
            }
        });
        return;
    }
    // Neither connected() nor connectFailed() follows, so ending the wait is up to the caller.
    if (m_radio.connectUnanswered) {
        return;
    }
    QTimer::singleShot(m_radio.connectTime, this, [this, attempt] {
        if (attempt == m_attempt) {
            m_connected = true;
            emit connected();
        }
    });
}

void SimulatedBleBackend::disconnectDevice() {
    // The new number invalidates a connection still being made. No disconnected() is emitted, as
    // the caller ended the link itself.
    ++m_attempt;
    m_connected = false;
    m_notifying = false;
    m_speaker.linkLost();
}

void SimulatedBleBackend::discoverServices() {
    later([this] {
        // The link is tested when the queued call runs, since it can drop between request and
        // answer.
        if (!m_connected) {
            return;
        }
        emit serviceDiscovered(SimulatedSpeaker::genericAccessService());
        // Platforms report UUIDs in their own spelling.
        emit serviceDiscovered(u'{' + m_speaker.setupService().toUpper() + u'}');
    });
}

void SimulatedBleBackend::openService(const QString& service) {
    later([this, service] {
        if (!m_connected) {
            return;
        }
        // Compared as UUIDs because discovery reported the service in capitals and braces, which
        // as text would differ from setupService().
        const bool setup = QUuid(service) == QUuid(m_speaker.setupService());
        emit serviceOpened(
            service,
            setup ? m_speaker.setupCharacteristics()
                  : QList<BleCharacteristicInfo>{
                        {QStringLiteral("00002a00-0000-1000-8000-00805f9b34fb"), false, false}});
    });
}

void SimulatedBleBackend::enableNotifications(const QString& service,
                                              const QString& characteristic) {
    later([this, service, characteristic] {
        if (!m_connected) {
            return;
        }
        m_notifying = true;
        emit notificationsEnabled(service, characteristic);
    });
}

void SimulatedBleBackend::write(const QString&, const QString&, const QByteArray& bytes, bool) {
    if (!m_connected) {
        later([this] { emit writeDone(QStringLiteral("Not connected.")); });
        return;
    }
    // The speaker takes the bytes within this call, whatever service and characteristic were
    // named; only the confirmation is queued.
    m_speaker.receive(bytes);
    later([this] { emit writeDone(QString()); });
}
