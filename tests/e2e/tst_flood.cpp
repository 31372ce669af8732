// A peer that sends valid lines as fast as loopback carries them must not starve the client:
// its keep-alive keeps its period, and a window sent after the flood is still taken.

#include "../core/connectiontestsupport.h"
#include "choralinkappmodel.h"
#include "rawsocketconnection.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// One round of a browse window as a server sends it: a prepare, its entries and the publish.
QByteArray windowRound(int entries) {
    QByteArray bytes = R"({"window":"4","opcode":"prepare","item_count":")" +
                       QByteArray::number(entries) + R"(","url":"http://127.0.0.1:1/"})" + "\n";
    for (int i = 0; i < entries; ++i) {
        bytes += R"({"window":"4","opcode":"action","item_id":")" + QByteArray::number(i) +
                 R"(","action":"#R0a1b2c3d4e5f6:menu:browse:)" + QByteArray::number(i) +
                 R"(","image":"","caption":"Station )" + QByteArray::number(i) +
                 R"(","state":"0","info":"128 kbit/s","icon":"","icon_action":"",)"
                 R"("popup_action":"","drag_action":""})"
                 "\n";
    }
    bytes += R"({"window":"4","opcode":"publish","popup":"0","scroll_id":""})"
             "\n";
    return bytes;
}

QByteArray usersWindow() {
    return QByteArrayLiteral(
        R"({"window":"0","opcode":"prepare","item_count":"1","url":""})"
        "\n"
        R"({"window":"0","opcode":"action","item_id":"0","action":"menu:user:#U1","image":"",)"
        R"("caption":"After the flood","state":"1","info":"","icon":"","icon_action":"",)"
        R"("popup_action":"","drag_action":""})"
        "\n"
        R"({"window":"0","opcode":"publish","popup":"0","scroll_id":""})"
        "\n");
}

// The server's side on a thread of its own, as the server is another machine: it keeps the
// socket full for `floodTime`, answers every keep-alive and notes when each arrived, and then
// sends the users window. It stops by itself.
class FloodPeer : public QObject {
public:
    static constexpr std::chrono::milliseconds kFloodTime{3000};
    // Keep this much queued, so that the socket never runs dry.
    static constexpr qint64 kQueued = 1 << 20;

    quint16 listen() {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server->nextPendingConnection();
            if (m_socket != nullptr) {
                socket->deleteLater(); // one link only
                return;
            }
            m_socket = socket;
            m_round = windowRound(100);
            m_socket->write(R"({"authorized":"1"})"
                            "\n");
            m_clock.start();
            QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { readCommands(); });
            QObject::connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { fill(); });
            fill();
        });
        return m_server->serverPort();
    }

    std::vector<qint64> echoTimesMs() const {
        std::lock_guard lock(m_mutex);
        return m_echoTimesMs;
    }
    qint64 floodedBytes() const { return m_flooded; }
    bool done() const { return m_done; }

private:
    void fill() {
        if (m_done) {
            return;
        }
        if (m_clock.elapsed() >= kFloodTime.count()) {
            m_socket->write(usersWindow());
            m_done = true;
            return;
        }
        while (m_socket->bytesToWrite() < kQueued) {
            m_socket->write(m_round);
            m_flooded += m_round.size();
        }
    }

    void readCommands() {
        while (m_socket->canReadLine()) {
            if (m_socket->readLine() == "echo_alive\n") {
                {
                    std::lock_guard lock(m_mutex);
                    m_echoTimesMs.push_back(m_clock.elapsed());
                }
                m_socket->write(R"({"echo_alive":null})"
                                "\n");
            }
        }
    }

    QTcpServer* m_server = nullptr;
    QTcpSocket* m_socket = nullptr;
    QByteArray m_round;
    QElapsedTimer m_clock;
    mutable std::mutex m_mutex;
    std::vector<qint64> m_echoTimesMs;
    std::atomic<qint64> m_flooded{0};
    std::atomic<bool> m_done{false};
};

} // namespace

class TestFlood : public QObject {
    Q_OBJECT

private slots:
    void keepAliveAndWindowsSurviveAFlood();
};

void TestFlood::keepAliveAndWindowsSurviveAFlood() {
    QThread peerThread;
    auto* peer = new FloodPeer;
    peer->moveToThread(&peerThread);
    peerThread.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        peer, [peer, &port] { port = peer->listen(); }, Qt::BlockingQueuedConnection);

    ModelProbe probe;
    QStringList users;
    probe.model.onListChanged = [&probe, &users](const QString& window,
                                                 const ChoralinkItemList& items) {
        probe.published << window;
        if (window == QLatin1String("0") && !items.isEmpty()) {
            users << items.first()->caption;
        }
    };
    Timings timings = testTimings();
    timings.keepAlive = std::chrono::milliseconds(500);
    {
        RawSocketConnection connection(probe.model, QStringLiteral("127.0.0.1"), timings,
                                       testEndpoints(port, 0));
        QTRY_VERIFY_WITH_TIMEOUT(peer->done(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(users, QStringList{QStringLiteral("After the flood")}, 20000);
        QVERIFY(connection.isConnected());
    }

    const std::vector<qint64> echoes = peer->echoTimesMs();
    const qint64 flooded = peer->floodedBytes();
    QMetaObject::invokeMethod(
        peer, [peer] { delete peer; }, Qt::BlockingQueuedConnection);
    peerThread.quit();
    peerThread.wait();

    // The flood was one: many windows were taken while it lasted.
    qInfo("flooded %lld MB in %lld ms, %lld windows published, %zu keep-alives",
          flooded / 1000000, qint64(FloodPeer::kFloodTime.count()),
          qint64(probe.published.count(QStringLiteral("4"))), echoes.size());
    QVERIFY(probe.published.count(QStringLiteral("4")) > 10);
    QVERIFY(probe.errors.isEmpty());
    // The keep-alive kept its period all through: no gap longer than one and a half periods.
    QVERIFY(echoes.size() >= 5);
    const qint64 periodMs = timings.keepAlive.count();
    for (std::size_t i = 1; i < echoes.size(); ++i) {
        const qint64 gap = echoes[i] - echoes[i - 1];
        QVERIFY2(gap <= periodMs * 3 / 2, qPrintable(QStringLiteral("keep-alive gap %1 ms after %2 ms")
                                                        .arg(gap)
                                                        .arg(echoes[i - 1])));
    }
}

QTEST_GUILESS_MAIN(TestFlood)
#include "tst_flood.moc"
