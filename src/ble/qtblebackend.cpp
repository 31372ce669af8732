/*
 * Drives Qt Bluetooth as a central and reports back through signals. A finished scan fills the
 * table of seen devices, connecting looks its id up there, and after the link is up the caller
 * discovers services, opens one, switches notifications on and writes. Disconnecting clears the
 * link flag, services, pending switches and controller, and runs first in every new connection.
 * The attempt counter separates answers of the current attempt from late ones. Failures found
 * inside a call are sent from the event loop, after that call has returned.
 */
#include "qtblebackend.h"

#include "qtbluetoothlogfilter.h"
#include <bleprotocol/blelogging.h>

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothUuid>
#include <QLowEnergyController>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QTimer>

namespace {

// Gives lower-case text with dashes and no braces, the same form as the service constants of the
// protocol.
QString uuidText(const QBluetoothUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces);
}

} // namespace

QtBleBackend::QtBleBackend(QObject* parent) : BleBackend(parent) {
    QtBluetoothLogFilter::install();
#ifndef Q_OS_IOS
    // Raised for any change of host mode, so a move between connectable and discoverable arrives
    // here too, not just on and off.
    connect(&m_local, &QBluetoothLocalDevice::hostModeStateChanged, this,
            &BleBackend::adapterChanged);
#endif
}

QtBleBackend::~QtBleBackend() {
    // Detaches services and controller from this object before the base destructor deletes them as
    // children; otherwise their signals could reach a backend that is already partly destroyed.
    disconnectDevice();
}

bool QtBleBackend::localAdapterPresent() {
#ifdef Q_OS_IOS
    return true;
#else
    // Asks the system's adapter list and so needs no backend object, while hasAdapter asks about
    // the one device this backend holds.
    return !QBluetoothLocalDevice::allDevices().isEmpty();
#endif
}

// iOS shows no local adapter to programs: every device the app runs on has Bluetooth LE, and a
// radio that is switched off (or a refused permission) fails the scan, which the setup reports.
// Not buildable here; kept behind the platform switch.

bool QtBleBackend::hasAdapter() const {
#ifdef Q_OS_IOS
    return true;
#else
    return m_local.isValid();
#endif
}

bool QtBleBackend::isAdapterOn() const {
#ifdef Q_OS_IOS
    return true;
#else
    // Any mode other than powered off counts as on, whether or not the machine can be discovered.
    return m_local.isValid() && m_local.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
#endif
}

bool QtBleBackend::canSwitchAdapter() const {
#ifdef Q_OS_ANDROID
    return true;
#else
    return false;
#endif
}

void QtBleBackend::switchAdapter(bool on) {
    if (!canSwitchAdapter()) {
        return;
    }
#ifndef Q_OS_IOS
    // Compiled out on iOS because m_local is not declared there; on the other platforms only
    // Android gets past the check above.
    if (on) {
        m_local.powerOn();
    } else {
        m_local.setHostMode(QBluetoothLocalDevice::HostPoweredOff);
    }
#endif
}

// The key of m_seen and the id that connectDevice expects. Apple's systems hide the hardware
// address and give a UUID instead, so an id from one platform means nothing on another.
QString QtBleBackend::idOf(const QBluetoothDeviceInfo& info) {
#if defined(Q_OS_MACOS) || defined(Q_OS_IOS)
    return info.deviceUuid().toString(QUuid::WithoutBraces);
#else
    return info.address().toString();
#endif
}

void QtBleBackend::startScan(std::chrono::milliseconds limit) {
    // Ensures a single agent: without it the handlers of an earlier scan could still report.
    stopScan();
    m_agent = new QBluetoothDeviceDiscoveryAgent(this);
    // Results are handed over only when the scan finishes, so this limit is also how long the
    // caller waits for them; Qt takes 0 as no limit.
    m_agent->setLowEnergyDiscoveryTimeout(int(limit.count()));
    QBluetoothDeviceDiscoveryAgent* agent = m_agent;
    connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, this, [this, agent] {
        QList<BleScanResult> results;
        // Replaced only when a scan finishes, so after a failed or stopped scan the devices of the
        // last finished one can still be connected.
        m_seen.clear();
        const QList<QBluetoothDeviceInfo> devices = agent->discoveredDevices();
        for (const QBluetoothDeviceInfo& info : devices) {
            // Skips devices that offer classic Bluetooth only; a device with both kinds has this
            // bit set and passes.
            if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) {
                continue;
            }
            const QString id = idOf(info);
            m_seen.insert(id, info);
            results.append(BleScanResult{id, info.name(), int(info.rssi())});
        }
        // Deleted later because this code runs inside the agent's own signal. The QPointer m_agent
        // turns null once the agent is gone.
        agent->deleteLater();
        // Sent last, when m_seen is complete, so a receiver may connect to a result or start a new
        // scan straight from its slot.
        emit scanFinished(results);
    });
    connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this, agent] {
        const QString error = agent->errorString();
        agent->deleteLater();
        emit scanFailed(error);
    });
    agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void QtBleBackend::stopScan() {
    if (m_agent) {
        // Cut off before stop, which can itself emit signals: a scan stopped by the caller reports
        // neither a result nor a failure.
        m_agent->disconnect(this);
        m_agent->stop();
        m_agent->deleteLater();
    }
}

