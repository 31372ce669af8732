// A peer that sends valid lines as fast as loopback carries them must not starve the client:
// its keep-alive keeps its period, and a window sent after the flood is still taken.

#include "../core/connectiontestsupport.h"
#include <core/choralinkappmodel.h>
#include <core/rawsocketconnection.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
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

// The server's side on a thread of its own, as the server is another machine, on a plain
// blocking socket, so that it writes as fast as loopback carries the bytes (an event loop in
// between would be slower than the client it floods). It keeps the link full for kFloodTime,
// answers every keep-alive and notes when each arrived, then sends the users window and waits
// for the test to let it go. It stops by itself.
class FloodPeer {
public:
    static constexpr std::chrono::milliseconds kFloodTime{3000};

    FloodPeer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }

    ~FloodPeer() {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable()) {
            m_thread.join();
        }
        ::close(m_listener);
    }

    quint16 port() const { return m_port; }
    bool done() const { return m_done; }
    qint64 floodedBytes() const { return m_flooded; }
    std::vector<qint64> echoTimesMs() const {
        std::lock_guard lock(m_mutex);
        return m_echoTimesMs;
    }

private:
    void run() {
        const int link = ::accept(m_listener, nullptr, nullptr);
        if (link < 0) {
            return;
        }
        // A small send queue, so that what waits for the client when the flood ends (and the
        // users window behind it) is little more than its receive buffer.
        const int queue = 128 * 1024;
        ::setsockopt(link, SOL_SOCKET, SO_SNDBUF, &queue, sizeof queue);
        // Browse windows, each followed by two prepares of a window of many entries with
        // another count: short lines that cost the client milliseconds and the peer nothing, so
        // that the client, not the peer, is the slower side however the two threads are
        // scheduled, and the system's buffer always holds more than one turn of work.
        const QByteArray round =
            windowRound(100) + R"({"window":"5","opcode":"prepare","item_count":"100000","url":""})"
                               "\n"
                               R"({"window":"5","opcode":"prepare","item_count":"99999","url":""})"
                               "\n";
        // Small blocks, so that the peer sees each keep-alive soon after it came.
        QByteArray block;
        while (block.size() < (64 << 10)) {
            block += round;
        }
        QElapsedTimer clock;
        clock.start();
        sendAll(link, QByteArrayLiteral("{\"authorized\":\"1\"}\n"));
        while (!m_stop && clock.elapsed() < kFloodTime.count()) {
            m_flooded += sendAll(link, block);
            readCommands(link, clock);
        }
        sendAll(link, usersWindow());
        m_done = true;
        while (!m_stop) {
            pollfd wait{link, POLLIN, 0};
            if (::poll(&wait, 1, 20) < 0 || !readCommands(link, clock)) {
                break;
            }
        }
        ::close(link);
    }

    // Sends everything or stops at the end of the link; answers keep-alives that came in
    // meanwhile after the block, as a server would.
    qint64 sendAll(int link, const QByteArray& bytes) {
        qint64 sent = 0;
        while (sent < bytes.size() && !m_stop) {
            const ssize_t n =
                ::send(link, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += n;
        }
        return sent;
    }

    // False when the link ended.
    bool readCommands(int link, const QElapsedTimer& clock) {
        char buffer[4096];
        const ssize_t n = ::recv(link, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0) {
            return false;
        }
        if (n > 0) {
            m_commands.append(buffer, n);
            qsizetype end = 0;
            while ((end = m_commands.indexOf('\n')) >= 0) {
                if (m_commands.left(end) == "echo_alive") {
                    {
                        std::lock_guard lock(m_mutex);
                        m_echoTimesMs.push_back(clock.elapsed());
                    }
                    sendAll(link, QByteArrayLiteral("{\"echo_alive\":null}\n"));
                }
                m_commands.remove(0, end + 1);
            }
        }
        return true;
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<qint64> m_flooded{0};
    QByteArray m_commands;
    mutable std::mutex m_mutex;
    std::vector<qint64> m_echoTimesMs;
};

} // namespace

class TestFlood : public QObject {
    Q_OBJECT

private slots:
    void keepAliveAndWindowsSurviveAFlood();
};

void TestFlood::keepAliveAndWindowsSurviveAFlood() {
    FloodPeer peer;
    QVERIFY(peer.port() != 0);

    ModelProbe probe;
    QStringList users;
    QObject::connect(&probe.model, &ChoralinkAppModel::onListChanged,
                     [&users](const QString& window, const ChoralinkItemList& items) {
                         if (window == QLatin1String("0") && !items.isEmpty()) {
                             users << items.first()->caption();
                         }
                     });
    std::vector<qint64> ticks;
    Timings timings = testTimings();
    timings.keepAlive = std::chrono::milliseconds(500);
    {
        RawSocketConnection connection(probe.model, QStringLiteral("127.0.0.1"), timings,
                                       testEndpoints(peer.port(), 0));
        // The client's own keep-alive ticks, beside what the peer saw arrive.
        QTRY_VERIFY(connection.findChild<QTimer*>(QStringLiteral("aliveTimer")) != nullptr);
        QElapsedTimer clock;
        clock.start();
        QObject::connect(connection.findChild<QTimer*>(QStringLiteral("aliveTimer")),
                         &QTimer::timeout, &connection,
                         [&ticks, &clock] { ticks.push_back(clock.elapsed()); });
        QTRY_VERIFY_WITH_TIMEOUT(peer.done(), 20000);
        QElapsedTimer drain;
        drain.start();
        // A build with sanitizers takes its time over what the flood left queued.
        QTRY_COMPARE_WITH_TIMEOUT(users, QStringList{QStringLiteral("After the flood")}, 90000);
        qInfo("the lines queued when the flood ended took %lld ms", drain.elapsed());
        QVERIFY(connection.isConnected());
    }

    const std::vector<qint64> echoes = peer.echoTimesMs();
    const qint64 flooded = peer.floodedBytes();

    // The flood was one: many windows were taken while it lasted.
    qInfo("flooded %lld MB in %lld ms, %lld windows published, %zu keep-alives", flooded / 1000000,
          qint64(FloodPeer::kFloodTime.count()), qint64(probe.published.count(QStringLiteral("4"))),
          echoes.size());
    QVERIFY(probe.published.count(QStringLiteral("4")) > 10);
    QVERIFY(probe.errors.isEmpty());
    // The keep-alive kept its period all through: no gap longer than one and a half periods.
    const qint64 periodMs = timings.keepAlive.count();
    const auto maxGap = [](const std::vector<qint64>& times) {
        qint64 gap = 0;
        for (std::size_t i = 1; i < times.size(); ++i) {
            gap = std::max(gap, times[i] - times[i - 1]);
        }
        return gap;
    };
    qInfo("largest keep-alive gap: %lld ms at the client's timer, %lld ms at the peer",
          maxGap(ticks), maxGap(echoes));
    QVERIFY(ticks.size() >= 5);
    QVERIFY(echoes.size() >= 5);
    QVERIFY2(maxGap(ticks) <= periodMs * 3 / 2, qPrintable(QString::number(maxGap(ticks))));
    // What the peer sees also waits for the peer's own sends; two periods at most.
    QVERIFY2(maxGap(echoes) <= periodMs * 2, qPrintable(QString::number(maxGap(echoes))));
}

QTEST_GUILESS_MAIN(TestFlood)
#include "tst_flood.moc"
