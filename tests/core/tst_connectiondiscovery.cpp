#include "connectiontestsupport.h"
#include "consolecapture.h"
#include "menuserverpeer.h"
#include <core/rawsocketconnection.h>

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace {

const QByteArray kRequest = "CHORALINK:DISCOVER:REQUEST";
const QByteArray kAnswer = "CHORALINK:DISCOVER:ANSWER:127.0.0.1";
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));

// The server's side of discovery: a socket on the any-address that shares its port with the
// client's, as two programs on one machine do. Answers go to the loopback broadcast address,
// the only destination that reaches the client's socket as well as this one.
class DiscoveryPeer {
public:
    DiscoveryPeer() {
        m_socket.bind(QHostAddress::AnyIPv4, 0,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QByteArray data = m_socket.receiveDatagram().data();
                if (data == kRequest) {
                    ++requests;
                    for (const QByteArray& reply : replies) {
                        send(reply);
                    }
                } else if (!m_sent.contains(data)) {
                    others << data;
                }
            }
        });
    }

    quint16 port() const { return m_socket.localPort(); }
    void send(const QByteArray& datagram) {
        m_sent << datagram;
        m_socket.writeDatagram(datagram, kLoopbackBroadcast, port());
    }

    QList<QByteArray> replies; // sent on every request
    int requests = 0;
    QList<QByteArray> others; // datagrams that were neither a request nor our own

private:
    QUdpSocket m_socket;
    QList<QByteArray> m_sent;
};

} // namespace

class TestConnectionDiscovery : public QObject {
    Q_OBJECT

private slots:
    void answerGivesTheServerAddress_data();
    void answerGivesTheServerAddress();
    void noAnswerEndsTheRun();
    void lateAnswerIsNotReceived();
    void unboundSocketEndsTheRunLikeNoAnswer();
    void homeWithoutLinkLooksTheServerUpEvenWithAFixedAddress();
    void lostLinkIsLookedUpAgainAtOnce_data();
    void lostLinkIsLookedUpAgainAtOnce();
    void answeredRunLastsUntilItsConnectEnds();
    void setServerIpTakesEffectAtTheNextTick();
    void runWaitingWhenAFixedAddressIsSetIsNoFailure();
    void firstAttemptAtOnceUsesTheAddressSetAfterResume();
};

void TestConnectionDiscovery::answerGivesTheServerAddress_data() {
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QByteArray>("answer"); // the datagram taken as the answer
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("connects");

    using L = QList<QByteArray>;
    QTest::newRow("address after the prefix") << L{kAnswer} << kAnswer << "127.0.0.1" << true;
    QTest::newRow("other datagrams are ignored")
        << L{"HELLO", "CHORALINK:DISCOVER:ANSWER", kAnswer} << kAnswer << "127.0.0.1" << true;
    QTest::newRow("only the first answer counts")
        << L{kAnswer, "CHORALINK:DISCOVER:ANSWER:127.0.0.2"} << kAnswer << "127.0.0.1" << true;
    // Decoded with replacement characters it would hold the prefix and a broken address.
    QTest::newRow("answer that is not UTF-8 is ignored")
        << L{"CHORALINK:DISCOVER:ANSWER:127.0.0.2\xFF", kAnswer} << kAnswer << "127.0.0.1" << true;
    // The address is taken unchanged from position 26 on. Whether a host name with a line
    // feed resolves is the resolver's business, so only the address is checked there.
    QTest::newRow("trailing line feed is kept") << L{kAnswer + '\n'} << kAnswer + '\n'
                                                << "127.0.0.1\n"
                                                << false;
    QTest::newRow("prefix not at the start")
        << L{"<" + kAnswer} << "<" + kAnswer << ":127.0.0.1" << false;
}

