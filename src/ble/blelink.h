#pragma once

#include "blebackend.h"
#include <bleprotocol/blecommand.h>
#include <bleprotocol/blereceivebuffer.h>
#include <bleprotocol/blereply.h>
#include <bleprotocol/blewriteslicer.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// The setup protocol on one connected device: finds the setup service and its read and write
// characteristics, writes commands (in slices where the device wants them, one after another),
// and turns notifications into replies for the flow.
class BleLink : public QObject {
    Q_OBJECT

public:
    // `android`: how the platform writes to "pi-lumeno" devices.
    BleLink(BleBackend& backend, const QString& deviceName, bool android,
            QObject* parent = nullptr);

    // The device is connected: discover its services.
    void start();
    // Writes a command; without a write characteristic it is only logged.
    void send(const BleCommand& command);

    const QString& lastCommand() const { return m_lastCommand; }
    bool isReady() const {
        return !m_readCharacteristic.isEmpty() && !m_writeCharacteristic.isEmpty();
    }
    const BleReceiveBuffer& receiveBuffer() const { return m_buffer; }

signals:
    // Both characteristics are known and notifications are on: the flow may send.
    void ready();
    void replyReceived(const BleReply& reply);

private:
    // Where the walk through one service's characteristics stands.
    struct Walk {
        QList<BleCharacteristicInfo> characteristics;
        qsizetype next = 0;
        bool waitingForNotifications = false;
    };

    void onServiceDiscovered(const QString& service);
    void onServiceOpened(const QString& service,
                         const QList<BleCharacteristicInfo>& characteristics);
    void onNotificationsEnabled(const QString& service, const QString& characteristic);
    // Goes on through the service's characteristics until one needs waiting for.
    void walk(const QString& service);
    // After the read side of a characteristic: its write side, then the next one.
    void takeWriteSide(const QString& service, const BleCharacteristicInfo& characteristic);
    void onNotified(const QByteArray& bytes);
    void writeNext();
    void onWriteDone(const QString& error);

    BleBackend& m_backend;
    QString m_deviceName;
    bool m_android;
    QHash<QString, Walk> m_walks;
    QString m_service;
    QString m_readCharacteristic;
    QString m_writeCharacteristic;
    bool m_readyEmitted = false;
    QString m_lastCommand;
    BleReceiveBuffer m_buffer;
    QList<BleWrite> m_pendingWrites;
    bool m_writing = false;
};
