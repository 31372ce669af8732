#include "connectiontestsupport.h"
#include "consolecapture.h"
#include "menuserverpeer.h"
#include <core/protocol.h>
#include <core/rawsocketconnection.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace {

const QString kLoopback = QStringLiteral("127.0.0.1");
const QByteArray kHandshake = "request_authorize\n\n";

Timings withoutKeepAlive() {
    Timings t = testTimings();
    t.keepAlive = std::chrono::hours(1);
    return t;
}

// A connection to a fixed loopback address with a menu-server peer behind it. The keep-alive is
// off unless a test asks for it, so that no answer of the peer lands inside a line the test
// sends in pieces; when it is on, the peer answers it unless the test says otherwise.
struct Session {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer peer;
    SharedUdpPort discovery;
    RawSocketConnection conn;

    explicit Session(const Timings& timings = withoutKeepAlive())
        : conn(probe.model, kLoopback, timings, testEndpoints(peer.port(), discovery.port())) {
        peer.answerAlive = true;
    }

    bool handshakeArrived(int link = 0) {
        return QTest::qWaitFor([&] {
            return peer.linkCount() > link && peer.link(link).received.startsWith(kHandshake);
        });
    }

    // Waits for the link and its handshake, then authorizes.
    bool open() {
        if (!handshakeArrived()) {
            return false;
        }
        peer.authorize();
        return QTest::qWaitFor([&] { return conn.parser().isAuthorized(); });
    }

    // Sends a last line and waits for it, so everything sent before has been handled.
    bool settle() {
        peer.send(pathLine("end") + '\n');
        if (!QTest::qWaitFor([&] { return probe.paths.endsWith(QStringLiteral("end")); })) {
            return false;
        }
        probe.paths.removeLast();
        return true;
    }
};

// A fixed address whose server holds connect attempts back, as a slow server does: the ticks go
// on while the attempts before them are still open.
struct HeldBackSession {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server{MenuServerPeer::Accepting::HeldBack};
    SharedUdpPort discovery;
    RawSocketConnection conn;

    HeldBackSession()
        : conn(probe.model, kLoopback, withoutKeepAlive(),
               testEndpoints(server.port(), discovery.port())) {}

    int attempts() const { return console.count(QStringLiteral("socketConnect: 127.0.0.1")); }
    int successes() const {
        return console.countStartingWith(QStringLiteral("socketConnect: Connected to: "));
    }
};

} // namespace

class TestRawSocketConnection : public QObject {
    Q_OBJECT

private slots:
    void handshakeOnConnect();
    void refusedAuthorizationReportsAndCloses();
    void framing_data();
    void framing();
    void partialLineWaitsForItsEnd();
    void drippedBytes();
    void overLongLineIsDroppedAndTheNextArrives();
    void keepAliveEveryPeriod();
    void missedKeepAlivesCloseAndResume();
    void aNewLinkStartsItsOwnKeepAliveCount();
    void fixedAddressGivesUpAfterFiveAttempts();
    void connectsWithoutWaitingAPeriod_data();
    void connectsWithoutWaitingAPeriod();
    void attemptsAfterTheFirstKeepThePeriod();
    void reconnectionKeepsTheParsersWindows();
    void peerEndsMidLine_data();
    void peerEndsMidLine();
    void closeEndsTheLinkOnce_data();
    void closeEndsTheLinkOnce();
    void closeIsNoErrorEvenWhenItsLastWriteFails();
    void closeAbortsOpenConnectAttempts();
    void lastConnectAttemptToSucceedTakesTheLink();
    void commands_data();
    void commands();
    void nothingIsSentWhileNotConnected();
    void passwordNeverReachesTheConsole();
};

