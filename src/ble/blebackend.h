#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <chrono>

// One device seen by a scan.
struct BleScanResult {
    QString id; // the platform's identifier: an address, or a UUID on Apple systems
    QString name;
    int rssi = 0;
};

// A characteristic of an opened service, with the two properties the setup uses.
struct BleCharacteristicInfo {
    QString uuid;
    bool canNotify = false;
    bool canWrite = false;
};

// The Bluetooth LE central role as the speaker setup uses it: the adapter, a scan with a time
// limit, one connection, its services and characteristics, writes and notifications. Every
// answer arrives as a signal on the user-interface thread, never from inside the call.
// Implementations: QtBleBackend (Qt Bluetooth, a real radio) and SimulatedBleBackend (an
// in-process speaker, for demos and tests).
class BleBackend : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool hasAdapter() const = 0;
    virtual bool isAdapterOn() const = 0;
    // Whether this platform lets the program switch the radio on and off (Android).
    virtual bool canSwitchAdapter() const = 0;
    virtual void switchAdapter(bool on) = 0;

    // Ends with scanFinished (every device seen) or scanFailed.
    virtual void startScan(std::chrono::milliseconds limit) = 0;
    virtual void stopScan() = 0;

    // Ends with connected or connectFailed; a made connection ends with disconnected.
    virtual void connectDevice(const QString& id) = 0;
    // Ends the connection or the attempt; no signal follows.
    virtual void disconnectDevice() = 0;

    // After connected: serviceDiscovered for every service of the device.
    virtual void discoverServices() = 0;
    // serviceOpened with the service's characteristics, in their order.
    virtual void openService(const QString& service) = 0;
    // notificationsEnabled once the device has them switched on (its configuration
    // descriptor written with 1, 0).
    virtual void enableNotifications(const QString& service, const QString& characteristic) = 0;
    // writeDone once the write has completed (with response) or was handed over (without).
    virtual void write(const QString& service, const QString& characteristic,
                       const QByteArray& bytes, bool withResponse) = 0;

signals:
    void adapterChanged();
    void scanFinished(const QList<BleScanResult>& results);
    void scanFailed(const QString& error);
    void connected();
    void connectFailed(const QString& error);
    void disconnected();
    void serviceDiscovered(const QString& service);
    void serviceOpened(const QString& service, const QList<BleCharacteristicInfo>& characteristics);
    void notificationsEnabled(const QString& service, const QString& characteristic);
    // An empty error: the write succeeded.
    void writeDone(const QString& error);
    // One notification of a characteristic with notifications switched on.
    void notified(const QByteArray& bytes);
};

Q_DECLARE_METATYPE(BleScanResult)
Q_DECLARE_METATYPE(BleCharacteristicInfo)
