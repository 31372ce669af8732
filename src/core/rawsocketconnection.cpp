#include "rawsocketconnection.h"

#include "androidplatform.h"
#include "discoverydatagram.h"
#include "iosplatform.h"
#include "logging.h"
#include "protocol.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace {

void console(const QString& line) {
    qCInfo(lcConnection).noquote() << line;
}

QByteArray withLineEnd(QByteArray bytes) {
    bytes.append(Protocol::lineEnd);
    return bytes;
}

QByteArray withLineEnd(QLatin1StringView command) {
    return withLineEnd(QByteArray(command.data(), command.size()));
}

} // namespace

RawSocketConnection::RawSocketConnection(ChoralinkAppModel& model,
                                         std::optional<QString> staticServerIp,
                                         const Timings& timings, const Endpoints& endpoints,
                                         NetworkKindSource* network, QObject* parent)
    : ChoralinkConnection(model, std::move(staticServerIp), endpoints.defaultServerHost, parent),
      m_timings(timings), m_endpoints(endpoints),
      m_network(network != nullptr ? network : NetworkKindSource::createDefault(this)),
      m_receiveBuffer(Protocol::maxLineBytes), m_discoveryTimer(new QTimer(this)) {
    m_discoveryTimer->setObjectName(QStringLiteral("discoveryTimer"));
    m_discoveryTimer->setSingleShot(true);
    m_discoveryTimer->setInterval(m_timings.discoveryWait);
    connect(m_discoveryTimer, &QTimer::timeout, this, &RawSocketConnection::_onDiscoveryTimeout);

    if (m_network->isReported()) {
        // The platform answers later; until then the kind counts as none and ticks wait.
        QMetaObject::invokeMethod(this, &RawSocketConnection::_askNetworkKind,
                                  Qt::QueuedConnection);
    }
    _startAfterPlatformChecks();
}

RawSocketConnection::~RawSocketConnection() = default;

// --- Start-up and network kind ---

void RawSocketConnection::_startAfterPlatformChecks() {
    // Only Android has an identifier; everywhere else the reconnect timer starts at once.
    if (const std::optional<QString> displayId = AndroidPlatform::buildDisplayId()) {
        console(QStringLiteral("Running on ") + *displayId);
        if (!displayId->isEmpty() && AndroidPlatform::needsWifiRouting(*displayId)) {
            const bool routed = AndroidPlatform::routeTrafficOverWifi();
            console(QStringLiteral("Force WiFi usage: ") + boolText(routed));
        }
    }
    _initReconnectTimer();
}

void RawSocketConnection::_askNetworkKind() {
    m_networkKind = m_network->currentKind();
    if (_networkBlocks()) {
        reportConnectionError(ConnectionError::noWifi);
    } else if (m_reconnectTimer != nullptr && m_reconnectTimer->isActive()) {
        // A tick that came before the answer found the kind unknown and did nothing; the
        // attempt it skipped is made now rather than a period later.
        _reconnectAtOnce();
    }
    _subscribeNetwork();
}

void RawSocketConnection::_subscribeNetwork() {
    if (!m_networkSubscription) {
        m_networkSubscription = connect(m_network, &NetworkKindSource::kindChanged, this,
                                        &RawSocketConnection::_onNetworkKindChanged);
    }
}

void RawSocketConnection::_onNetworkKindChanged(NetworkKindSource::Kind kind) {
    if (kind == m_networkKind) {
        return;
    }
    m_networkKind = kind;
    console(QStringLiteral("Network changed: ") + NetworkKindSource::name(kind));
    if (_networkBlocks()) {
        reportConnectionError(ConnectionError::noWifi);
    } else if (m_resumeOnLocalNetwork) {
        // The resume that was refused for lack of a local network happens now; otherwise the
        // link would stay down until the app is paused and resumed again.
        resume();
    }
}

bool RawSocketConnection::_networkBlocks() const {
    // The rule keeps a phone off mobile data; a wired network reaches the server as well as
    // Wi-Fi does.
    return m_network->isReported() && !NetworkKindSource::reachesLocalNetwork(m_networkKind);
}

// --- Reconnect timer ---

void RawSocketConnection::_initReconnectTimer() {
    console(QStringLiteral("_initReconnectTimer"));
    if (m_reconnectTimer == nullptr) {
        m_reconnectTimer = new QTimer(this);
        m_reconnectTimer->setObjectName(QStringLiteral("reconnectTimer"));
        connect(m_reconnectTimer, &QTimer::timeout, this, &RawSocketConnection::_onReconnectTick);
    }
    _reconnectAtOnce();
}

