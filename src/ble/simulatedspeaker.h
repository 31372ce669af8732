#pragma once

#include "blebackend.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

// A Wi-Fi network the simulated speaker sees.
struct SimulatedNetwork {
    QString name;
    int strength = 0;
    QString path;
    // "[none]" for an open network.
    QString security = QStringLiteral("[psk]");
};

// A new audio device without network, as the setup sees it over Bluetooth LE: it takes the
// commands written to it (in one write or in slices), answers them as JSON replies cut into
// notifications, joins a Wi-Fi network when given its passphrase and starts its server or room
// client. Switches make it misbehave the ways real devices do. It shares no code with the
// client's protocol, so the two check each other.
class SimulatedSpeaker : public QObject {
    Q_OBJECT

public:
    struct Setup {
        QString name = QStringLiteral("Q70");
        QString id = QStringLiteral("5C:F3:70:A1:B2:C3");
        int rssi = -58;
        QList<SimulatedNetwork> networks = demoNetworks();
        QString passphrase = QStringLiteral("choralink-demo");
        // "ethernet": the device is on a wired network already.
        QString technology = QStringLiteral("wifi");
        bool statusError = false;
        // Replies go out in notifications of at most this many bytes.
        qsizetype notificationBytes = 20;
        // Slow answers: the first notification of each reply comes this much later.
        std::chrono::milliseconds replyDelay{0};

        // Faults.
        QString cutReplyOf;           // the first reply to this command loses its end...
        qsizetype cutAt = -1;         // ...after this many bytes
        bool splitCharacters = false; // every multi-byte character ends a notification early
        bool garbageBeforeReplies = false;
        QString disconnectOn; // the link drops when this command arrives
        QString scanError;    // wifi-scan answers this text instead of networks
        QString joinError;    // wifi-connect fails with this result text
        QString startError;   // start-server and start-client fail with this text
    };

    static QList<SimulatedNetwork> demoNetworks();

    explicit SimulatedSpeaker(Setup setup, QObject* parent = nullptr);

    Setup& setup() { return m_setup; }
    const Setup& setup() const { return m_setup; }

    // What a central finds on the device: the generic access service and the setup service by
    // the device's name, and the setup service's characteristics in their order (the Nordic UART
    // service's two, or FFF0's one for both directions on "TERRAPHONIC").
    static QString genericAccessService();
    QString setupService() const;
    QList<BleCharacteristicInfo> setupCharacteristics() const;

    // One write of the client.
    void receive(const QByteArray& bytes);
    // The link is gone: replies still queued are not sent.
    void linkLost();

    // What the client wrote: every write as it came, every command read from them.
    const QList<QByteArray>& writes() const { return m_writes; }
    const QList<QByteArray>& commandTexts() const { return m_commandTexts; }
    QStringList commandNames() const;
    QString joinedNetwork() const { return m_joined; }
    QString startedProgram() const { return m_started; }

signals:
    void notify(const QByteArray& bytes);
    void dropLink();

private:
    void handle(const QByteArray& text);
    void reply(const QString& command, const QJsonValue& result, const QString& ssid = {});
    void wifiConnect(const QJsonObject& command);
    void sendNext();

    struct Piece {
        QByteArray bytes;
        bool startsReply = false;
    };

    Setup m_setup;
    QByteArray m_incoming;
    QList<QByteArray> m_writes;
    QList<QByteArray> m_commandTexts;
    QList<Piece> m_outbox;
    QTimer m_sendTimer;
    QString m_joined;
    QString m_started;
    bool m_cut = false;
};
