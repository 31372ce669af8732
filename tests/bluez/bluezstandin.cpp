/*
 * Plays a Bluetooth daemon on D-Bus from one map of object paths to interfaces and their
 * properties. handleMessage answers object-list and property requests from that map and passes
 * other calls, by interface, to the adapter, device, characteristic or descriptor handler. Changes
 * to the tree go through addObject, removeObjects and setProperty, which update the map and send
 * the matching signal. A usual run is discovery, connect, start of notifications, then writes; a
 * write is acknowledged from a timer and then fed to the simulated speaker, whose output returns
 * through notify. m_link ties such delayed acknowledgements to the link they belong to.
 */
#include "bluezstandin.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QTimer>

// The object manager's types, a{sa{sv}} and a{oa{sa{sv}}}, as types of the stand-in's own. Qt
// Bluetooth registers the plain map types with Qt D-Bus itself; registering them from here as
// well left its proxies without their InterfacesAdded subscription (no match rule was ever
// added), and no device was found.
struct BluezInterfaces {
    // Wrapped in a struct so that the streaming operators and the registration below belong to
    // this type and not to the plain map.
    BluezStandIn::InterfaceList interfaces;
};
struct BluezObjects {
    QMap<QDBusObjectPath, BluezInterfaces> objects;
};
Q_DECLARE_METATYPE(BluezInterfaces)
Q_DECLARE_METATYPE(BluezObjects)

QDBusArgument& operator<<(QDBusArgument& argument, const BluezInterfaces& value) {
    // The key and value types are named up front because an empty map still needs its full D-Bus
    // signature, here a{sa{sv}}.
    argument.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QVariantMap>());
    for (auto it = value.interfaces.cbegin(); it != value.interfaces.cend(); ++it) {
        argument.beginMapEntry();
        argument << it.key() << it.value();
        argument.endMapEntry();
    }
    argument.endMap();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BluezInterfaces& value) {
    // Wanted by the registration; the stand-in only sends these.
    argument >> value.interfaces;
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const BluezObjects& value) {
    // The value type given here must already be registered with Qt D-Bus, as its signature is
    // looked up from the metatype; the constructor registers BluezInterfaces first.
    argument.beginMap(QMetaType::fromType<QDBusObjectPath>(),
                      QMetaType::fromType<BluezInterfaces>());
    for (auto it = value.objects.cbegin(); it != value.objects.cend(); ++it) {
        argument.beginMapEntry();
        argument << it.key() << it.value();
        argument.endMapEntry();
    }
    argument.endMap();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BluezObjects& value) {
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        // Declared inside the loop, so one entry's interfaces cannot carry over into the next.
        BluezInterfaces interfaces;
        argument.beginMapEntry();
        argument >> path >> interfaces;
        argument.endMapEntry();
        value.objects.insert(path, interfaces);
    }
    argument.endMap();
    return argument;
}

namespace {

// The interface names serve twice: as keys of the inner maps in m_objects and as the values by
// which handleMessage picks a handler.
const QString kAdapter = QStringLiteral("org.bluez.Adapter1");
const QString kDevice = QStringLiteral("org.bluez.Device1");
const QString kService = QStringLiteral("org.bluez.GattService1");
const QString kCharacteristic = QStringLiteral("org.bluez.GattCharacteristic1");
const QString kDescriptor = QStringLiteral("org.bluez.GattDescriptor1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");

const QString kFailed = QStringLiteral("org.bluez.Error.Failed");
// Both are 16-bit Bluetooth numbers, 2902 and 2a00, written out in the full 128-bit form that
// BlueZ uses for its UUID properties.
const QString kCccd = QStringLiteral("00002902-0000-1000-8000-00805f9b34fb");
const QString kDeviceName = QStringLiteral("00002a00-0000-1000-8000-00805f9b34fb");

QDBusObjectPath objectPath(const QString& path) {
    return QDBusObjectPath(path);
}

// BlueZ's short form of an interface in the record: "Adapter1.StartDiscovery".
QString shortName(const QDBusMessage& call) {
    // Section -1 is the text after the last dot, so "org.bluez.Device1" with member Connect gives
    // "Device1.Connect".
    return call.interface().section(u'.', -1) + u'.' + call.member();
}

// A map inside a received message arrives still packed as a QDBusArgument, which qdbus_cast
// unpacks. A missing argument gives an empty map, so callers can fall back on defaults.
QVariantMap options(const QVariant& argument) {
    return qdbus_cast<QVariantMap>(argument);
}

} // namespace