void TestConnectionDiscovery::answerGivesTheServerAddress() {
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QByteArray, answer);
    QFETCH(QString, address);
    QFETCH(bool, connects);

    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    server.answerAlive = true;
    DiscoveryPeer peer;
    peer.replies = replies;
    RawSocketConnection conn(probe.model, std::nullopt, testTimings(),
                             testEndpoints(server.port(), peer.port()));

    const QString received = QStringLiteral("multicast datagram received: ");
    QTRY_VERIFY(console.countStartingWith(received) >= 1);
    // The answer is written out in full.
    QCOMPARE(console.connectionLines().filter(received).first(),
             received + QString::fromUtf8(answer));
    const int notUtf8 = int(std::count_if(replies.begin(), replies.end(),
                                          [](const QByteArray& r) { return r.contains('\xFF'); }));
    QCOMPARE(console.countStartingWith(QStringLiteral("multicast datagram ignored: invalid UTF-8")),
             notUtf8);
    QVERIFY(console.count(QStringLiteral("multicast datagram sent: CHORALINK:DISCOVER:REQUEST")) >=
            1);
    QCOMPARE(conn.serverAddress(), address);
    QVERIFY(console.count(QStringLiteral("socketConnect: ") + address) >= 1);
    QCOMPARE(console.count(QStringLiteral("socketConnect: 127.0.0.2")), 0);
    if (connects) {
        QTRY_COMPARE(server.linkCount(), 1);
        QTRY_COMPARE(server.link(0).received.left(19), QByteArray("request_authorize\n\n"));
        QVERIFY(conn.isConnected());
        QCOMPARE(peer.requests, 1);
    }
}

void TestConnectionDiscovery::noAnswerEndsTheRun() {
    ConsoleCapture console;
    ModelProbe probe;
    DiscoveryPeer peer;
    RawSocketConnection* connection = nullptr;
    QList<bool> discoveringAtReport;
    int requestsAtReport = 0;
    QObject::connect(&probe.model, &ChoralinkAppModel::onConnectionError, [&](const QString&) {
        discoveringAtReport << connection->isDiscovering();
        requestsAtReport = peer.requests;
    });
    RefusingTcpPort noServer;
    RawSocketConnection conn(probe.model, std::nullopt, testTimings(),
                             testEndpoints(noServer.port(), peer.port()));
    connection = &conn;

    QTRY_VERIFY(!probe.errors.isEmpty());
    QCOMPARE(probe.errors.first(), QStringLiteral("Discover IP-Address failed"));
    QCOMPARE(discoveringAtReport.first(), false);
    QCOMPARE(requestsAtReport, 1);
    QVERIFY(console.count(QStringLiteral("IP-discovery failed")) >= 1);
    QCOMPARE(peer.others, QList<QByteArray>{});
    // The client's own request came back to its socket and was ignored.
    QCOMPARE(console.countStartingWith(QStringLiteral("multicast datagram received: ")), 0);
    QCOMPARE(console.countStartingWith(QStringLiteral("socketConnect: ")), 0);

    // The run is over, so the next tick starts another.
    QTRY_VERIFY(peer.requests >= 2);
}

void TestConnectionDiscovery::lateAnswerIsNotReceived() {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    DiscoveryPeer peer;
    QObject::connect(&probe.model, &ChoralinkAppModel::onConnectionError,
                     [&](const QString& error) {
                         // Answer just after the run gave up, before the next one starts.
                         if (probe.errors.isEmpty()) {
                             peer.send(kAnswer);
                         }
                         probe.errors << error;
                     });
    RawSocketConnection conn(probe.model, std::nullopt, testTimings(),
                             testEndpoints(server.port(), peer.port()));

    QTRY_VERIFY(probe.errors.count(QStringLiteral("Discover IP-Address failed")) >= 2);
    QCOMPARE(console.countStartingWith(QStringLiteral("multicast datagram received: ")), 0);
    QCOMPARE(server.linkCount(), 0);
}