void QtBleBackend::connectDevice(const QString& id) {
    disconnectDevice();
    // Gives this attempt its own number. From 4, disconnectDevice goes to 5 and this line to 6, so
    // a failure still queued for attempt 4 no longer matches.
    ++m_attempt;
    // Only ids from the last finished scan are known; before any scan, each id fails.
    const auto found = m_seen.constFind(id);
    if (found == m_seen.constEnd()) {
        failConnect(QStringLiteral("unknown device"));
        return;
    }
    m_controller = QLowEnergyController::createCentral(*found, this);
    QLowEnergyController* controller = m_controller;
    connect(controller, &QLowEnergyController::connected, this, [this] {
        m_linkUp = true;
        emit connected();
    });
    connect(controller, &QLowEnergyController::disconnected, this, [this] {
        // A controller can also report disconnected when no link ever came up; that case is left
        // to the error path, so the receiver hears of a lost link only after a connected one.
        if (m_linkUp) {
            m_linkUp = false;
            emit disconnected();
        }
    });
    connect(controller, &QLowEnergyController::errorOccurred, this,
            [this, controller](QLowEnergyController::Error) { onControllerError(controller); });
    connect(controller, &QLowEnergyController::serviceDiscovered, this,
            [this](const QBluetoothUuid& uuid) { emit serviceDiscovered(uuidText(uuid)); });
    // Some failures (no such device, adapter off) are reported from inside this call.
    controller->connectToDevice();
}

void QtBleBackend::onControllerError(QLowEnergyController* controller) {
    if (m_linkUp) {
        // The link's end follows as disconnected.
        qCInfo(lcBle).noquote() << controller->errorString();
        return;
    }
    // A refused connection or a device gone while connecting: BlueZ's backend reports the error
    // while the controller still says it is connecting, and nothing else follows.
    failConnect(controller->errorString());
}

void QtBleBackend::failConnect(const QString& error) {
    // Copied now, because the counter may have moved on by the time the queued call runs.
    const int attempt = m_attempt;
    QMetaObject::invokeMethod(
        this,
        [this, attempt, error] {
            // If attempt 6 reports two errors, both are queued with 6. The first moves the counter
            // to 7 and is sent, the second no longer matches. A link that came up in the meantime
            // also silences the failure.
            if (attempt == m_attempt && !m_linkUp) {
                // One answer per attempt.
                ++m_attempt;
                // The counter has already moved, so a slot may call connectDevice from here and
                // its new attempt is not affected by older failures.
                emit connectFailed(error);
            }
        },
        Qt::QueuedConnection);
}

// Also used to clear up before a new attempt. The handlers are removed before the link closes, so
// the caller gets no disconnected signal for a link it ends itself.
void QtBleBackend::disconnectDevice() {
    // An attempt under way gets no answer any more.
    ++m_attempt;
    m_linkUp = false;
    for (const QPointer<QLowEnergyService>& service : std::as_const(m_services)) {
        if (service) {
            // Stops late states, notifications and write answers of the old link from being taken
            // for those of the next one.
            service->disconnect(this);
            service->deleteLater();
        }
    }
    m_services.clear();
    m_enabling.clear();
    if (m_controller) {
        QLowEnergyController* controller = m_controller;
        // Cleared before the link is down, so discoverServices and openService do nothing from
        // here on and a new controller can be created while this one closes.
        m_controller = nullptr;
        controller->disconnect(this);
        // Kept until its link is down: a controller deleted while it closes the link cuts the
        // closing short.
        if (controller->state() == QLowEnergyController::UnconnectedState) {
            // An unconnected controller would report no further state change, so waiting for one
            // would keep it until the backend itself is destroyed.
            controller->deleteLater();
        } else {
            // The controller is its own receiver here, which keeps this connection independent of
            // the backend's. It is made before disconnectFromDevice, so a state change inside that
            // call is not missed.
            connect(controller, &QLowEnergyController::stateChanged, controller,
                    [controller](QLowEnergyController::ControllerState state) {
                        if (state == QLowEnergyController::UnconnectedState) {
                            controller->deleteLater();
                        }
                    });
            controller->disconnectFromDevice();
        }
    }
}

// Services arrive one by one through serviceDiscovered; without a controller the call does
// nothing.
void QtBleBackend::discoverServices() {
    if (m_controller) {
        m_controller->discoverServices();
    }
}