const QString BluezStandIn::service = QStringLiteral("org.bluez");
const QString BluezStandIn::adapterPath = QStringLiteral("/org/bluez/hci0");

// m_speaker is built from m_setup, not from the moved-from parameter; this works because m_setup
// is declared before m_speaker and so is initialised first.
BluezStandIn::BluezStandIn(BluezStandInSetup setup, const QDBusConnection& connection,
                           QObject* parent)
    : QDBusVirtualObject(parent), m_setup(std::move(setup)), m_connection(connection),
      m_speaker(m_setup.speaker) {
    // Qt D-Bus can marshal a custom type only once it is registered, so this has to come before
    // the first addObject, which already sends a BluezInterfaces.
    qDBusRegisterMetaType<BluezInterfaces>();
    qDBusRegisterMetaType<BluezObjects>();
    m_speakerPath = devicePath(m_setup.speaker.id);
    connect(&m_speaker, &SimulatedSpeaker::notify, this, &BluezStandIn::notify);
    connect(&m_speaker, &SimulatedSpeaker::dropLink, this, &BluezStandIn::linkDown);
    // Without an adapter the tree stays empty: GetManagedObjects answers with an empty map, and a
    // call to the adapter path fails as an unknown method.
    if (m_setup.adapter) {
        addObject(adapterPath, {{kAdapter,
                                 {{"Address", QStringLiteral("00:1A:7D:DA:71:13")},
                                  {"AddressType", QStringLiteral("public")},
                                  {"Name", QStringLiteral("choralink-test")},
                                  {"Alias", QStringLiteral("choralink-test")},
                                  {"Class", quint32(0)},
                                  {"Powered", m_setup.powered},
                                  {"Discoverable", false},
                                  {"DiscoverableTimeout", quint32(180)},
                                  {"Pairable", false},
                                  {"PairableTimeout", quint32(0)},
                                  {"Discovering", false},
                                  {"UUIDs", QStringList()},
                                  {"Modalias", QStringLiteral("usb:v1D6Bp0246d0542")}}}});
    }
}

// Colons are not allowed in a D-Bus object path, so "11:22" becomes "/org/bluez/hci0/dev_11_22".
// The replacement works on a copy because QString::replace changes its object in place.
QString BluezStandIn::devicePath(const QString& address) {
    return adapterPath + QStringLiteral("/dev_") + QString(address).replace(u':', u'_');
}

// Calls, writes and link state are recorded as they happen; the speaker's part is fetched here.
// The result refers to the live record, which later calls go on changing, so a reader on another
// thread needs a copy made on this one.
const BluezStandInRecord& BluezStandIn::record() {
    m_record.commandNames = m_speaker.commandNames();
    m_record.commandTexts = m_speaker.commandTexts();
    m_record.joinedNetwork = m_speaker.joinedNetwork();
    m_record.startedProgram = m_speaker.startedProgram();
    return m_record;
}

QString BluezStandIn::introspect(const QString&) const {
    // Qt Bluetooth's interfaces are compiled in; it never asks.
    return {};
}

// --- The object tree

void BluezStandIn::reply(const QDBusMessage& call, const QVariantList& arguments) {
    // The reply is built from the call message itself, so it need not be sent while handleMessage
    // runs: write keeps a copy of the call and answers it later.
    m_connection.send(call.createReply(arguments));
}

void BluezStandIn::fail(const QDBusMessage& call, const QString& name, const QString& text) {
    m_connection.send(call.createErrorReply(name, text));
}

