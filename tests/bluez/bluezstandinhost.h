#pragma once

#include "bluezstandin.h"

#include <QString>
#include <QThread>

// Runs the stand-in BlueZ on a thread of its own, with a connection of its own to the private bus
// that owns the name "org.bluez". The client under test runs on the main thread, where Qt
// Bluetooth waits for some answers without running its event loop: the stand-in must answer
// meanwhile. Every call into the stand-in is made on its thread and waited for.
class BluezStandInHost {
public:
    BluezStandInHost();
    ~BluezStandInHost();
    BluezStandInHost(const BluezStandInHost&) = delete;
    BluezStandInHost& operator=(const BluezStandInHost&) = delete;

    // Connects to the bus and owns "org.bluez"; false with the reason when that fails.
    bool start(const QString& busAddress, QString* why);
    // A fresh stand-in (adapter, devices, speaker) in place of the last one.
    void serve(const BluezStandInSetup& setup);
    BluezStandInRecord record() const;
    void stop();

private:
    template <typename F> void onStandInThread(F&& f) const {
        QMetaObject::invokeMethod(m_context, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }
    void removeStandIn();

    QThread m_thread;
    // Lives on m_thread; the stand-in is its child.
    QObject* m_context = nullptr;
    BluezStandIn* m_standIn = nullptr;
};