void RawSocketConnection::_reconnectAtOnce() {
    // The first tick comes at once and the next ones a period apart (see _onReconnectTick):
    // waiting a whole period before the first attempt only kept the start screen up. "At once"
    // is the next turn of the event loop, so that whoever started the timer can still set the
    // address it is meant to use (the start screen resumes first and then sets it).
    m_reconnectTimer->start(0);
}

void RawSocketConnection::_onReconnectTick() {
    if (m_reconnectTimer->intervalAsDuration() != m_timings.reconnect) {
        m_reconnectTimer->start(m_timings.reconnect);
    }
    if (isConnected() || _networkBlocks() || m_discovering) {
        return;
    }
    if (!staticServerIp()) {
        _discoverAndConnect();
        return;
    }
    setServerAddress(*staticServerIp());
    console(QStringLiteral("static server ip set, no ip lookup broadcast needed"));
    _socketConnect();
    // Counts over the life of the object, not per outage: a fixed address that fails again and
    // again is reported every few attempts, not just once.
    if (++m_staticConnectAttempts >= m_timings.staticConnectAttempts) {
        m_staticConnectAttempts = 0;
        console(QStringLiteral("bad static ip address or menu-server offline"));
        m_reconnectTimer->stop();
        reportConnectionError(ConnectionError::cantConnect);
    }
}

// --- Discovery ---