void TestRawSocketConnection::handshakeOnConnect() {
    Session s;
    QVERIFY(s.handshakeArrived());
    QCOMPARE(s.peer.link(0).received, kHandshake);
    QVERIFY(s.conn.isConnected());
    QCOMPARE(s.conn.serverAddress(), kLoopback);
    QCOMPARE(s.probe.changes, QList<bool>{true});
    QCOMPARE(s.probe.errors, QStringList{});

    const QStringList lines = s.console.connectionLines();
    const QStringList expected = {
        QStringLiteral("static server ip set, no ip lookup broadcast needed"),
        QStringLiteral("socketConnect: 127.0.0.1"),
        QStringLiteral("socketConnect: Connected to: 127.0.0.1"),
        QStringLiteral("RawSocketConnection: authorize"),
        QStringLiteral("RawSocketConnection: refresh"),
    };
    const qsizetype first = lines.indexOf(expected.first());
    QVERIFY(first >= 0);
    QCOMPARE(lines.mid(first, expected.size()), expected);
}

void TestRawSocketConnection::refusedAuthorizationReportsAndCloses() {
    Session s(testTimings());
    s.peer.answerAlive = false;
    QVERIFY(s.handshakeArrived());
    // Two lines in one chunk: the link is gone after the first, the second is not handed on.
    s.peer.send(pathLine("A") + '\n' + pathLine("B") + '\n');

    QTRY_VERIFY(s.probe.errors.contains(QStringLiteral("Socket Error")));
    QCOMPARE(s.console.count(QStringLiteral("RawSocketConnection: onSocketError: NOT AUTHORIZED")),
             1);
    QCOMPARE(s.probe.paths, QStringList{});
    QVERIFY(!s.conn.isConnected());
    QCOMPARE(s.probe.changes, (QList<bool>{true, false}));
    QTRY_VERIFY(s.peer.link(0).ended);

    // The keep-alive check, still running, closes and resumes: a new attempt follows.
    QTRY_COMPARE(s.peer.linkCount(), 2);
    QVERIFY(s.handshakeArrived(1));
}

void TestRawSocketConnection::framing_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("consoleStart"); // a console line that must appear, if any

    const QByteArray a = pathLine("A") + '\n';
    const QByteArray b = pathLine("B") + '\n';
    const QByteArray c = pathLine("C") + '\n';
    using L = QList<QByteArray>;

    QTest::newRow("two lines and half a third")
        << L{a + b + c.left(10), c.mid(10)} << QStringList{"A", "B", "C"} << QString();
    QTest::newRow("one line over three chunks")
        << L{a.left(5), a.mid(5, 20), a.mid(25)} << QStringList{"A"} << QString();
    const QByteArray zurich = pathLine("Z\xC3\xBCrich") + '\n';
    const qsizetype inside = zurich.indexOf('\xC3') + 1;
    QTest::newRow("split inside a multi-byte character")
        << L{zurich.left(inside), zurich.mid(inside)} << QStringList{u"Zürich"_qs} << QString();
    QTest::newRow("invalid UTF-8 line dropped alone")
        << L{a + pathLine("bad \xFF\xFE") + '\n' + c} << QStringList{"A", "C"}
        << QStringLiteral("Error onSocketData: ");
    QTest::newRow("empty line goes to the parser")
        << L{a + '\n' + c} << QStringList{"A", "C"} << QStringLiteral("invalid JSON");
    QTest::newRow("exact keep-alive answer is not parsed")
        << L{a + "{\"echo_alive\":null}\n" + c} << QStringList{"A", "C"} << QString();
    QTest::newRow("keep-alive answer with a space goes to the parser")
        << L{a + "{\"echo_alive\": null}\n" + c} << QStringList{"A", "C"}
        << QStringLiteral("missing member");
    QTest::newRow("carriage return is not a line end")
        << L{pathLine("A") + '\r' + b + c} << QStringList{"C"} << QStringLiteral("invalid JSON");
    QTest::newRow("carriage return before the line feed stays in the line")
        << L{pathLine("A") + "\r\n"} << QStringList{"A"} << QString();
}

