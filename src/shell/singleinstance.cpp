#include "singleinstance.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcInstance, "choralink.instance")

namespace {

// The answer line is one of two short words.
constexpr qsizetype kMaxAnswerBytes = 16;

int msecs(std::chrono::milliseconds ms) {
    return int(ms.count());
}

} // namespace

SingleInstance::SingleInstance(const QString& name, InstanceTimings timings, QObject* parent)
    : QObject(parent), m_serverName(serverName(name)), m_timings(timings) {
    // Only this user may connect. A socket in the user's runtime folder is the user's alone
    // already; there, the option is left off, since with it the socket is made elsewhere and
    // renamed into place, which would take the name of a client that is running instead of
    // failing with "address in use".
    if (!m_serverName.startsWith(QLatin1Char('/'))) {
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
    }
    m_server.setMaxPendingConnections(maxPeers);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() {
    for (auto it = m_peers.cbegin(); it != m_peers.cend(); ++it) {
        it.key()->disconnect(this);
    }
    m_server.close();
}

bool SingleInstance::isValidName(const QString& name) {
    // ASCII letters, digits, '.', '_' and '-', 1 to 40 of them. Written out rather than as a
    // regular expression: the options are read at every start, and compiling one loads the
    // expression library's pages before the first frame.
    if (name.isEmpty() || name.size() > 40) {
        return false;
    }
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
               u == u'.' || u == u'_' || u == u'-';
    });
}

QString SingleInstance::serverName(const QString& name) {
    const QString base = QStringLiteral("choralink-") + name;
#if defined(Q_OS_UNIX) && !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        return runtime + QLatin1Char('/') + base;
    }
#endif
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        user = qEnvironmentVariable("USERNAME");
    }
    return base + QLatin1Char('-') + user;
}

SingleInstance::Outcome SingleInstance::start(const InstanceRequest& request) {
    if (const std::optional<Outcome> outcome = handOver(request)) {
        return *outcome;
    }
    if (listen()) {
        return Outcome::Primary;
    }
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        // Another start may have begun listening since the first try; only a name that still
        // refuses a connection was left by a client that is gone.
        if (const std::optional<Outcome> outcome = handOver(request)) {
            return *outcome;
        }
        qCInfo(lcInstance).noquote() << "Instance: removing the stale socket" << m_serverName;
        QLocalServer::removeServer(m_serverName);
        if (listen()) {
            return Outcome::Primary;
        }
    }
    qCWarning(lcInstance).noquote() << "Instance: cannot listen on" << m_serverName << ":"
                                    << m_server.errorString() << "- running alone";
    return Outcome::Alone;
}

std::optional<SingleInstance::Outcome> SingleInstance::handOver(const InstanceRequest& request) {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(msecs(m_timings.connect))) {
        return std::nullopt;
    }
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] {
        return std::max(0, msecs(m_timings.answer) - int(clock.elapsed()));
    };
    socket.write(InstanceMessage::encode(request));
    socket.waitForBytesWritten(left());
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() <= kMaxAnswerBytes && left() > 0) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(left())) {
            break;
        }
        answer += socket.read(kMaxAnswerBytes + 1 - answer.size());
    }
    socket.abort();
    const qsizetype end = answer.indexOf('\n');
    if (end < 0) {
        return Outcome::NoAnswer;
    }
    return QByteArrayView(answer).first(end) == InstanceMessage::accepted ? Outcome::HandedOver
                                                                          : Outcome::Refused;
}

bool SingleInstance::listen() {
    return m_server.listen(m_serverName);
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* peer = m_server.nextPendingConnection()) {
        if (m_peers.size() >= maxPeers) {
            qCWarning(lcInstance) << "Instance: too many starts at once, one closed";
            peer->abort();
            peer->deleteLater();
            continue;
        }
        m_peers.insert(peer, {});
        // A peer that keeps the connection open without finishing its line is let go.
        auto* limit = new QTimer(peer);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, this,
                [this, peer] { dropPeer(peer, "Instance: a start sent no request in time"); });
        limit->start(m_timings.peer);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { onPeerData(peer); });
        connect(peer, &QLocalSocket::disconnected, this, [this, peer] {
            m_peers.remove(peer);
            peer->deleteLater();
        });
        onPeerData(peer);
    }
}

void SingleInstance::onPeerData(QLocalSocket* peer) {
    auto found = m_peers.find(peer);
    if (found == m_peers.end()) {
        return;
    }
    QByteArray& buffer = *found;
    buffer += peer->read(InstanceMessage::maxBytes + 1 - buffer.size());
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() > InstanceMessage::maxBytes) {
            dropPeer(peer, "Instance: a start sent a request that is too long");
        }
        return;
    }
    const std::optional<InstanceRequest> request =
        InstanceMessage::decode(QByteArrayView(buffer).first(end));
    m_peers.remove(peer);
    peer->write((request ? InstanceMessage::accepted : InstanceMessage::refused).toByteArray() +
                '\n');
    // Goes once the answer is out (disconnected), or by the time limit.
    peer->disconnectFromServer();
    if (!request) {
        qCWarning(lcInstance) << "Instance: a start sent a request that is not one, refused";
        return;
    }
    qCInfo(lcInstance).noquote() << "Instance: another start handed over"
                                 << (request->server
                                         ? QStringLiteral("(server %1)").arg(*request->server)
                                         : QStringLiteral("(raise)"));
    emit requested(*request);
}

void SingleInstance::dropPeer(QLocalSocket* peer, const char* why) {
    // A peer that was answered only has not gone yet: no fault of its own to tell.
    if (m_peers.remove(peer)) {
        qCWarning(lcInstance) << why;
    }
    peer->disconnect(this);
    peer->abort();
    peer->deleteLater();
}