void RawSocketConnection::_discoverAndConnect() {
    m_discovering = true;
    // A run started by home() replaces a run still waiting, also one that was answered: the
    // answer of that run must not make this one deaf to its own.
    m_discoveryAnswered = false;
    _closeDatagramSocket();

    auto* socket = new QUdpSocket(this);
    if (!socket->bind(QHostAddress::AnyIPv4, m_endpoints.discoveryPort,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
        // Ends like a run without answer, so that the next tick can try again.
        console(QStringLiteral("Discovery socket: ") + socket->errorString());
        delete socket;
        m_discoveryTimer->start();
        return;
    }
    m_datagramSocket = socket;
    if (!IosPlatform::bindToWifiInterface(*socket)) {
        console(QStringLiteral("Discovery socket: no Wi-Fi interface"));
        m_discoveryTimer->start();
        return;
    }
    // Broadcasting is switched on by the socket itself; the client's own request still comes
    // back and is ignored for lack of the answer prefix.
    socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    connect(socket, &QUdpSocket::readyRead, this, &RawSocketConnection::_udpBroadcastHandler);
    _sendDiscover();
}

void RawSocketConnection::_sendDiscover() {
    const QByteArray request(Protocol::discoveryRequest.data(), Protocol::discoveryRequest.size());
    const qint64 sent = m_datagramSocket->writeDatagram(
        request, QHostAddress(m_endpoints.discoveryTarget), m_endpoints.discoveryTargetPort);
    if (sent < 0) {
        console(m_datagramSocket->errorString());
    } else {
        console(QStringLiteral("multicast datagram sent: ") + QString::fromLatin1(request));
    }
    m_discoveryTimer->start();
}

void RawSocketConnection::_udpBroadcastHandler() {
    while (m_datagramSocket != nullptr && m_datagramSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_datagramSocket->receiveDatagram();
        if (!datagram.isValid()) {
            return;
        }
        if (m_discoveryAnswered) {
            continue;
        }
        const DiscoveryDatagram received = DiscoveryDatagram::read(datagram.data());
        if (received.kind() == DiscoveryDatagram::Kind::InvalidUtf8) {
            console(QStringLiteral("multicast datagram ignored: ") + received.error());
            continue;
        }
        if (!received.isAnswer()) {
            continue;
        }
        m_discoveryAnswered = true;
        console(QStringLiteral("multicast datagram received: ") + received.text());
        setServerAddress(received.serverAddress());
        // The run goes on until the connect to the answer's address has succeeded or failed,
        // and no longer: waiting out its time, it would keep the ticks from looking the server
        // up again when this link is lost soon after it is made; ending now, the ticks would
        // start new runs and connects while a slow server is still answering this one.
        m_discoveryTimer->stop();
        _closeDatagramSocket();
        m_discoveryConnect = _socketConnect();
    }
}

void RawSocketConnection::_onDiscoveryTimeout() {
    // Only a run without answer gets here: an answer stops the timer. The run ends before
    // anyone hears of it, so that a callback may start a new one at once.
    m_discoveryAnswered = false;
    m_discovering = false;
    _closeDatagramSocket();
    if (staticServerIp()) {
        // A fixed address was set while the run waited: the run is moot, and reporting its
        // failure would stop the retries that now go to that address.
        console(QStringLiteral("IP-discovery ended, a fixed address is set"));
        return;
    }
    console(QStringLiteral("IP-discovery failed"));
    reportConnectionError(ConnectionError::discoveryFailed);
}

void RawSocketConnection::_closeDatagramSocket() {
    if (m_datagramSocket == nullptr) {
        return;
    }
    QUdpSocket* socket = std::exchange(m_datagramSocket, nullptr);
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
}

// --- TCP connection ---

QTcpSocket* RawSocketConnection::_socketConnect() {
    console(QStringLiteral("socketConnect: ") + serverAddress());
    // Attempts are not awaited: with a slow server several can be open, and the last one to
    // succeed replaces the socket of the earlier ones.
    auto* attempt = new QTcpSocket(this);
    m_connectAttempts.append(attempt);
    connect(attempt, &QTcpSocket::connected, this,
            [this, attempt] { _onConnectSucceeded(attempt); });
    connect(attempt, &QTcpSocket::errorOccurred, this,
            [this, attempt] { _onConnectFailed(attempt); });
    // Unbuffered: a read goes straight from the system's buffer into the kept piece (see
    // _onSocketData). A buffered socket first copied every chunk into a buffer of its own,
    // allocated for each read, and then again into the piece: for a large window that second
    // copy and its allocations cost a fifth of the time from the bytes to the frame.
    attempt->connectToHost(serverAddress(), m_endpoints.menuServerPort,
                           QIODevice::ReadWrite | QIODevice::Unbuffered);
    return attempt;
}

void RawSocketConnection::_endDiscoveryRunOf(QTcpSocket* attempt) {
    if (attempt != nullptr && attempt == m_discoveryConnect) {
        m_discoveryConnect = nullptr;
        m_discovering = false;
    }
}

void RawSocketConnection::_onConnectFailed(QTcpSocket* attempt) {
    m_connectAttempts.removeOne(attempt);
    _endDiscoveryRunOf(attempt);
    attempt->disconnect(this);
    attempt->deleteLater();
    console(QStringLiteral("Error Socket.connect: ") + attempt->errorString());
    reportConnectionError(ConnectionError::socketException, attempt->errorString());
}

void RawSocketConnection::_onConnectSucceeded(QTcpSocket* attempt) {
    m_connectAttempts.removeOne(attempt);
    _endDiscoveryRunOf(attempt);
    attempt->disconnect(this);
    if (m_socket != nullptr) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = attempt;
    // A line the old connection left unfinished does not belong to the new one.
    m_receiveBuffer.reset();
    connect(attempt, &QTcpSocket::readyRead, this, [this, attempt] { _onSocketData(attempt); });
    connect(attempt, &QTcpSocket::errorOccurred, this,
            [this, attempt](QAbstractSocket::SocketError error) {
                // The peer's orderly close is the end of the link, not an error; the end event
                // follows.
                if (error != QAbstractSocket::RemoteHostClosedError) {
                    _onSocketError(attempt->errorString());
                }
            });
    connect(attempt, &QTcpSocket::disconnected, this, &RawSocketConnection::_onSocketDone);

    setConnected(true);
    console(QStringLiteral("socketConnect: Connected to: ") + serverAddress());
    authorize();
    refresh();
    reportConnectionChanged(true);
    _checkAlive();
}

void RawSocketConnection::_abortConnectAttempts() {
    for (QTcpSocket* attempt : std::exchange(m_connectAttempts, {})) {
        _endDiscoveryRunOf(attempt);
        attempt->disconnect(this);
        attempt->abort();
        attempt->deleteLater();
    }
}

void RawSocketConnection::_onSocketData(QTcpSocket* socket) {
    // Read a piece at a time into one buffer kept for the connection's life: a large window
    // arrives in chunks of megabytes, and a fresh array for each cost an allocation whose new
    // pages the kernel had to fault in, while a piece this size is still in the processor's
    // cache when its lines are parsed. Lines are views into the piece; only a line that
    // crosses two pieces is copied.
    //
    // One call does a bounded turn of work and then gives the event loop back: a peer that
    // keeps the socket full would otherwise keep this loop running, and the keep-alive, the
    // frames and the user's input would wait for as long as it does. Lines of the piece that
    // are left wait in the splitter and come first in the next turn.
    if (m_readPiece.size() != kReadPieceBytes) {
        // Filled when made, at the link's first bytes: its pages are then mapped before the
        // first long window, which otherwise paid for them on top of its own.
        m_readPiece.fill('\0', kReadPieceBytes);
    }
    QElapsedTimer turn;
    turn.start();
    const auto turnSpent = [&turn] {
        return turn.nsecsElapsed() >= std::chrono::nanoseconds(kReadTurn).count();
    };
    for (;;) {
        while (const std::optional<LineSplitter::Piece> piece = m_receiveBuffer.next()) {
            if (piece->kind == LineSplitter::Piece::Kind::TooLong) {
                console(QStringLiteral("RawSocketConnection: line too long, dropped"));
                continue;
            }
            // Stop when a line (or a callback it caused) closed or replaced this socket: the
            // rest of the chunk belongs to a link that is gone.
            if (!_handleLine(piece->bytes) || m_socket != socket) {
                m_receiveBuffer.reset();
                return;
            }
            if (turnSpent()) {
                _continueReadingLater();
                return;
            }
        }
        if (turnSpent()) {
            _continueReadingLater();
            return;
        }
        const qint64 got = socket->read(m_readPiece.data(), kReadPieceBytes);
        if (got <= 0) {
            // An unbuffered socket learns of the link's end only in a failing read, and then
            // says nothing itself: no error signal, no disconnected.
            if (got < 0 && socket == m_socket &&
                socket->state() != QAbstractSocket::ConnectedState) {
                if (socket->error() != QAbstractSocket::RemoteHostClosedError) {
                    _onSocketError(socket->errorString());
                }
                _onSocketDone();
            }
            return;
        }
        m_receiveBuffer.feed(QByteArrayView(m_readPiece.constData(), got));
    }
}

void RawSocketConnection::_continueReadingLater() {
    if (m_readContinues) {
        return;
    }
    m_readContinues = true;
    // Queued, so that the timers, frames and input that waited get their turn first. A new
    // link forgets what the old one left in the splitter, so the current socket is the one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_readContinues = false;
            if (m_socket != nullptr) {
                _onSocketData(m_socket);
            }
        },
        Qt::QueuedConnection);
}