void TestRawSocketConnection::framing() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, paths);
    QFETCH(QString, consoleStart);

    Session s;
    QVERIFY(s.open());
    for (const QByteArray& chunk : chunks) {
        s.peer.send(chunk);
    }
    QVERIFY(s.settle());
    QCOMPARE(s.probe.paths, paths);
    const int parserErrors = s.console.countStartingWith(QStringLiteral("invalid JSON")) +
                             s.console.countStartingWith(QStringLiteral("missing member")) +
                             s.console.countStartingWith(QStringLiteral("Error onSocketData: "));
    if (consoleStart.isEmpty()) {
        QCOMPARE(parserErrors, 0);
    } else {
        QCOMPARE(s.console.countStartingWith(consoleStart), 1);
        QCOMPARE(parserErrors, 1);
    }
    QVERIFY(s.conn.isConnected());
}

void TestRawSocketConnection::partialLineWaitsForItsEnd() {
    Session s;
    QVERIFY(s.open());
    const QByteArray c = pathLine("C") + '\n';
    s.peer.send(pathLine("A") + '\n' + pathLine("B") + '\n' + c.left(12));
    QTRY_COMPARE(s.probe.paths, (QStringList{"A", "B"}));
    s.peer.send(c.mid(12));
    QTRY_COMPARE(s.probe.paths, (QStringList{"A", "B", "C"}));
}

void TestRawSocketConnection::drippedBytes() {
    Session s;
    QVERIFY(s.open());
    s.peer.last().socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray bytes = pathLine("A") + '\n' + pathLine("Z\xC3\xBCrich") + '\n';
    qsizetype sent = 0;
    QTimer drip;
    connect(&drip, &QTimer::timeout, &drip, [&] {
        if (sent < bytes.size()) {
            s.peer.send(bytes.mid(sent++, 1));
        }
    });
    drip.start(0);
    QTRY_COMPARE(s.probe.paths, (QStringList{"A", u"Zürich"_qs}));
    QCOMPARE(sent, bytes.size());
}

void TestRawSocketConnection::overLongLineIsDroppedAndTheNextArrives() {
    Session s;
    QVERIFY(s.open());
    s.peer.send(QByteArray(Protocol::maxLineBytes + 1, 'x') + '\n' + pathLine("after") + '\n');
    QTRY_COMPARE_WITH_TIMEOUT(s.probe.paths, QStringList{"after"}, 20000);
    QCOMPARE(s.console.count(QStringLiteral("RawSocketConnection: line too long, dropped")), 1);
    QCOMPARE(s.console.countStartingWith(QStringLiteral("invalid JSON")), 0);
    QVERIFY(s.conn.isConnected());
}

void TestRawSocketConnection::keepAliveEveryPeriod() {
    Session s(testTimings());
    QVERIFY(s.open());
    auto* aliveTimer = s.conn.findChild<QTimer*>(QStringLiteral("aliveTimer"));
    QVERIFY(aliveTimer);
    QCOMPARE(aliveTimer->interval(), 30);
    QSignalSpy ticks(aliveTimer, &QTimer::timeout);
    QTRY_VERIFY(ticks.count() >= 8);
    // One keep-alive per tick; all answered, so the link stays.
    QTRY_VERIFY(s.peer.link(0).echoes() >= 8);
    QCOMPARE(s.console.count(QStringLiteral("Server not alive anymore - close connection")), 0);
    QCOMPARE(s.peer.linkCount(), 1);
    QCOMPARE(s.probe.changes, QList<bool>{true});
}

void TestRawSocketConnection::missedKeepAlivesCloseAndResume() {
    Session s(testTimings());
    s.peer.answerAlive = false;
    QVERIFY(s.open());
    QTRY_COMPARE(s.console.count(QStringLiteral("Server not alive anymore - close connection")), 1);
    QTRY_VERIFY(s.peer.link(0).ended);
    // Ticks 1 to 4 each sent a keep-alive; the fifth missed period closed instead.
    QCOMPARE(s.peer.link(0).echoes(), 4);
    // Closed and resumed: the reconnect timer connects again.
    QTRY_COMPARE(s.peer.linkCount(), 2);
    QVERIFY(s.handshakeArrived(1));
    QTRY_VERIFY(s.probe.changes.size() >= 3);
    QCOMPARE(s.probe.changes.mid(0, 3), (QList<bool>{true, false, true}));
}