// An object already at this path is replaced. The map is updated before the signal goes out, and
// the signal comes from "/", where the object manager is served.
void BluezStandIn::addObject(const QString& path, const InterfaceList& interfaces) {
    m_objects.insert(path, interfaces);
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/"), kObjectManager,
                                                     QStringLiteral("InterfacesAdded"));
    signal << QVariant::fromValue(objectPath(path))
           << QVariant::fromValue(BluezInterfaces{interfaces});
    m_connection.send(signal);
}

void BluezStandIn::removeObjects(const QString& path) {
    // Children first, as BlueZ takes a device's services away before the device.
    const QStringList paths = m_objects.keys();
    // QMap keys are sorted and a parent path is a prefix of its children's, so walking backwards
    // meets "/dev_1/service0001" before "/dev_1". The keys are a copy, which lets the loop take
    // entries out of the map.
    for (auto it = paths.crbegin(); it != paths.crend(); ++it) {
        // The added slash keeps siblings apart: removing "/dev_1" takes "/dev_1/service0001" but
        // leaves "/dev_12" alone.
        if (*it != path && !it->startsWith(path + u'/')) {
            continue;
        }
        // take hands back the interfaces while removing the object, because the signal must still
        // name them.
        const InterfaceList interfaces = m_objects.take(*it);
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/"), kObjectManager,
                                                         QStringLiteral("InterfacesRemoved"));
        signal << QVariant::fromValue(objectPath(*it)) << QVariant(interfaces.keys());
        m_connection.send(signal);
    }
}

// A path or interface that is not in the tree is passed over silently, so callers may set
// properties of an object that has already gone. An unchanged value is signalled as well; notify
// relies on this, since two equal notifications must both reach the client.
void BluezStandIn::setProperty(const QString& path, const QString& interface, const QString& name,
                               const QVariant& value) {
    const auto object = m_objects.find(path);
    if (object == m_objects.end() || !object->contains(interface)) {
        return;
    }
    (*object)[interface].insert(name, value);
    QDBusMessage signal =
        QDBusMessage::createSignal(path, kProperties, QStringLiteral("PropertiesChanged"));
    // The new value travels in the signal, so the third argument, the list of properties to be
    // read again, stays empty.
    signal << interface << QVariantMap{{name, value}} << QStringList();
    m_connection.send(signal);
}

// A missing object, interface or name gives an invalid QVariant, which reads as false or as empty
// bytes. Callers therefore need no check of their own.
QVariant BluezStandIn::property(const QString& path, const QString& interface,
                                const QString& name) const {
    return m_objects.value(path).value(interface).value(name);
}

// Returning true means the call has been or will be answered here; false leaves the message to Qt
// D-Bus, which deals with introspection and peer calls itself.
bool BluezStandIn::handleMessage(const QDBusMessage& message, const QDBusConnection&) {
    if (message.type() != QDBusMessage::MethodCallMessage) {
        return false;
    }
    const QString& interface = message.interface();
    if (interface == u"org.freedesktop.DBus.Introspectable" ||
        interface == u"org.freedesktop.DBus.Peer") {
        return false;
    }
    const QString path = message.path();
    // The object manager and the properties interface are handled before the lookup further down,
    // because neither is stored among an object's interfaces in m_objects.
    if (interface == kObjectManager && message.member() == u"GetManagedObjects" && path == u"/") {
        BluezObjects list;
        for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
            list.objects.insert(objectPath(it.key()), BluezInterfaces{it.value()});
        }
        reply(message, {QVariant::fromValue(list)});
        return true;
    }
    if (interface == kProperties) {
        properties(message);
        return true;
    }
    // From here on the object exists and carries the called interface, so the handlers do not
    // check that again. An unknown path gives an empty interface list and ends here too.
    if (!m_objects.value(path).contains(interface)) {
        m_record.unserved << path + u' ' + shortName(message);
        fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
             QStringLiteral("The stand-in has no %1 on %2").arg(shortName(message), path));
        return true;
    }
    // Recorded before the call is handled, so a call that is then refused is listed as well. A
    // method that a handler does not know ends up in both calls and unserved.
    m_record.calls << shortName(message);
    if (interface == kAdapter) {
        adapterCall(message);
    } else if (interface == kDevice) {
        deviceCall(message);
    } else if (interface == kCharacteristic) {
        characteristicCall(message);
    } else if (interface == kDescriptor) {
        descriptorCall(message);
    } else {
        m_record.unserved << path + u' ' + shortName(message);
        fail(message, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
             QStringLiteral("Not served"));
    }
    return true;
}

