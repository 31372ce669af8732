#pragma once

// The desktop's side of the media controls in a test: a QDBusInterface client on a bus
// connection of its own.
//
// A QDBusInterface call blocks until the answer is there, and the client window that answers
// runs on the test's thread: each call runs on a thread of its own while the test's thread
// keeps the event loop going.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <chrono>
#include <future>

inline const QString kMprisPath = QStringLiteral("/org/mpris/MediaPlayer2");
inline const QString kRootInterface = QStringLiteral("org.mpris.MediaPlayer2");
inline const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
inline const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// A value as it came over the bus, with a nested map (the metadata) read out.
inline QVariant plainValue(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) {
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    }
    if (value.canConvert<QDBusVariant>()) {
        return plainValue(value.value<QDBusVariant>().variant());
    }
    return value;
}

inline QVariantMap plainMap(const QVariantMap& map) {
    QVariantMap plain;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        plain.insert(it.key(), plainValue(it.value()));
    }
    return plain;
}

class MprisClient {
private:
    template <typename Work> static auto run(Work work) {
        auto result = std::async(std::launch::async, work);
        if (!QTest::qWaitFor(
                [&] {
                    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                },
                30000)) {
            qWarning("a D-Bus call of the desktop client is still waiting");
        }
        return result.get();
    }

public:
    MprisClient(const QDBusConnection& bus, const QString& service)
        : m_bus(bus), m_service(service) {}

    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& args = {}) const {
        return run([=, bus = m_bus, service = m_service] {
            QDBusInterface client(service, kMprisPath, interface, bus);
            return client.callWithArgumentList(QDBus::Block, method, args);
        });
    }
    QVariant get(const QString& interface, const QString& name) const {
        const QDBusMessage reply =
            call(kPropertiesInterface, QStringLiteral("Get"), {interface, name});
        return reply.arguments().isEmpty() ? QVariant() : plainValue(reply.arguments().first());
    }
    QVariantMap getAll(const QString& interface) const {
        const QDBusMessage reply =
            call(kPropertiesInterface, QStringLiteral("GetAll"), {interface});
        if (reply.arguments().isEmpty()) {
            return {};
        }
        return plainMap(qdbus_cast<QVariantMap>(reply.arguments().first().value<QDBusArgument>()));
    }
    // Sets a property of the player as a desktop does; false when the bus refused it.
    bool set(const QString& name, const QVariant& value) const {
        return run([=, bus = m_bus, service = m_service] {
            QDBusInterface client(service, kMprisPath, kPlayerInterface, bus);
            return client.setProperty(qPrintable(name), value) &&
                   client.lastError().type() == QDBusError::NoError;
        });
    }

private:
    QDBusConnection m_bus;
    QString m_service;
};