void TestRawSocketConnection::aNewLinkStartsItsOwnKeepAliveCount() {
    // The keep-alive goes on while the link is down, and counts those periods as missed. A link
    // made afterwards must still get its full count, not what the loss left of it.
    Timings timings;
    timings.keepAlive = 10ms;
    timings.reconnect = 35ms; // periods pass between the loss and the next link
    Session s(timings);
    QVERIFY(s.open());
    QTRY_VERIFY(s.peer.link(0).echoes() >= 2);
    s.peer.answerAlive = false;
    s.peer.link(0).socket->abort();
    QTRY_VERIFY(s.peer.linkCount() >= 2);
    QCOMPARE(s.probe.changes.mid(0, 2), (QList<bool>{true, false}));
    // The new link answers nothing: it is closed after the full count of missed periods, with
    // a keep-alive sent in each period before the last.
    QTRY_VERIFY(s.peer.link(1).ended);
    QCOMPARE(s.peer.link(1).echoes(), 4);
}

void TestRawSocketConnection::fixedAddressGivesUpAfterFiveAttempts() {
    ConsoleCapture console;
    ModelProbe probe;
    const QString attemptLine = QStringLiteral("socketConnect: 127.0.0.1");
    QList<int> attemptsAtGiveUp;
    QObject::connect(&probe.model, &ChoralinkAppModel::onConnectionError,
                     [&](const QString& error) {
                         if (error == QLatin1StringView("cant connect")) {
                             attemptsAtGiveUp << console.count(attemptLine);
                         }
                     });
    RefusingTcpPort noServer;
    SharedUdpPort discovery;
    RawSocketConnection conn(probe.model, kLoopback, testTimings(),
                             testEndpoints(noServer.port(), discovery.port()));
    auto* reconnectTimer = conn.findChild<QTimer*>(QStringLiteral("reconnectTimer"));
    QVERIFY(reconnectTimer);

    QTRY_COMPARE(attemptsAtGiveUp, QList<int>{5});
    QCOMPARE(console.count(QStringLiteral("bad static ip address or menu-server offline")), 1);
    // Nothing runs any more: no further attempt until resume().
    QVERIFY(!reconnectTimer->isActive());
    QVERIFY(!conn.findChild<QTimer*>(QStringLiteral("aliveTimer")));
    QTRY_COMPARE(probe.errors.count(QStringLiteral("Socket Exception")), 5);
    QCOMPARE(console.count(attemptLine), 5);
    QCOMPARE(probe.changes, QList<bool>{});

    // resume() starts over; the attempts are counted on from zero.
    conn.resume();
    QTRY_VERIFY(attemptsAtGiveUp.size() >= 2);
    QCOMPARE(attemptsAtGiveUp.mid(0, 2), (QList<int>{5, 10}));
}

namespace {
enum class LinkStart { Construction, LostLink, CloseAndResume };
}

void TestRawSocketConnection::connectsWithoutWaitingAPeriod_data() {
    QTest::addColumn<LinkStart>("start");
    QTest::newRow("at start") << LinkStart::Construction;
    QTest::newRow("after a lost link") << LinkStart::LostLink;
    QTest::newRow("on resume after close") << LinkStart::CloseAndResume;
}

void TestRawSocketConnection::connectsWithoutWaitingAPeriod() {
    QFETCH(LinkStart, start);
    // A period far longer than any wait of the test: a link that waits for a tick never comes.
    Timings timings = withoutKeepAlive();
    timings.reconnect = std::chrono::hours(1);
    Session s(timings);
    QVERIFY(s.open());
    auto* reconnectTimer = s.conn.findChild<QTimer*>(QStringLiteral("reconnectTimer"));
    QVERIFY(reconnectTimer);

    if (start != LinkStart::Construction) {
        if (start == LinkStart::LostLink) {
            s.peer.link(0).socket->abort();
        } else {
            s.conn.close();
            s.conn.resume();
        }
        QVERIFY(s.handshakeArrived(1));
        QTRY_COMPARE(s.probe.changes, (QList<bool>{true, false, true}));
    }
    // The ticks after the first keep their period, and nothing else moves: the timer is started
    // once at start and once per resume, as before.
    QCOMPARE(reconnectTimer->intervalAsDuration(), timings.reconnect);
    QVERIFY(reconnectTimer->isActive());
    QCOMPARE(s.console.count(QStringLiteral("_initReconnectTimer")),
             start == LinkStart::CloseAndResume ? 2 : 1);
    QCOMPARE(s.console.count(QStringLiteral("socketConnect: 127.0.0.1")),
             start == LinkStart::Construction ? 1 : 2);
}