bool RawSocketConnection::_handleLine(QByteArrayView line) {
    // Compared as bytes: a keep-alive answer written any other way goes to the parser.
    if (line == QByteArrayView(Protocol::keepAliveAnswer.data(),
                               qsizetype(Protocol::keepAliveAnswer.size()))) {
        m_aliveReceived = true;
        return true;
    }
    // The parser checks the line's UTF-8 as it decodes it, before it changes anything; a line
    // that is not UTF-8 is dropped alone, with the connection's console line.
    const ParseResult result = parser().parseLine(line);
    if (result.isNotAuthorized()) {
        _onSocketError(result.message());
        close();
        return false;
    }
    if (result.isInvalidUtf8()) {
        console(QStringLiteral("Error onSocketData: ") + result.message());
    } else if (!result.isOk()) {
        console(result.message());
    }
    return true;
}

void RawSocketConnection::_onSocketError(const QString& error) {
    console(QStringLiteral("RawSocketConnection: onSocketError: ") + error);
    reportConnectionError(ConnectionError::socketError, error);
}

void RawSocketConnection::_onSocketDone() {
    console(QStringLiteral("RawSocketConnection: onSocketDone"));
    if (!isConnected()) {
        return;
    }
    setConnected(false);
    reportConnectionChanged(false);
    // A lost link is made again at once, unless the loss stopped the ticks (close(), or a
    // screen that paused the connection on hearing of it).
    if (m_reconnectTimer != nullptr && m_reconnectTimer->isActive()) {
        _reconnectAtOnce();
    }
}

// --- Keep-alive ---

void RawSocketConnection::_checkAlive() {
    if (m_aliveTimer == nullptr) {
        m_aliveTimer = new QTimer(this);
        m_aliveTimer->setObjectName(QStringLiteral("aliveTimer"));
        connect(m_aliveTimer, &QTimer::timeout, this, &RawSocketConnection::_onAliveTick);
    }
    // Every start of the check is a new count: periods missed while the link was down or
    // paused say nothing about a link made since, which would otherwise be dropped healthy.
    m_missedAlives = 0;
    m_aliveReceived = false;
    m_aliveTimer->start(m_timings.keepAlive);
}

