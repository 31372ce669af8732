#pragma once

#include "instancemessage.h"

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>

class QLocalSocket;
class QTimer;

struct InstanceTimings {
    using Ms = std::chrono::milliseconds;
    // A second start waits this long for the running client to take its connection, and then
    // this long for its answer; a running client gives a peer this long to send its line.
    Ms connect{1000};
    Ms answer{2000};
    Ms peer{2000};
};

// One client per user and instance name: the first start listens on a local socket of that
// name; a later start connects to it, hands over its request (InstanceMessage) and ends. A
// socket left behind by a client that crashed refuses the connection and is removed, so it
// never keeps a start from running.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        // This process is the running client now.
        Primary,
        // The local socket could not be made (a full or read-only runtime folder): this client
        // runs on its own, without the rule.
        Alone,
        // Another client runs and took the request: this start ends.
        HandedOver,
        // Another client runs and refused the request.
        Refused,
        // Another client took the connection but did not answer in time.
        NoAnswer,
    };

    // At most this many second starts are read at the same time; more are closed at once.
    static constexpr int maxPeers = 4;
    static constexpr QLatin1StringView defaultName{"main"};

    explicit SingleInstance(const QString& name, InstanceTimings timings = {},
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // Whether `name` can name an instance: 1 to 40 letters, digits, '.', '_' or '-'.
    static bool isValidName(const QString& name);
    // The local socket's name for an instance, the user's own: a socket in the user's runtime
    // folder where the platform has one, else a name with the user's name in it.
    static QString serverName(const QString& name);

    // Becomes the running client, or hands `request` to the one there is. Blocks for at most
    // the connect and answer limits; a crashed client's socket is removed only after a
    // connection to it failed.
    Outcome start(const InstanceRequest& request);
    const QString& fullServerName() const { return m_serverName; }

signals:
    // A second start handed over this request (checked) and was told so.
    void requested(const InstanceRequest& request);

private:
    // Hands the request to a client there is; nothing when none takes the connection.
    std::optional<Outcome> handOver(const InstanceRequest& request);
    bool listen();
    void onNewConnection();
    void onPeerData(QLocalSocket* peer);
    void dropPeer(QLocalSocket* peer, const char* why);

    QString m_serverName;
    InstanceTimings m_timings;
    QLocalServer m_server;
    // What each peer has sent so far, until its line feed.
    QHash<QLocalSocket*, QByteArray> m_peers;
};
