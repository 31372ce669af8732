#pragma once

#include "choralinkconnection.h"
#include "endpoints.h"
#include "linesplitter.h"
#include "networkkindsource.h"
#include "timings.h"

#include <QList>
#include <QMetaObject>

#include <chrono>

class QTcpSocket;
class QTimer;
class QUdpSocket;

// The connection to the menu server over a TCP socket. It finds the server by a UDP broadcast
// (or uses the fixed address), keeps one TCP connection, cuts the received bytes into lines for
// the parser, sends the client's commands, checks with a keep-alive that the server still
// answers, and connects again when the link is lost.
//
// Three timers drive it, each a child object named after its role so that its ticks can be
// watched: "reconnectTimer" tries to connect while not connected (its first tick at start, on
// resume and after a lost link comes at once, the next ones a period apart), "aliveTimer" sends the
// keep-alive and closes after too many unanswered periods, "discoveryTimer" ends a discovery run.
//
// Everything runs on the thread of the object; the model's callbacks are called from its socket
// and timer handlers. A callback may call any member (close(), home(), ...) but must not delete
// the connection directly; use deleteLater().
class RawSocketConnection : public ChoralinkConnection {
    Q_OBJECT

public:
    // `network` reports the kind of network; nothing means the platform's own source. A given
    // source is not owned and must outlive the connection.
    RawSocketConnection(ChoralinkAppModel& model, std::optional<QString> staticServerIp,
                        const Timings& timings = {}, const Endpoints& endpoints = {},
                        NetworkKindSource* network = nullptr, QObject* parent = nullptr);
    ~RawSocketConnection() override;

    void sendAction(const QString& text, SendMode mode = SendMode::Plain) override;
    void refresh() override;
    void authorize() override;
    void alive() override;
    void back() override;
    void home() override;
    void pause() override;
    void resume() override;
    void close() override;

    bool isDiscovering() const { return m_discovering; }
    NetworkKindSource::Kind networkKind() const { return m_networkKind; }

private:
    // Start-up, after the platform's checks.
    void _startAfterPlatformChecks();
    void _askNetworkKind();
    void _subscribeNetwork();
    void _onNetworkKindChanged(NetworkKindSource::Kind kind);
    bool _networkBlocks() const;

    void _initReconnectTimer();
    // The next tick comes at once; the ticks after it keep their period.
    void _reconnectAtOnce();
    void _onReconnectTick();

    void _discoverAndConnect();
    void _sendDiscover();
    void _udpBroadcastHandler();
    void _onDiscoveryTimeout();
    void _closeDatagramSocket();

    // Starts a connect attempt to serverAddress() and returns it.
    QTcpSocket* _socketConnect();
    void _onConnectSucceeded(QTcpSocket* attempt);
    void _onConnectFailed(QTcpSocket* attempt);
    void _abortConnectAttempts();
    // An answered discovery run ends with the attempt that connects to its answer.
    void _endDiscoveryRunOf(QTcpSocket* attempt);

    void _onSocketData(QTcpSocket* socket);
    void _continueReadingLater();
    bool _handleLine(QByteArrayView line);
    void _onSocketError(const QString& error);
    void _onSocketDone();

    void _checkAlive();
    void _onAliveTick();

    void _send(const QByteArray& bytes);

    Timings m_timings;
    Endpoints m_endpoints;

    NetworkKindSource* m_network;
    QMetaObject::Connection m_networkSubscription;
    NetworkKindSource::Kind m_networkKind = NetworkKindSource::Kind::None;
    // resume() was refused for lack of a local network; a change to one resumes.
    bool m_resumeOnLocalNetwork = false;

    QTcpSocket* m_socket = nullptr;
    QList<QTcpSocket*> m_connectAttempts; // sockets still connecting
    LineSplitter m_receiveBuffer;
    // The received bytes are read into this buffer a piece at a time (see _onSocketData).
    static constexpr qsizetype kReadPieceBytes = 256 * 1024;
    QByteArray m_readPiece;
    // The work one read event does before it gives the event loop back (see _onSocketData).
    static constexpr std::chrono::milliseconds kReadTurn{4};
    bool m_readContinues = false; // a queued continuation of the reading is on its way

    QUdpSocket* m_datagramSocket = nullptr;
    QTimer* m_discoveryTimer;
    bool m_discovering = false;
    bool m_discoveryAnswered = false;
    QTcpSocket* m_discoveryConnect = nullptr; // the attempt of the answered run, still open

    QTimer* m_reconnectTimer = nullptr; // created by the first _initReconnectTimer()
    int m_staticConnectAttempts = 0;

    QTimer* m_aliveTimer = nullptr; // created by the first _checkAlive()
    bool m_aliveReceived = false;
    int m_missedAlives = 0;
};