void TestRawSocketConnection::attemptsAfterTheFirstKeepThePeriod() {
    ConsoleCapture console;
    ModelProbe probe;
    RefusingTcpPort noServer;
    SharedUdpPort discovery;
    Timings timings = testTimings();
    timings.reconnect = std::chrono::hours(1);
    RawSocketConnection conn(probe.model, kLoopback, timings,
                             testEndpoints(noServer.port(), discovery.port()));
    auto* reconnectTimer = conn.findChild<QTimer*>(QStringLiteral("reconnectTimer"));
    QVERIFY(reconnectTimer);

    // The first attempt at once and its failure reported; the next one is a whole period away,
    // and a failed attempt is no lost link that would bring it forward.
    QTRY_COMPARE(probe.errors, QStringList{QStringLiteral("Socket Exception")});
    QCOMPARE(console.count(QStringLiteral("socketConnect: 127.0.0.1")), 1);
    QVERIFY(reconnectTimer->isActive());
    QCOMPARE(reconnectTimer->intervalAsDuration(), timings.reconnect);
    QVERIFY(reconnectTimer->remainingTimeAsDuration() > timings.reconnect / 2);
}

void TestRawSocketConnection::reconnectionKeepsTheParsersWindows() {
    Session s;
    QVERIFY(s.open());
    s.peer.send("{\"window\":\"4\",\"opcode\":\"prepare\",\"item_count\":\"2\",\"url\":\"\"}\n"
                "{\"window\":\"4\",\"opcode\":\"text\",\"item_id\":\"0\",\"caption\":\"Kitchen\"}\n"
                "{\"window\":\"4\",\"opcode\":\"publish\",\"popup\":\"0\",\"scroll_id\":\"\"}\n");
    QTRY_COMPARE(s.probe.published, QStringList{"4"});
    const ChoralinkItemList items = s.probe.lastList;
    QCOMPARE(items.size(), 2);

    s.peer.link(0).socket->disconnectFromHost();
    QTRY_VERIFY(s.handshakeArrived(1));
    QCOMPARE(s.probe.changes, (QList<bool>{true, false, true}));

    // The server authorizes the new link as usual; the parser, authorized long ago, drops that
    // line, and the window it prepared before can be published at once.
    s.peer.authorize();
    s.peer.send("{\"window\":\"4\",\"opcode\":\"publish\",\"popup\":\"0\",\"scroll_id\":\"\"}\n");
    QTRY_COMPARE(s.probe.published.size(), 2);
    QCOMPARE(s.probe.lastList, items);
    QCOMPARE(s.probe.lastList.at(0)->caption(), QStringLiteral("Kitchen"));
    QVERIFY(s.conn.parser().isAuthorized());
    QVERIFY(s.conn.parser().isPrepared());
    QCOMPARE(s.console.countStartingWith(QStringLiteral("missing member")), 1);
}

namespace {
enum class PeerEnd { Close, Abort, Reset };
}

void TestRawSocketConnection::peerEndsMidLine_data() {
    QTest::addColumn<PeerEnd>("end");
    QTest::newRow("orderly close") << PeerEnd::Close;
    QTest::newRow("abort") << PeerEnd::Abort;
    // A zero linger makes the close a reset: the client's read fails instead of ending.
    QTest::newRow("reset") << PeerEnd::Reset;
}