// The arguments are interface, name and, for Set, the value. A missing one reads as an empty
// string, which then fails the lookup instead of going out of range.
void BluezStandIn::properties(const QDBusMessage& call) {
    const QVariantList arguments = call.arguments();
    const QString interface = arguments.value(0).toString();
    const QString name = arguments.value(1).toString();
    const auto object = m_objects.constFind(call.path());
    if (object == m_objects.cend() || !object->contains(interface)) {
        fail(call, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
             QStringLiteral("No such interface '%1'").arg(interface));
        return;
    }
    const QVariantMap& values = object->value(interface);
    if (call.member() == u"GetAll") {
        reply(call, {values});
    } else if (call.member() == u"Get" && values.contains(name)) {
        // Get returns a D-Bus variant, so the value is wrapped; sent bare it would have the wrong
        // signature. GetAll needs no wrapping, since the values of a QVariantMap are marshalled as
        // variants.
        reply(call, {QVariant::fromValue(QDBusVariant(values.value(name)))});
    } else if (call.member() == u"Set") {
        // Set is the one property call that goes into the record, as it changes state.
        m_record.calls << QStringLiteral("Properties.Set ") + name;
        // The value is taken out of its D-Bus variant before it is stored, so that later reads
        // find the plain type. The change signal goes out ahead of the reply.
        setProperty(call.path(), interface, name,
                    qvariant_cast<QDBusVariant>(arguments.value(2)).variant());
        reply(call);
    } else {
        fail(call, QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
             QStringLiteral("No such property '%1'").arg(name));
    }
}

// --- The adapter: discovery finds the speaker and the other devices

void BluezStandIn::adapterCall(const QDBusMessage& call) {
    const QString& member = call.member();
    if (member == u"StartDiscovery") {
        // The current property decides, not the setup: the setup gives the starting value, and a
        // client may since have switched Powered through Properties.Set.
        if (!property(adapterPath, kAdapter, QStringLiteral("Powered")).toBool()) {
            fail(call, QStringLiteral("org.bluez.Error.NotReady"),
                 QStringLiteral("Resource Not Ready"));
            return;
        }
        setProperty(adapterPath, kAdapter, QStringLiteral("Discovering"), true);
        reply(call);
        // Advertisements arrive after the discovery has started.
        QTimer::singleShot(1, this, &BluezStandIn::reportDevices);
    } else if (member == u"StopDiscovery") {
        // Stopping a discovery that is not running is an error, so a second StopDiscovery in a row
        // fails.
        if (!property(adapterPath, kAdapter, QStringLiteral("Discovering")).toBool()) {
            fail(call, kFailed, QStringLiteral("No discovery started"));
            return;
        }
        setProperty(adapterPath, kAdapter, QStringLiteral("Discovering"), false);
        reply(call);
    } else if (member == u"SetDiscoveryFilter") {
        // The filter is accepted but not applied: reportDevices goes through its whole list
        // whatever was asked for.
        reply(call);
    } else if (member == u"GetDiscoveryFilters") {
        reply(call, {QStringList{"UUIDs", "RSSI", "Pathloss", "Transport", "DuplicateData"}});
    } else if (member == u"RemoveDevice") {
        const QString path = qvariant_cast<QDBusObjectPath>(call.arguments().value(0)).path();
        // The link has to end while the device is still in the tree, since linkDown reports the
        // disconnection through properties of that object.
        if (path == m_speakerPath && m_record.linkUp) {
            linkDown();
        }
        removeObjects(path);
        reply(call);
    } else {
        m_record.unserved << call.path() + u' ' + shortName(call);
        fail(call, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
             QStringLiteral("Not served"));
    }
}

