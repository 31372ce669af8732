#pragma once

#include "blebackend.h"

#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QHash>
#include <QList>
#include <QPointer>

class QBluetoothDeviceDiscoveryAgent;
class QLowEnergyController;
class QLowEnergyService;

// The Bluetooth LE central role on Qt Bluetooth: the local adapter, a low-energy scan, one
// controller, its services, characteristic writes and notifications through the client
// characteristic configuration descriptor. On Linux Qt speaks to the BlueZ daemon over the
// system D-Bus. Qt Bluetooth's debug lines are kept quiet (QtBluetoothLogFilter): they would show
// the bytes written, the passphrase among them.
class QtBleBackend : public BleBackend {
    Q_OBJECT

public:
    explicit QtBleBackend(QObject* parent = nullptr);
    ~QtBleBackend() override;

    // Whether this machine has a Bluetooth adapter at all.
    static bool localAdapterPresent();

    bool hasAdapter() const override;
    bool isAdapterOn() const override;
    bool canSwitchAdapter() const override;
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
    static QString idOf(const QBluetoothDeviceInfo& info);
    void onServiceState(const QString& service);
    void onControllerError(QLowEnergyController* controller);
    // Reports a failed attempt once, after the call that started it has returned.
    void failConnect(const QString& error);

#ifndef Q_OS_IOS
    // Qt documents the local device as unusable on iOS.
    QBluetoothLocalDevice m_local;
#endif
    QPointer<QBluetoothDeviceDiscoveryAgent> m_agent;
    QHash<QString, QBluetoothDeviceInfo> m_seen;
    QPointer<QLowEnergyController> m_controller;
    // Counts connection attempts, so that a failure of an earlier one is not reported; and
    // whether the running one has led to a link.
    int m_attempt = 0;
    bool m_linkUp = false;
    QHash<QString, QPointer<QLowEnergyService>> m_services;
    // Per service, the characteristic whose notifications are being switched on.
    QHash<QString, QString> m_enabling;
};