void TestRawSocketConnection::peerEndsMidLine() {
    QFETCH(PeerEnd, end);
    Session s;
    QVERIFY(s.open());
    s.peer.send(pathLine("A") + '\n' + "{\"window\":\"4\",\"opc");
    QTRY_COMPARE(s.probe.paths, QStringList{"A"});
    QTcpSocket* peer = s.peer.link(0).socket;
    if (end == PeerEnd::Reset) {
        const linger resetOnClose{1, 0};
        QCOMPARE(::setsockopt(int(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &resetOnClose,
                              sizeof resetOnClose),
                 0);
    }
    if (end == PeerEnd::Close) {
        peer->disconnectFromHost();
    } else {
        peer->abort();
    }
    // The loss is reported; the link is made again at once, so it may be back already.
    QTRY_VERIFY(s.probe.changes.size() >= 2);
    QCOMPARE(s.probe.changes.mid(0, 2), (QList<bool>{true, false}));
    // The end of the link, whichever way the peer ends it, is no error.
    QCOMPARE(s.probe.errors, QStringList{});
    QCOMPARE(s.console.countStartingWith(QStringLiteral("RawSocketConnection: onSocketError")), 0);

    // The reconnect timer connects again; the unfinished line of the old link is gone.
    QVERIFY(s.handshakeArrived(1));
    s.peer.send(pathLine("B") + '\n');
    QTRY_COMPARE(s.probe.paths, (QStringList{"A", "B"}));
    QCOMPARE(s.probe.changes, (QList<bool>{true, false, true}));
    QCOMPARE(s.console.countStartingWith(QStringLiteral("invalid JSON")), 0);
}

void TestRawSocketConnection::closeEndsTheLinkOnce_data() {
    QTest::addColumn<bool>("unsentData");
    QTest::newRow("idle link") << false;
    // With bytes still waiting to be written the socket ends later, if ever; the link is ended
    // by close() all the same.
    QTest::newRow("unsent data pending") << true;
}

void TestRawSocketConnection::closeEndsTheLinkOnce() {
    QFETCH(bool, unsentData);
    Session s;
    QVERIFY(s.open());
    if (unsentData) {
        s.conn.sendAction(QString(32 * 1024 * 1024, u'x'),
                          ChoralinkConnection::SendMode::CarriesPassword);
    }
    s.conn.close();
    QVERIFY(!s.conn.isConnected());
    QCOMPARE(s.probe.changes, (QList<bool>{true, false}));
    QCOMPARE(s.console.count(QStringLiteral("RawSocketConnection: onSocketDone")), 1);
    QCOMPARE(s.console.count(QStringLiteral("RawSocketConnection: closed!")), 1);
    QCOMPARE(s.console.count(QStringLiteral("reconnectTimer canceled")), 1);
    QTRY_VERIFY(s.peer.link(0).ended);

    // close() stopped the reconnect timer; resume() connects again.
    s.conn.resume();
    QVERIFY(s.handshakeArrived(1));
    QTRY_COMPARE(s.probe.changes, (QList<bool>{true, false, true}));
    QCOMPARE(s.console.count(QStringLiteral("RawSocketConnection: onSocketDone")), 1);
}

void TestRawSocketConnection::closeIsNoErrorEvenWhenItsLastWriteFails() {
    Session s;
    QVERIFY(s.open());
    // A screen that answers an error by sending something, as a screen may.
    QObject::connect(&s.probe.model, &ChoralinkAppModel::onConnectionError,
                     [&s](const QString& error) {
                         s.probe.errors << error;
                         s.conn.sendAction(QStringLiteral("menu:home"));
                     });
    QTcpSocket* socket = nullptr;
    for (QTcpSocket* child : s.conn.findChildren<QTcpSocket*>()) {
        if (child->state() == QAbstractSocket::ConnectedState) {
            socket = child;
        }
    }
    QVERIFY(socket);
    // A command waits in the socket's buffer until close() flushes it. The flush fails for
    // another reason than the peer's close (as on a link that timed out): the descriptor is
    // replaced by one that cannot be written, and the socket reports that at once, inside
    // close().
    s.conn.sendAction(QStringLiteral("menu:back"));
    const int unwritable = ::open("/dev/null", O_RDONLY);
    QVERIFY(unwritable >= 0);
    QVERIFY(::dup2(unwritable, int(socket->socketDescriptor())) >= 0);
    ::close(unwritable);

    s.conn.close();
    QCOMPARE(s.probe.errors, QStringList{});
    QVERIFY(!s.conn.isConnected());
    QCOMPARE(s.probe.changes, (QList<bool>{true, false}));
    QCOMPARE(s.console.countStartingWith(QStringLiteral("RawSocketConnection: onSocketError")), 0);
    QTRY_VERIFY(s.peer.link(0).ended);
}

void TestRawSocketConnection::closeAbortsOpenConnectAttempts() {
    HeldBackSession s;
    QVERIFY(s.server.isHoldingBack());
    QTRY_VERIFY(s.attempts() >= 2);
    s.conn.close();

    // A connection of the test's own, begun after the client's attempts, gets through after
    // them: once it is in, theirs would be too, had they been left open.
    QTcpSocket sentinel;
    sentinel.connectToHost(QHostAddress::LocalHost, s.server.port());
    s.server.release();
    const auto sentinelIsIn = [&] {
        const auto& links = s.server.links();
        return std::any_of(links.begin(), links.end(), [&](const auto& link) {
            return link->socket && link->socket->peerPort() == sentinel.localPort();
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(sentinelIsIn(), 10000);
    QCOMPARE(s.server.linkCount(), 1);
    QVERIFY(!s.conn.isConnected());
    QCOMPARE(s.probe.changes, QList<bool>{});
    QCOMPARE(s.successes(), 0);
}

void TestRawSocketConnection::lastConnectAttemptToSucceedTakesTheLink() {
    HeldBackSession s;
    QVERIFY(s.server.isHoldingBack());
    QTRY_VERIFY(s.attempts() >= 3);
    s.conn.pause();
    const int attempts = s.attempts();

    s.server.release();
    QTRY_COMPARE_WITH_TIMEOUT(s.successes(), attempts, 10000);
    QCOMPARE(s.probe.changes, QList<bool>(attempts, true));
    QVERIFY(s.conn.isConnected());
    // Each success took the link over and reset the socket it replaced, so one link is left:
    // the last one to succeed. (A replaced attempt can be reset while it still waits in the
    // server's queue; the server then never takes it, so the server may count fewer links.)
    QTcpSocket* linked = nullptr;
    for (QTcpSocket* child : s.conn.findChildren<QTcpSocket*>()) {
        if (child->state() == QAbstractSocket::ConnectedState) {
            QVERIFY2(!linked, "more than one socket of the client is connected");
            linked = child;
        }
    }
    QVERIFY(linked);
    const auto& links = s.server.links();
    const auto openLinks = [&links] {
        return int(std::count_if(links.begin(), links.end(),
                                 [](const auto& link) { return !link->ended; }));
    };
    MenuServerPeer::Link* current = nullptr;
    const auto findCurrent = [&] {
        for (const auto& link : links) {
            if (link->socket && link->socket->peerPort() == linked->localPort()) {
                current = link.get();
            }
        }
        return current != nullptr;
    };
    QTRY_VERIFY(findCurrent());
    QTRY_COMPARE(openLinks(), 1);
    QVERIFY(!current->ended);
    QVERIFY(current);
    QTRY_COMPARE(current->received, kHandshake);

    // The link left is the one the client reads from and writes to.
    MenuServerPeer::send(*current, "{\"authorized\":\"1\"}\n" + pathLine("current") + '\n');
    QTRY_COMPARE(s.probe.paths, QStringList{"current"});
    s.conn.sendAction(QStringLiteral("menu:home"));
    QTRY_VERIFY(current->received.endsWith("menu:home\n"));
    QCOMPARE(s.probe.errors, QStringList{});
}

void TestRawSocketConnection::commands_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QStringList>("console");

    const QString send = QStringLiteral("sendAction");
    QTest::newRow("command") << send << "menu:browse:#R1" << QByteArray("menu:browse:#R1\n")
                             << QStringList{"RawSocketConnection: sendAction=menu:browse:#R1"};
    QTest::newRow("command with a line feed is sent as it is")
        << send << "a\nb" << QByteArray("a\nb\n")
        << QStringList{"RawSocketConnection: sendAction=a\nb"};
    QTest::newRow("command in UTF-8")
        << send << u"search:Zürich"_qs << QByteArray("search:Z\xC3\xBCrich\n")
        << QStringList{u"RawSocketConnection: sendAction=search:Zürich"_qs};
    QTest::newRow("empty command is never sent") << send << "" << QByteArray() << QStringList{};
    QTest::newRow("refresh") << "refresh"
                             << "" << QByteArray("\n")
                             << QStringList{"RawSocketConnection: refresh"};
    QTest::newRow("authorize") << "authorize"
                               << "" << QByteArray("request_authorize\n")
                               << QStringList{"RawSocketConnection: authorize"};
    QTest::newRow("alive") << "alive"
                           << "" << QByteArray("echo_alive\n") << QStringList{};
    QTest::newRow("back") << "back"
                          << "" << QByteArray("menu:back\n")
                          << QStringList{"RawSocketConnection: back"};
    QTest::newRow("home") << "home"
                          << "" << QByteArray("menu:home\n")
                          << QStringList{"RawSocketConnection: home"};
}

void TestRawSocketConnection::commands() {
    QFETCH(QString, operation);
    QFETCH(QString, text);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, console);

    Session s;
    QVERIFY(s.open());
    QTRY_COMPARE(s.peer.link(0).received, kHandshake);
    s.peer.link(0).received.clear();

    const qsizetype before = s.console.connectionLines().size();
    using Operation = void (RawSocketConnection::*)();
    const std::map<QString, Operation> operations = {
        {QStringLiteral("refresh"), &RawSocketConnection::refresh},
        {QStringLiteral("authorize"), &RawSocketConnection::authorize},
        {QStringLiteral("alive"), &RawSocketConnection::alive},
        {QStringLiteral("back"), &RawSocketConnection::back},
        {QStringLiteral("home"), &RawSocketConnection::home},
    };
    if (operation == QLatin1StringView("sendAction")) {
        s.conn.sendAction(text);
    } else {
        QVERIFY(operations.contains(operation));
        (s.conn.*operations.at(operation))();
    }
    QCOMPARE(s.console.connectionLines().mid(before), console);

    s.conn.sendAction(QStringLiteral("sentinel"));
    QTRY_VERIFY(s.peer.link(0).received.endsWith("sentinel\n"));
    QCOMPARE(s.peer.link(0).received.chopped(9), wire);
}

void TestRawSocketConnection::nothingIsSentWhileNotConnected() {
    Session s;
    QVERIFY(!s.conn.isConnected());
    s.conn.sendAction(QStringLiteral("menu:browse:x"));
    s.conn.refresh();
    s.conn.authorize();
    s.conn.alive();
    s.conn.back();
    QCOMPARE(s.console.connectionLines().filter(QStringLiteral("RawSocketConnection: ")),
             QStringList{});

    QVERIFY(s.open());
    s.conn.sendAction(QStringLiteral("sentinel"));
    QTRY_COMPARE(s.peer.link(0).received, kHandshake + "sentinel\n");
}

void TestRawSocketConnection::passwordNeverReachesTheConsole() {
    Session s;
    QVERIFY(s.open());
    const QString login = QStringLiteral("popup:login:alice:s3cr3t-Pa55");
    s.conn.sendAction(login, ChoralinkConnection::SendMode::CarriesPassword);
    QTRY_VERIFY(s.peer.link(0).received.endsWith(login.toUtf8() + '\n'));

    QCOMPARE(s.console.count(QStringLiteral("RawSocketConnection: sendAction=")), 1);
    QCOMPARE(s.console.allMessages().filter(QStringLiteral("s3cr3t")), QStringList{});
}

QTEST_GUILESS_MAIN(TestRawSocketConnection)
#include "tst_rawsocketconnection.moc"