void BluezStandIn::reportDevices() {
    // Discovery may have been stopped between the start and this timer, and then no device may
    // appear any more.
    if (!property(adapterPath, kAdapter, QStringLiteral("Discovering")).toBool()) {
        return;
    }
    QList<BleScanResult> seen = m_setup.others;
    const SimulatedSpeaker::Setup& speaker = m_speaker.setup();
    // The speaker goes second when there are other devices, so a client cannot find it by taking
    // the first. With others A, B, C the order is A, speaker, B, C; with none, qMin gives index 0.
    seen.insert(qMin<qsizetype>(1, seen.size()),
                BleScanResult{speaker.id, speaker.name, speaker.rssi});
    for (const BleScanResult& device : std::as_const(seen)) {
        const QString path = devicePath(device.id);
        // A device known from an earlier discovery gets a new signal strength and nothing else.
        // Adding it again would reset properties such as Connected.
        if (m_objects.contains(path)) {
            // The cast to qint16 fixes the D-Bus type: BlueZ sends RSSI as a 16-bit integer, and a
            // plain int would go out as 32 bits.
            setProperty(path, kDevice, QStringLiteral("RSSI"),
                        QVariant::fromValue(qint16(device.rssi)));
            continue;
        }
        // The speaker advertises its setup service.
        const QStringList uuids =
            device.id == speaker.id ? QStringList{m_speaker.setupService()} : QStringList();
        addObject(path, {{kDevice,
                          {{"Address", device.id},
                           {"AddressType", QStringLiteral("public")},
                           {"Name", device.name},
                           {"Alias", device.name},
                           {"Paired", false},
                           {"Trusted", false},
                           {"Blocked", false},
                           {"LegacyPairing", false},
                           {"RSSI", QVariant::fromValue(qint16(device.rssi))},
                           {"Connected", false},
                           {"UUIDs", uuids},
                           {"Adapter", QVariant::fromValue(objectPath(adapterPath))},
                           {"ServicesResolved", false}}}});
    }
}

// --- The speaker: connection, services, writes, notifications

void BluezStandIn::deviceCall(const QDBusMessage& call) {
    const QString& member = call.member();
    if (member == u"Connect") {
        // Of the devices found, the speaker alone accepts a connection.
        if (call.path() != m_speakerPath) {
            fail(call, kFailed, QStringLiteral("le-connection-abort-by-local"));
            return;
        }
        connectSpeaker(call);
    } else if (member == u"Disconnect") {
        // Disconnect succeeds for a device without a link too; there is just nothing to take down.
        if (call.path() == m_speakerPath && m_record.linkUp) {
            linkDown();
        }
        reply(call);
    } else {
        m_record.unserved << call.path() + u' ' + shortName(call);
        fail(call, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
             QStringLiteral("Not served"));
    }
}

void BluezStandIn::connectSpeaker(const QDBusMessage& call) {
    // Connecting again on a live link succeeds without adding the services a second time or
    // starting a new link number.
    if (m_record.linkUp) {
        reply(call);
        return;
    }
    if (m_setup.refuseConnect) {
        fail(call, kFailed, QStringLiteral("Connection refused (111)"));
        return;
    }
    if (m_setup.goneOnConnect) {
        // Out of range: BlueZ forgets the device. The answer to Connect is held back, so that
        // the disappearance alone has to end the attempt.
        removeObjects(m_speakerPath);
        return;
    }
    // A new number for the new link; write remembers it to recognise acknowledgements that
    // outlived their link.
    ++m_link;
    m_record.linkUp = true;
    setProperty(m_speakerPath, kDevice, QStringLiteral("Connected"), true);
    // The client gets its answer first and then sees the services appear one by one.
    // ServicesResolved must come last, because it tells the client that the tree is complete and
    // can be read.
    reply(call);
    addServices();
    setProperty(m_speakerPath, kDevice, QStringLiteral("ServicesResolved"), true);
}

