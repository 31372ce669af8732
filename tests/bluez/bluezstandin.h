#pragma once

#include <ble/simulatedblebackend.h>
#include <ble/simulatedspeaker.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include <chrono>

// What the stand-in BlueZ plays: an adapter (or none), the speaker and a few other devices that
// its discovery finds, and the ways a real link fails.
struct BluezStandInSetup {
    bool adapter = true;
    bool powered = true;
    SimulatedSpeaker::Setup speaker;
    // Devices the discovery finds besides the speaker.
    QList<BleScanResult> others = SimulatedRadio{}.others;
    // Faults.
    bool refuseConnect = false; // Connect fails at once, as from a device that refuses the link
    bool goneOnConnect = false; // the device goes out of range while Connect is pending
    int dropAtWrite = -1;       // the link drops when this write (counted from 0) arrives
    // A write is acknowledged this much later, so that a write sent before the acknowledgement
    // of the one before it would show.
    std::chrono::milliseconds ackDelay{2};
};

// One characteristic write as the stand-in received it.
struct BluezStandInWrite {
    QByteArray bytes;
    // The write's "type" option: "request" (with response) or "command" (without).
    QString type;
    bool acknowledged = false;
};

// What the stand-in saw, for the test to check.
struct BluezStandInRecord {
    QList<BluezStandInWrite> writes;
    // A write arrived while the one before it was not yet acknowledged.
    bool overlapped = false;
    // The methods called, as "Adapter1.StartDiscovery", in order (property reads left out).
    QStringList calls;
    // Calls the stand-in does not serve, with their object path.
    QStringList unserved;
    // What the speaker behind the characteristics read and did.
    QStringList commandNames;
    QList<QByteArray> commandTexts;
    QString joinedNetwork;
    QString startedProgram;
    bool linkUp = false;
};

// The BlueZ daemon as Qt Bluetooth's D-Bus backend sees it, for a test on a private bus: the
// object manager at "/", an adapter (org.bluez.Adapter1: powered, discovery started and stopped),
// the devices its discovery finds with their advertised names, and on the speaker
// (org.bluez.Device1: connect, disconnect, services resolved) the generic access service and the
// setup service with its characteristics (org.bluez.GattService1, GattCharacteristic1 with its
// configuration descriptor: writes with and without response, notifications as
// PropertiesChanged of "Value" after StartNotify). Behind the characteristics runs the
// SimulatedSpeaker, the same speaker as the simulated backend's.
//
// Every object is served from this one virtual object; it answers on the thread it lives in,
// which must not be the thread of the client under test (Qt Bluetooth blocks on some calls).
class BluezStandIn : public QDBusVirtualObject {
    Q_OBJECT

public:
    using InterfaceList = QMap<QString, QVariantMap>;

    static const QString service; // "org.bluez"
    static const QString adapterPath;

    BluezStandIn(BluezStandInSetup setup, const QDBusConnection& connection,
                 QObject* parent = nullptr);

    const BluezStandInRecord& record();
    static QString devicePath(const QString& address);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void reply(const QDBusMessage& call, const QVariantList& arguments = {});
    void fail(const QDBusMessage& call, const QString& name, const QString& text);
    void addObject(const QString& path, const InterfaceList& interfaces);
    // Removes the object and every object below it.
    void removeObjects(const QString& path);
    void setProperty(const QString& path, const QString& interface, const QString& name,
                     const QVariant& value);
    QVariant property(const QString& path, const QString& interface, const QString& name) const;

    void properties(const QDBusMessage& call);
    void adapterCall(const QDBusMessage& call);
    void deviceCall(const QDBusMessage& call);
    void characteristicCall(const QDBusMessage& call);
    void descriptorCall(const QDBusMessage& call);

    void reportDevices();
    void connectSpeaker(const QDBusMessage& call);
    void addServices();
    void write(const QDBusMessage& call);
    void linkDown();
    void notify(const QByteArray& bytes);

    BluezStandInSetup m_setup;
    QDBusConnection m_connection;
    SimulatedSpeaker m_speaker;
    QString m_speakerPath;
    QMap<QString, InterfaceList> m_objects;
    BluezStandInRecord m_record;
    QString m_notifyPath; // the characteristic that notifies
    QString m_cccdPath;   // its configuration descriptor
    bool m_notifying = false;
    int m_pendingAcks = 0;
    // Counts links, so that an acknowledgement due on a dropped link is not sent.
    int m_link = 0;
};
