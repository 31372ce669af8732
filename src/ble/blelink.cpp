/*
 * Runs the setup exchange over one connected device. start() asks for the services, and the
 * backend's signals then drive a walk through each setup service's characteristics until a read
 * and a write side are found and ready() is emitted, once. After that send() queues a command's
 * writes, which are handed over one at a time as writeDone arrives, while notifications pass
 * through the receive buffer and are routed as replies to the last command sent. The link keeps a
 * reference to the backend, which must outlive it.
 */
#include "blelink.h"

#include <bleprotocol/bledevicenames.h>
#include <bleprotocol/blelogging.h>
#include <bleprotocol/blereplyrouter.h>

namespace {

void log(const QString& line) {
    qCInfo(lcBle).noquote() << line;
}

} // namespace

BleLink::BleLink(BleBackend& backend, const QString& deviceName, bool android, QObject* parent)
    : QObject(parent), m_backend(backend), m_deviceName(deviceName), m_android(android) {
    connect(&m_backend, &BleBackend::serviceDiscovered, this, &BleLink::onServiceDiscovered);
    connect(&m_backend, &BleBackend::serviceOpened, this, &BleLink::onServiceOpened);
    connect(&m_backend, &BleBackend::notificationsEnabled, this, &BleLink::onNotificationsEnabled);
    connect(&m_backend, &BleBackend::notified, this, &BleLink::onNotified);
    connect(&m_backend, &BleBackend::writeDone, this, &BleLink::onWriteDone);
}

void BleLink::start() {
    m_backend.discoverServices();
}

void BleLink::onServiceDiscovered(const QString& service) {
    // Each setup service is walked on its own, without waiting for the others.
    if (BleDeviceNames::isSetupService(m_deviceName, service) && !m_walks.contains(service)) {
        m_walks.insert(service, Walk{});
        m_backend.openService(service);
    }
}

void BleLink::onServiceOpened(const QString& service,
                              const QList<BleCharacteristicInfo>& characteristics) {
    const auto found = m_walks.find(service);
    // A second report of a service is dropped: a new list in the middle of a walk would leave
    // `next` pointing at the wrong characteristic.
    if (found == m_walks.end() || !found->characteristics.isEmpty()) {
        return;
    }
    found->characteristics = characteristics;
    walk(service);
}

void BleLink::walk(const QString& service) {
    Walk& w = m_walks[service];
    // With a write-only characteristic W before a notify-only N, W is taken, `next` becomes 1, and
    // ready() follows N's confirmation. With N first, the walk resumes after the confirmation and
    // ready() comes when W is taken.
    while (!m_readyEmitted && !w.waitingForNotifications && w.next < w.characteristics.size()) {
        const BleCharacteristicInfo& characteristic = w.characteristics.at(w.next);
        if (characteristic.canNotify) {
            m_readCharacteristic = characteristic.uuid;
            m_service = service;
            log(QStringLiteral("found read characteristics: ") + characteristic.uuid);
            w.waitingForNotifications = true;
            m_backend.enableNotifications(service, characteristic.uuid);
            return;
        }
        ++w.next;
        takeWriteSide(service, characteristic);
    }
}

void BleLink::onNotificationsEnabled(const QString& service, const QString& characteristic) {
    const auto found = m_walks.find(service);
    // Only the confirmation being waited for counts; another one would move `next` past a
    // characteristic not yet handled.
    if (found == m_walks.end() || !found->waitingForNotifications ||
        found->next >= found->characteristics.size() ||
        found->characteristics.at(found->next).uuid != characteristic) {
        return;
    }
    found->waitingForNotifications = false;
    const BleCharacteristicInfo info = found->characteristics.at(found->next);
    ++found->next;
    if (isReady() && !m_readyEmitted) {
        m_readyEmitted = true;
        emit ready();
        return;
    }
    takeWriteSide(service, info);
    walk(service);
}

void BleLink::takeWriteSide(const QString& service, const BleCharacteristicInfo& characteristic) {
    if (m_readyEmitted || !characteristic.canWrite) {
        return;
    }
    m_writeCharacteristic = characteristic.uuid;
    m_service = service;
    log(QStringLiteral("found write characteristics:") + characteristic.uuid);
    if (isReady()) {
        m_readyEmitted = true;
        emit ready();
    }
}

void BleLink::send(const BleCommand& command) {
    const QByteArray text = command.toJson();
    const QString logged = command.logText();
    log(QStringLiteral("_bleWrite: %1, length= %2").arg(logged).arg(logged.size()));
    if (m_writeCharacteristic.isEmpty()) {
        return;
    }
    log(QStringLiteral("writeCharId=") + m_writeCharacteristic);
    // Replies are routed by the command queued last, so a caller waits for its answer before
    // sending the next one.
    m_lastCommand = command.cmd;
    m_pendingWrites += BleWriteSlicer::writesFor(text, m_deviceName, m_android);
    // While a write is under way the new slices wait at the end of the queue, and onWriteDone()
    // gets to them.
    if (!m_writing) {
        writeNext();
    }
}

void BleLink::writeNext() {
    if (m_pendingWrites.isEmpty()) {
        // An empty queue ends the chain of writes, so the next send() has to start it again.
        m_writing = false;
        return;
    }
    m_writing = true;
    const BleWrite next = m_pendingWrites.takeFirst();
    m_backend.write(m_service, m_writeCharacteristic, next.bytes, next.withResponse);
}

void BleLink::onWriteDone(const QString& error) {
    if (!m_writing) {
        return;
    }
    if (!error.isEmpty()) {
        // Not retried; the following slices are still written.
        log(QStringLiteral("_bleWrite: error: ") + error);
    }
    writeNext();
}

void BleLink::onNotified(const QByteArray& bytes) {
    const QList<QJsonObject> replies = m_buffer.feed(bytes);
    for (const QJsonObject& object : replies) {
        emit replyReceived(BleReplyRouter::route(object, m_lastCommand));
    }
}