void BluezStandIn::addServices() {
    // Path names end in the attribute's handle as four hex digits, and a characteristic lies below
    // its service, so that removing the service removes it too.
    const QString access = m_speakerPath + QStringLiteral("/service0001");
    addObject(access, {{kService,
                        {{"UUID", SimulatedSpeaker::genericAccessService()},
                         {"Primary", true},
                         {"Device", QVariant::fromValue(objectPath(m_speakerPath))}}}});
    // The value stays empty here: characteristicCall recognises this path by its ending and
    // answers with the speaker's name.
    addObject(access + QStringLiteral("/char0002"),
              {{kCharacteristic,
                {{"UUID", kDeviceName},
                 {"Service", QVariant::fromValue(objectPath(access))},
                 {"Value", QByteArray()},
                 {"Flags", QStringList{"read"}}}}});

    const QString setup = m_speakerPath + QStringLiteral("/service000a");
    addObject(setup, {{kService,
                       {{"UUID", m_speaker.setupService()},
                        {"Primary", true},
                        {"Device", QVariant::fromValue(objectPath(m_speakerPath))}}}});
    // Handles run on from the service's 000a: the characteristics become char000b, char000e,
    // char0011 and so on.
    int handle = 0x000b;
    const QList<BleCharacteristicInfo> characteristics = m_speaker.setupCharacteristics();
    for (const BleCharacteristicInfo& info : characteristics) {
        const QString path = setup + QStringLiteral("/char%1").arg(handle, 4, 16, QChar(u'0'));
        QStringList flags;
        if (info.canWrite) {
            flags << QStringLiteral("write") << QStringLiteral("write-without-response");
        }
        QVariantMap values{{"UUID", info.uuid},
                           {"Service", QVariant::fromValue(objectPath(setup))},
                           {"Value", QByteArray()}};
        if (info.canNotify) {
            flags << QStringLiteral("notify");
            values.insert(QStringLiteral("Notifying"), false);
        }
        values.insert(QStringLiteral("Flags"), flags);
        addObject(path, {{kCharacteristic, values}});
        // One notifying characteristic is kept track of; if there were several, the last would be
        // the one that StartNotify accepts.
        if (info.canNotify) {
            m_notifyPath = path;
            // The descriptor takes the handle after its characteristic, so char000b gets desc000c.
            // Its two zero bytes mean that notifications are off.
            m_cccdPath = path + QStringLiteral("/desc%1").arg(handle + 1, 4, 16, QChar(u'0'));
            addObject(m_cccdPath, {{kDescriptor,
                                    {{"UUID", kCccd},
                                     {"Characteristic", QVariant::fromValue(objectPath(path))},
                                     {"Value", QByteArray(2, '\0')},
                                     {"Flags", QStringList{"read", "write"}}}}});
        }
        // A step of three leaves room for the descriptor at handle + 1, so its number never meets
        // that of the next characteristic.
        handle += 3;
    }
}

void BluezStandIn::characteristicCall(const QDBusMessage& call) {
    const QString& member = call.member();
    if (!m_record.linkUp) {
        fail(call, kFailed, QStringLiteral("Not connected"));
    } else if (member == u"ReadValue") {
        const QByteArray name = call.path().endsWith(u"/char0002")
                                    ? m_speaker.setup().name.toUtf8()
                                    : property(call.path(), kCharacteristic, "Value").toByteArray();
        reply(call, {name});
    } else if (member == u"WriteValue") {
        write(call);
    } else if (member == u"StartNotify" || member == u"StopNotify") {
        // A characteristic without notifications refuses both calls, and m_notifying keeps its
        // state.
        if (call.path() != m_notifyPath) {
            fail(call, QStringLiteral("org.bluez.Error.NotSupported"),
                 QStringLiteral("Operation is not supported"));
            return;
        }
        // The flag is what notify looks at; the two properties below show the same state to the
        // client and must change along with it.
        m_notifying = member == u"StartNotify";
        setProperty(m_notifyPath, kCharacteristic, QStringLiteral("Notifying"), m_notifying);
        // The length is given because the second byte is zero: without it the text would end after
        // the first byte. The value is little-endian, 1 for notifications on.
        setProperty(m_cccdPath, kDescriptor, QStringLiteral("Value"),
                    m_notifying ? QByteArray("\x01\x00", 2) : QByteArray(2, '\0'));
        reply(call);
    } else {
        m_record.unserved << call.path() + u' ' + shortName(call);
        fail(call, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
             QStringLiteral("Not served"));
    }
}

