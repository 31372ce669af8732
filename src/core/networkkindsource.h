#pragma once

#include <QObject>
#include <QString>

// Reports the kind of network the device is on. Only some platforms report it (Android, iOS,
// macOS). There, no network at all or only mobile data keeps the client from connecting: the
// menu server is reachable on the local network only, and a phone must not try it over mobile
// data. Wi-Fi and a wired network both reach it. Elsewhere the kind is not reported and never
// blocks.
class NetworkKindSource : public QObject {
    Q_OBJECT

public:
    // Other: any local network that is not Wi-Fi, such as Ethernet, or a medium the platform
    // does not name.
    enum class Kind { None, Wifi, Mobile, Other };
    Q_ENUM(Kind)

    using QObject::QObject;

    // Whether this platform reports the kind at all.
    virtual bool isReported() const = 0;
    // The kind now; meaningful only where it is reported.
    virtual Kind currentKind() const = 0;

    // The platform's source: the system's network information on Android, iOS and macOS, a
    // source that reports nothing elsewhere.
    static NetworkKindSource* createDefault(QObject* parent = nullptr);

    // The kind as written to the console.
    static QString name(Kind kind);

    // Whether the menu server can be reached on a network of this kind.
    static bool reachesLocalNetwork(Kind kind) { return kind == Kind::Wifi || kind == Kind::Other; }

signals:
    // A report of the platform; it may repeat the kind it reported last.
    void kindChanged(NetworkKindSource::Kind kind);
};