void QtBleBackend::openService(const QString& service) {
    // Opening a service twice gives no second serviceOpened. The text passed here is the key, so
    // later calls for notifications and writes must spell the UUID the same way.
    if (!m_controller || m_services.contains(service)) {
        return;
    }
    QLowEnergyService* object =
        m_controller->createServiceObject(QBluetoothUuid(QUuid::fromString(service)), this);
    // Qt gives no object for a service it has not discovered, so a service is opened only after
    // serviceDiscovered has named it.
    if (object == nullptr) {
        return;
    }
    // Stored before the details are requested, because onServiceState looks the object up by this
    // key.
    m_services.insert(service, object);
    connect(object, &QLowEnergyService::stateChanged, this,
            [this, service] { onServiceState(service); });
    // The value is passed on without its characteristic, so notifications of all open services
    // come through the same signal.
    connect(
        object, &QLowEnergyService::characteristicChanged, this,
        [this](const QLowEnergyCharacteristic&, const QByteArray& value) { emit notified(value); });
    // An empty text means success. Qt emits this signal for writes with response; write itself
    // answers the others.
    connect(object, &QLowEnergyService::characteristicWritten, this,
            [this] { emit writeDone(QString()); });
    connect(object, &QLowEnergyService::descriptorWritten, this,
            [this, service](const QLowEnergyDescriptor& descriptor) {
                if (descriptor.type() ==
                        QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration &&
                    m_enabling.contains(service)) {
                    // Taking the entry out as it is reported gives one signal for each switch.
                    emit notificationsEnabled(service, m_enabling.take(service));
                }
            });
    connect(object, &QLowEnergyService::errorOccurred, this,
            [this](QLowEnergyService::ServiceError error) {
                if (error == QLowEnergyService::CharacteristicWriteError) {
                    emit writeDone(QStringLiteral("characteristic write error"));
                } else {
                    qCInfo(lcBle).noquote() << QStringLiteral("service error ") << int(error);
                }
            });
    object->discoverDetails();
}

void QtBleBackend::onServiceState(const QString& service) {
    QLowEnergyService* object = m_services.value(service);
    // Runs on each state change and passes only once the details are known; before that the
    // characteristic list would be incomplete.
    if (object == nullptr || object->state() != QLowEnergyService::RemoteServiceDiscovered) {
        return;
    }
    QList<BleCharacteristicInfo> characteristics;
    const QList<QLowEnergyCharacteristic> all = object->characteristics();
    for (const QLowEnergyCharacteristic& c : all) {
        // Write with and without response are merged into one flag, so a receiver learns that a
        // characteristic can be written but not in which way.
        const auto p = c.properties();
        characteristics.append(
            BleCharacteristicInfo{uuidText(c.uuid()), bool(p & QLowEnergyCharacteristic::Notify),
                                  bool(p & (QLowEnergyCharacteristic::Write |
                                            QLowEnergyCharacteristic::WriteNoResponse))});
    }
    emit serviceOpened(service, characteristics);
}

void QtBleBackend::enableNotifications(const QString& service, const QString& characteristic) {
    QLowEnergyService* object = m_services.value(service);
    if (object == nullptr) {
        return;
    }
    const QLowEnergyCharacteristic c =
        object->characteristic(QBluetoothUuid(QUuid::fromString(characteristic)));
    // Switching notifications on is writing 1, 0 to the configuration descriptor, on every
    // platform.
    const QLowEnergyDescriptor descriptor =
        c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    if (!descriptor.isValid()) {
        // With no descriptor to write, the switch is answered as done. The timer delays the signal
        // until this call has returned, as the caller would see with a real descriptor write.
        QTimer::singleShot(0, this, [this, service, characteristic] {
            emit notificationsEnabled(service, characteristic);
        });
        return;
    }
    // The descriptor does not tell its characteristic; one switch per service is under way.
    m_enabling.insert(service, characteristic);
    object->writeDescriptor(descriptor, QLowEnergyCharacteristic::CCCDEnableNotification);
}

void QtBleBackend::write(const QString& service, const QString& characteristic,
                         const QByteArray& bytes, bool withResponse) {
    QLowEnergyService* object = m_services.value(service);
    if (object == nullptr) {
        // Sent from the event loop, so a caller that starts its next write on writeDone is not
        // called back while still inside this one.
        QTimer::singleShot(0, this, [this] { emit writeDone(QStringLiteral("no service")); });
        return;
    }
    const QLowEnergyCharacteristic c =
        object->characteristic(QBluetoothUuid(QUuid::fromString(characteristic)));
    object->writeCharacteristic(c, bytes,
                                withResponse ? QLowEnergyService::WriteWithResponse
                                             : QLowEnergyService::WriteWithoutResponse);
    // Here writeDone means that the bytes were handed to Qt, not that the device has received
    // them.
    if (!withResponse) {
        // A write without response has no answer to wait for.
        QTimer::singleShot(0, this, [this] { emit writeDone(QString()); });
    }
}
