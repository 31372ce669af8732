#include "bluezstandinhost.h"

namespace {

const QString kConnection = QStringLiteral("choralink-bluez-stand-in");

} // namespace

BluezStandInHost::BluezStandInHost() {
    m_thread.setObjectName(QStringLiteral("bluez-stand-in"));
}

BluezStandInHost::~BluezStandInHost() {
    stop();
}

bool BluezStandInHost::start(const QString& busAddress, QString* why) {
    m_thread.start();
    m_context = new QObject;
    // Moved while it has no parent or children; the thread already runs, so the blocking call
    // below is answered.
    m_context->moveToThread(&m_thread);
    bool started = false;
    onStandInThread([&] {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, kConnection);
        if (!bus.isConnected()) {
            *why = QStringLiteral("no connection to the private bus: ") + bus.lastError().message();
            return;
        }
        if (!bus.registerService(BluezStandIn::service)) {
            *why = QStringLiteral("org.bluez not owned: ") + bus.lastError().message();
            return;
        }
        started = true;
    });
    return started;
}

void BluezStandInHost::removeStandIn() {
    if (m_standIn == nullptr) {
        return;
    }
    // Unregistered before deletion, so the bus cannot pass a call to a deleted object.
    QDBusConnection(kConnection)
        .unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
    delete m_standIn;
    m_standIn = nullptr;
}

void BluezStandInHost::serve(const BluezStandInSetup& setup) {
    onStandInThread([&] {
        removeStandIn();
        const QDBusConnection bus(kConnection);
        m_standIn = new BluezStandIn(setup, bus, m_context);
        QDBusConnection(kConnection)
            .registerVirtualObject(QStringLiteral("/"), m_standIn, QDBusConnection::SubPath);
    });
}

// Returns a copy made on the worker thread, or an empty record before serve.
BluezStandInRecord BluezStandInHost::record() const {
    BluezStandInRecord record;
    onStandInThread([&] {
        if (m_standIn != nullptr) {
            record = m_standIn->record();
        }
    });
    return record;
}

void BluezStandInHost::stop() {
    if (!m_thread.isRunning()) {
        return;
    }
    onStandInThread([this] {
        removeStandIn();
        QDBusConnection::disconnectFromBus(kConnection);
    });
    m_thread.quit();
    m_thread.wait();
    // Its thread has ended: nothing runs on it any more.
    delete m_context;
    m_context = nullptr;
}