void TestConnectionDiscovery::unboundSocketEndsTheRunLikeNoAnswer() {
    // A socket that holds the port without sharing it keeps the client from binding.
    QUdpSocket blocker;
    QVERIFY(blocker.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));

    ConsoleCapture console;
    ModelProbe probe;
    RefusingTcpPort noServer;
    RawSocketConnection conn(probe.model, std::nullopt, testTimings(),
                             testEndpoints(noServer.port(), blocker.localPort()));

    QTRY_VERIFY(probe.errors.count(QStringLiteral("Discover IP-Address failed")) >= 2);
    QVERIFY(console.countStartingWith(QStringLiteral("Discovery socket: ")) >= 2);
    QVERIFY(console.count(QStringLiteral("IP-discovery failed")) >= 2);
    QCOMPARE(console.countStartingWith(QStringLiteral("multicast datagram sent: ")), 0);
}

void TestConnectionDiscovery::homeWithoutLinkLooksTheServerUpEvenWithAFixedAddress() {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    DiscoveryPeer peer;
    peer.replies = {kAnswer};
    RawSocketConnection conn(probe.model, QStringLiteral("127.0.0.2"), testTimings(),
                             testEndpoints(server.port(), peer.port()));
    conn.pause();

    conn.home();
    QTRY_COMPARE(server.linkCount(), 1);
    QCOMPARE(conn.serverAddress(), QStringLiteral("127.0.0.1"));
    QCOMPARE(peer.requests, 1);
    QCOMPARE(console.countStartingWith(QStringLiteral("static server ip set")), 0);
    const QStringList lines = console.connectionLines();
    QVERIFY(lines.indexOf(QStringLiteral("RawSocketConnection: closing..")) <
            lines.indexOf(QStringLiteral("multicast datagram sent: CHORALINK:DISCOVER:REQUEST")));
    QCOMPARE(console.count(QStringLiteral("RawSocketConnection: home")), 0);
}

void TestConnectionDiscovery::lostLinkIsLookedUpAgainAtOnce_data() {
    QTest::addColumn<bool>("byHome");
    QTest::newRow("by the next tick") << false;
    // The ticks are paused: the run home() starts follows the answered run directly.
    QTest::newRow("by home()") << true;
}

void TestConnectionDiscovery::lostLinkIsLookedUpAgainAtOnce() {
    QFETCH(bool, byHome);

    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    server.answerAlive = true;
    DiscoveryPeer peer;
    peer.replies = {kAnswer};
    // Had the answered run to wait out its time, or had its answer made the next run deaf to
    // its own, nothing would bring the link back within the test.
    Timings timings = testTimings();
    timings.discoveryWait = std::chrono::hours(1);
    RawSocketConnection conn(probe.model, std::nullopt, timings,
                             testEndpoints(server.port(), peer.port()));
    QTRY_VERIFY(conn.isConnected());
    // The answer ended its run.
    QVERIFY(!conn.isDiscovering());
    auto* discoveryTimer = conn.findChild<QTimer*>(QStringLiteral("discoveryTimer"));
    QVERIFY(discoveryTimer);
    QVERIFY(!discoveryTimer->isActive());

    if (byHome) {
        conn.pause();
    }
    server.link(0).socket->disconnectFromHost();
    if (byHome) {
        QTRY_VERIFY(!conn.isConnected());
        conn.home();
    }
    QTRY_COMPARE(server.linkCount(), 2);
    QCOMPARE(peer.requests, 2);
    QCOMPARE(console.countStartingWith(QStringLiteral("multicast datagram received: ")), 2);
    QTRY_VERIFY(conn.isConnected());
    QCOMPARE(probe.errors, QStringList{});
    QCOMPARE(probe.changes, (QList<bool>{true, false, true}));
}