void BluezStandIn::write(const QDBusMessage& call) {
    const QVariantList arguments = call.arguments();
    const QVariantMap writeOptions = options(arguments.value(1));
    // Recorded before anything can fail, so a write that meets the drop is in the list as well,
    // with acknowledged still false. Without a "type" option it counts as a request.
    m_record.writes.append(BluezStandInWrite{
        arguments.value(0).toByteArray(),
        writeOptions.value(QStringLiteral("type"), QStringLiteral("request")).toString()});
    const qsizetype index = m_record.writes.size() - 1;
    // Checked before this write is counted. With a delay of 2 ms, a write arriving 1 ms after
    // another finds one pending and sets the flag; one that waits for the acknowledgement finds
    // none.
    if (m_pendingAcks > 0) {
        m_record.overlapped = true;
    }
    if (index == m_setup.dropAtWrite) {
        linkDown();
        fail(call, kFailed, QStringLiteral("Not connected"));
        return;
    }
    ++m_pendingAcks;
    const int link = m_link;
    // The call is captured by value because it is answered after this method has returned. With
    // this object as context, the timer does not fire once the object is deleted.
    QTimer::singleShot(m_setup.ackDelay, this, [this, call, index, link] {
        // The counter must be left alone in this case as well: linkDown has set it to 0, and
        // taking one off would make it -1 and hide the next overlap.
        if (link != m_link) {
            // The link dropped meanwhile: the write is lost with it.
            return;
        }
        --m_pendingAcks;
        // The index is still right because writes are only ever appended.
        m_record.writes[index].acknowledged = true;
        reply(call);
        // The speaker reads what arrived; its answers follow as notifications.
        m_speaker.receive(m_record.writes.at(index).bytes);
    });
}

// Reads return the stored value, which characteristicCall switches together with the
// notifications.
void BluezStandIn::descriptorCall(const QDBusMessage& call) {
    if (!m_record.linkUp) {
        fail(call, kFailed, QStringLiteral("Not connected"));
    } else if (call.member() == u"ReadValue") {
        reply(call, {property(call.path(), kDescriptor, "Value").toByteArray()});
    } else {
        // BlueZ keeps the configuration descriptor to itself: StartNotify switches it.
        fail(call, QStringLiteral("org.bluez.Error.NotPermitted"),
             QStringLiteral("Write not permitted"));
    }
}

void BluezStandIn::linkDown() {
    // With no link there is nothing to undo, so callers may come here twice without a second round
    // of signals.
    if (!m_record.linkUp) {
        return;
    }
    // Changing the number here makes pending acknowledgements stale at once, even before a new
    // connection: a write made on link 1 finds 2 and gives up.
    ++m_link;
    m_record.linkUp = false;
    m_notifying = false;
    m_pendingAcks = 0;
    // By now the link and notification flags are off, so anything the speaker might still send is
    // stopped in notify.
    m_speaker.linkLost();
    const QStringList paths = m_objects.keys();
    for (const QString& path : paths) {
        // removeObjects takes a service's children along, so later paths in this copied list may
        // be gone already. The device itself stays, ready for another Connect.
        if (path.startsWith(m_speakerPath + u'/') && m_objects.contains(path)) {
            removeObjects(path);
        }
    }
    setProperty(m_speakerPath, kDevice, QStringLiteral("ServicesResolved"), false);
    setProperty(m_speakerPath, kDevice, QStringLiteral("Connected"), false);
}

void BluezStandIn::notify(const QByteArray& bytes) {
    // Bytes that come without a link or before StartNotify are dropped, not kept for later.
    if (m_record.linkUp && m_notifying) {
        setProperty(m_notifyPath, kCharacteristic, QStringLiteral("Value"), bytes);
    }
}
