#pragma once

#include <QObject>
#include <QString>

// Reports the kind of network the device is on. Only some platforms report it (Android, iOS,
// macOS); there a missing Wi-Fi keeps the client from connecting, because the menu server is
// only reachable on the local network. Elsewhere the kind is not reported and never blocks.
class NetworkKindSource : public QObject {
    Q_OBJECT

public:
    enum class Kind { None, Wifi, Other };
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

signals:
    // A report of the platform; it may repeat the kind it reported last.
    void kindChanged(NetworkKindSource::Kind kind);
};
