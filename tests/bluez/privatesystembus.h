#pragma once

// A system-like D-Bus daemon of the test's own, with a configuration of its own: its socket in a
// temporary folder, every name ownable and every call allowed (the real system bus lets only
// root own "org.bluez"). Nothing reaches the machine's system bus. Stopped when the object goes,
// and by the kernel when the test process dies first.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>

class PrivateSystemBus {
public:
    PrivateSystemBus() = default;
    PrivateSystemBus(const PrivateSystemBus&) = delete;
    PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;
    ~PrivateSystemBus() { stop(); }

    // The daemon's program, or empty when it is not installed.
    static QString program() {
        return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    }

    // Starts the daemon and reads its address; false with the reason when that fails.
    bool start(QString* why) {
        const QString config = m_dir.filePath(QStringLiteral("system.conf"));
        QFile file(config);
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly)) {
            *why = QStringLiteral("no folder for the bus");
            return false;
        }
        file.write(
            QStringLiteral(
                R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)")
                .arg(m_dir.path())
                .toUtf8());
        file.close();
        m_daemon.setProgram(program());
        m_daemon.setArguments({QStringLiteral("--config-file=") + config,
                               QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        // A test that crashes takes its daemon with it.
        m_daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_daemon.start();
        if (!m_daemon.waitForStarted(5000)) {
            *why = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
            return false;
        }
        // The address is the first line the daemon writes.
        while (!m_daemon.canReadLine()) {
            if (!m_daemon.waitForReadyRead(5000)) {
                *why = QStringLiteral("dbus-daemon gave no address: ") +
                       QString::fromLocal8Bit(m_daemon.readAllStandardError());
                return false;
            }
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }
    void stop() {
        if (m_daemon.state() == QProcess::NotRunning) {
            return;
        }
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }
    const QString& address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};