void RawSocketConnection::_onAliveTick() {
    // Runs on while the link is down: every few periods it closes and resumes, which restarts a
    // reconnect timer that close() stopped.
    if (m_aliveReceived) {
        m_missedAlives = 0;
    } else if (++m_missedAlives >= m_timings.missedAlivesLimit) {
        console(QStringLiteral("Server not alive anymore - close connection"));
        m_aliveTimer->stop();
        m_missedAlives = 0;
        close();
        resume();
        return;
    }
    m_aliveReceived = false;
    alive();
}

// --- Commands ---

void RawSocketConnection::_send(const QByteArray& bytes) {
    // `connected` and the socket part for a moment while a link ends; a send in between is
    // dropped like any send without a link.
    if (m_socket == nullptr) {
        return;
    }
    m_socket->write(bytes);
}

void RawSocketConnection::sendAction(const QString& text, SendMode mode) {
    if (text.isEmpty() || !isConnected()) {
        return;
    }
    const QString prefix = QStringLiteral("RawSocketConnection: sendAction=");
    console(mode == SendMode::CarriesPassword ? prefix : prefix + text);
    _send(withLineEnd(text.toUtf8()));
}

void RawSocketConnection::refresh() {
    if (!isConnected()) {
        return;
    }
    console(QStringLiteral("RawSocketConnection: refresh"));
    _send(QByteArray(1, Protocol::lineEnd));
}

void RawSocketConnection::authorize() {
    if (!isConnected()) {
        return;
    }
    console(QStringLiteral("RawSocketConnection: authorize"));
    _send(withLineEnd(Protocol::requestAuthorize));
}

void RawSocketConnection::alive() {
    if (!isConnected()) {
        return;
    }
    _send(withLineEnd(Protocol::echoAlive));
}

void RawSocketConnection::back() {
    if (!isConnected()) {
        return;
    }
    console(QStringLiteral("RawSocketConnection: back"));
    _send(withLineEnd(Protocol::menuBack));
}

void RawSocketConnection::home() {
    if (!isConnected()) {
        // Also with a fixed address: the user asks to find the server again.
        close();
        _discoverAndConnect();
        return;
    }
    console(QStringLiteral("RawSocketConnection: home"));
    _send(withLineEnd(Protocol::menuHome));
}

// --- Life cycle ---

void RawSocketConnection::pause() {
    m_resumeOnLocalNetwork = false;
    if (m_aliveTimer != nullptr) {
        m_aliveTimer->stop();
    }
    if (m_reconnectTimer != nullptr) {
        m_reconnectTimer->stop();
    }
}

void RawSocketConnection::resume() {
    if (m_network->isReported() && !m_networkSubscription) {
        // close() stopped watching the network; the kind it saw last may be long out of date.
        m_networkKind = m_network->currentKind();
        _subscribeNetwork();
    }
    if (_networkBlocks()) {
        m_resumeOnLocalNetwork = true;
        reportConnectionError(ConnectionError::noWifi);
        return;
    }
    m_resumeOnLocalNetwork = false;
    _initReconnectTimer();
    _checkAlive();
}

void RawSocketConnection::close() {
    console(QStringLiteral("RawSocketConnection: closing.."));
    _abortConnectAttempts();
    if (QTcpSocket* socket = std::exchange(m_socket, nullptr)) {
        // A deliberate close is not an error. The socket stops reporting to this object before
        // its last bytes are flushed: flush() can report a failed write at once, and a screen
        // answering that report would find the link half gone. The link is then ended here,
        // whether or not the socket would have reported its end, so that the reconnect timer
        // can connect again.
        socket->disconnect(this);
        socket->flush();
        socket->close();
        socket->deleteLater();
        console(QStringLiteral("RawSocketConnection: closed!"));
        if (isConnected()) {
            _onSocketDone();
        }
    }
    if (m_networkSubscription) {
        disconnect(m_networkSubscription);
        m_networkSubscription = {};
        console(QStringLiteral("Subscription canceled"));
    }
    if (m_reconnectTimer != nullptr) {
        m_reconnectTimer->stop();
        console(QStringLiteral("reconnectTimer canceled"));
    }
}