void TestConnectionDiscovery::answeredRunLastsUntilItsConnectEnds() {
    ConsoleCapture console;
    ModelProbe probe;
    // A slow server: the connect to the address the answer gave stays open for a while.
    MenuServerPeer server(MenuServerPeer::Accepting::HeldBack);
    QVERIFY(server.isHoldingBack());
    server.answerAlive = true;
    DiscoveryPeer peer;
    peer.replies = {kAnswer};
    RawSocketConnection conn(probe.model, std::nullopt, testTimings(),
                             testEndpoints(server.port(), peer.port()));
    QTRY_COMPARE(console.count(QStringLiteral("socketConnect: 127.0.0.1")), 1);
    auto* reconnectTimer = conn.findChild<QTimer*>(QStringLiteral("reconnectTimer"));
    QVERIFY(reconnectTimer);
    QSignalSpy ticks(reconnectTimer, &QTimer::timeout);

    // Ticks while the connect is open start no run of their own, and no second connect.
    QTRY_VERIFY(ticks.count() >= 5);
    QVERIFY(conn.isDiscovering());
    QCOMPARE(peer.requests, 1);
    QCOMPARE(console.count(QStringLiteral("socketConnect: 127.0.0.1")), 1);

    server.release();
    QTRY_VERIFY_WITH_TIMEOUT(conn.isConnected(), 10000);
    QVERIFY(!conn.isDiscovering());
    QCOMPARE(server.linkCount(), 1);
    QCOMPARE(peer.requests, 1);
    QCOMPARE(probe.changes, QList<bool>{true});
}

void TestConnectionDiscovery::setServerIpTakesEffectAtTheNextTick() {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    DiscoveryPeer peer;
    RawSocketConnection conn(probe.model, std::nullopt, testTimings(),
                             testEndpoints(server.port(), peer.port()));
    QTRY_VERIFY(peer.requests >= 1);

    conn.setServerIp(QStringLiteral("127.0.0.1"));
    QCOMPARE(console.count(QStringLiteral("Connection: setServerIp: 127.0.0.1")), 1);
    QCOMPARE(conn.staticServerIp(), std::optional<QString>(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(server.linkCount(), 1);
    QCOMPARE(conn.serverAddress(), QStringLiteral("127.0.0.1"));

    // Back to discovery: once the link is gone, the next tick looks the server up.
    conn.setServerIp(std::nullopt);
    QCOMPARE(conn.staticServerIp(), std::nullopt);
    const int requests = peer.requests;
    server.link(0).socket->disconnectFromHost();
    QTRY_VERIFY(peer.requests > requests);
    QCOMPARE(server.linkCount(), 1);
}

void TestConnectionDiscovery::runWaitingWhenAFixedAddressIsSetIsNoFailure() {
    // A failure report would make a main screen with a fixed address stop the retries.
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    DiscoveryPeer peer;
    RawSocketConnection conn(probe.model, std::nullopt, testTimings(),
                             testEndpoints(server.port(), peer.port()));
    QTRY_VERIFY(conn.isDiscovering());
    conn.setServerIp(QStringLiteral("127.0.0.1"));
    QTRY_COMPARE(server.linkCount(), 1);
    QCOMPARE(console.count(QStringLiteral("IP-discovery ended, a fixed address is set")), 1);
    QCOMPARE(console.count(QStringLiteral("IP-discovery failed")), 0);
    QVERIFY(probe.errors.isEmpty());
}

void TestConnectionDiscovery::firstAttemptAtOnceUsesTheAddressSetAfterResume() {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    server.answerAlive = true;
    DiscoveryPeer peer;
    peer.replies = {kAnswer};
    Timings timings = testTimings();
    timings.reconnect = std::chrono::hours(1); // no second tick within the test
    const QString staticLine =
        QStringLiteral("static server ip set, no ip lookup broadcast needed");
    RawSocketConnection conn(probe.model, QStringLiteral("127.0.0.1"), timings,
                             testEndpoints(server.port(), peer.port()));
    QTRY_VERIFY(conn.isConnected());
    QCOMPARE(console.count(staticLine), 1);
    QCOMPARE(peer.requests, 0);

    // The start screen switches to server lookup by resuming and then clearing the address:
    // the attempt made at once must already look the server up, not connect to the old address.
    conn.close();
    conn.resume();
    conn.setServerIp(std::nullopt);
    QTRY_COMPARE(server.linkCount(), 2);
    QTRY_VERIFY(conn.isConnected());
    QCOMPARE(peer.requests, 1);
    QCOMPARE(console.count(staticLine), 1);
}

QTEST_GUILESS_MAIN(TestConnectionDiscovery)
#include "tst_connectiondiscovery.moc"
