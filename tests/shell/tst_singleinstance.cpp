// One client per user and name, in this process: the line a second start hands over (read as
// outside input), a second start against a running client, and the bounds a running client
// keeps against a local peer that sends too much, too little or comes too many at once.
#include <shell/instancemessage.h>
#include <shell/singleinstance.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

// Tests the handover between two starts of one name at two levels: InstanceMessage alone, as bytes
// in and a request or nothing out, and SingleInstance over real local sockets. In the socket tests
// a first instance becomes Primary, then a second start or a bare QLocalSocket connects to it, and
// the test looks at the outcome, the requested signal and the logged warnings. The sockets lie
// under the runtime folder that initTestCase sets, so it has to run before them. The metatypes let
// requests and outcomes travel through the data tables and QSignalSpy.
Q_DECLARE_METATYPE(InstanceRequest)
Q_DECLARE_METATYPE(SingleInstance::Outcome)

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decode_data();
    void decode();
    void encodedRequestReadsBack_data();
    void encodedRequestReadsBack();
    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void peerBounds_data();
    void peerBounds();
    void tooManyPeersAtOnce();
    void namesApart();

private:
    // A name no other test and no running client uses.
    static QString uniqueName() {
        // The process id keeps parallel runs apart and the counter keeps calls apart: process 4242
        // gets test-4242-1, then test-4242-2. The result must stay within what isValidName
        // accepts.
        static int count = 0;
        return QStringLiteral("test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
    }
    static InstanceTimings fast() {
        using std::chrono::milliseconds;
        // The peer limit is the one the silent-peer tests wait out. At 500 ms it ends well within
        // the 5 seconds that the QTRY macros wait by default.
        return {
            .connect = milliseconds(2000), .answer = milliseconds(2000), .peer = milliseconds(500)};
    }

    QTemporaryDir m_runtime;
};

void TestSingleInstance::initTestCase() {
    // The sockets go into a folder of this test's own.
    QVERIFY(m_runtime.isValid());
    // Must be set before the first SingleInstance is made; the check after it proves that server
    // names follow the variable.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    QVERIFY(SingleInstance::serverName(QStringLiteral("x")).startsWith(m_runtime.path()));
}

void TestSingleInstance::decode_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("server");
    // An empty server column stands for a request without a server, since decode() compares
    // through value_or.
    QTest::newRow("nothing to hand over") << QByteArray("{}") << true << QString();
    QTest::newRow("a server") << QByteArray(R"({"server":"192.168.1.8"})") << true
                              << QStringLiteral("192.168.1.8");
    QTest::newRow("a server that is no address")
        << QByteArray(R"({"server":"nowhere"})") << false << QString();
    QTest::newRow("an address with a leading zero")
        << QByteArray(R"({"server":"192.168.1.010"})") << false << QString();
    QTest::newRow("a server that is no text")
        << QByteArray(R"({"server":8})") << false << QString();
    // The address is valid here, so it is the extra member that gets the whole line refused.
    QTest::newRow("a member of another name")
        << QByteArray(R"({"server":"127.0.0.1","exec":"rm"})") << false << QString();
    QTest::newRow("an array") << QByteArray(R"(["127.0.0.1"])") << false << QString();
    QTest::newRow("not JSON") << QByteArray("raise please") << false << QString();
    QTest::newRow("empty") << QByteArray() << false << QString();
    // JSON allows trailing spaces, so length is the sole reason to refuse: 22 bytes of object plus
    // maxBytes of padding.
    QTest::newRow("longer than the bound, valid JSON")
        << (QByteArray(R"({"server":"127.0.0.1"})") + QByteArray(InstanceMessage::maxBytes, ' '))
        << false << QString();
}

void TestSingleInstance::decode() {
    QFETCH(QByteArray, line);
    QFETCH(bool, taken);
    QFETCH(QString, server);
    const std::optional<InstanceRequest> request = InstanceMessage::decode(line);
    QCOMPARE(request.has_value(), taken);
    // A refused line leaves the optional empty, and reading its server would be undefined.
    if (taken) {
        QCOMPARE(request->server.value_or(QString()), server);
    }
}

void TestSingleInstance::encodedRequestReadsBack_data() {
    QTest::addColumn<InstanceRequest>("request");
    QTest::newRow("raise only") << InstanceRequest{};
    QTest::newRow("with a server") << InstanceRequest{QStringLiteral("10.0.0.1")};
}

void TestSingleInstance::encodedRequestReadsBack() {
    QFETCH(InstanceRequest, request);
    const QByteArray line = InstanceMessage::encode(request);
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(line.count('\n'), 1);
    // The newline marks the end of a line on the socket and is not part of what decode takes, so
    // it is cut off first. A second newline inside would split the request in two.
    QCOMPARE(InstanceMessage::decode(QByteArrayView(line).chopped(1)), request);
}

void TestSingleInstance::secondStartHandsOver_data() {
    QTest::addColumn<InstanceRequest>("request");
    QTest::addColumn<SingleInstance::Outcome>("outcome");
    QTest::addColumn<int>("requested");
    QTest::newRow("raise") << InstanceRequest{} << SingleInstance::Outcome::HandedOver << 1;
    QTest::newRow("a server") << InstanceRequest{QStringLiteral("127.0.0.1")}
                              << SingleInstance::Outcome::HandedOver << 1;
    QTest::newRow("a server that is no address")
        << InstanceRequest{QStringLiteral("127.0.0")} << SingleInstance::Outcome::Refused << 0;
}

void TestSingleInstance::secondStartHandsOver() {
    QFETCH(InstanceRequest, request);
    QFETCH(SingleInstance::Outcome, outcome);
    QFETCH(int, requested);
    const QString name = uniqueName();
    SingleInstance running(name, fast());
    QCOMPARE(running.start({}), SingleInstance::Outcome::Primary);
    QSignalSpy spy(&running, &SingleInstance::requested);

    // The second start blocks on its socket, so the running side answers from a thread of its
    // own here, as it would from a process of its own.
    SingleInstance::Outcome got = SingleInstance::Outcome::Primary;
    std::unique_ptr<QThread> second(QThread::create([&] {
        SingleInstance start(name, fast());
        got = start.start(request);
    }));
    second->start();
    // QTRY_VERIFY keeps this thread's event loop turning, which the running instance needs to
    // answer. A plain wait() on the thread would block it until the second start's 2 second answer
    // limit ran out.
    QTRY_VERIFY(second->isFinished());
    // No row expects Primary, the starting value, so a thread that never stored its outcome fails
    // here.
    QCOMPARE(got, outcome);
    QCOMPARE(spy.size(), requested);
    if (requested > 0) {
        QCOMPARE(spy.first().first().value<InstanceRequest>(), request);
    }
}

void TestSingleInstance::peerBounds_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("logged");
    QTest::newRow("nothing, held open")
        << QByteArray() << QByteArray() << QStringLiteral("sent no request in time");
    QTest::newRow("a line without its end, held open")
        << QByteArray(R"({"server":)") << QByteArray() << QStringLiteral("sent no request in time");
    QTest::newRow("longer than the bound, no end")
        << QByteArray(InstanceMessage::maxBytes + 100, 'x') << QByteArray()
        << QStringLiteral("too long");
    // This is the one row with a complete line, and the one that gets an answer; the others are
    // closed without a word.
    QTest::newRow("a line that is no request")
        << QByteArray("{\"open\":\"/etc\"}\n") << QByteArray("refused\n")
        << QStringLiteral("not one, refused");
}

void TestSingleInstance::peerBounds() {
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answer);
    QFETCH(QString, logged);
    SingleInstance running(uniqueName(), fast());
    QCOMPARE(running.start({}), SingleInstance::Outcome::Primary);
    QSignalSpy spy(&running, &SingleInstance::requested);

    // Has to be registered before the peer connects. A message announced here that never arrives
    // fails the test, so this also checks that the warning is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    QLocalSocket peer;
    QByteArray received;
    connect(&peer, &QLocalSocket::readyRead, this, [&] { received += peer.readAll(); });
    peer.connectToServer(running.fullServerName());
    QVERIFY(peer.waitForConnected(2000));
    peer.write(sent);
    // The peer never hangs up itself, so reaching this state means the running instance closed the
    // connection.
    QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(received, answer);
    QCOMPARE(spy.size(), 0);
}

void TestSingleInstance::tooManyPeersAtOnce() {
    SingleInstance running(uniqueName(), fast());
    QCOMPARE(running.start({}), SingleInstance::Outcome::Primary);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("too many starts at once"));
    // One expectation is used up by one message, so there must be as many of these as silent peers
    // that run into the time limit. Their number has to follow SingleInstance::maxPeers.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sent no request in time"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sent no request in time"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sent no request in time"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("sent no request in time"));
    // Silent peers hold every place; one more is closed at once, before their time is up.
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    // The <= is meant: it opens maxPeers + 1 connections, the last being the one too many.
    for (int i = 0; i <= SingleInstance::maxPeers; ++i) {
        peers.push_back(std::make_unique<QLocalSocket>());
        peers.back()->connectToServer(running.fullServerName());
        // The surplus peer connects too; it is turned away after connecting, not while doing so.
        QVERIFY(peers.back()->waitForConnected(2000));
    }
    QTRY_COMPARE(peers.back()->state(), QLocalSocket::UnconnectedState);
    // The oldest peer is still connected, so the last one was closed for lack of a place and not
    // by the time limit.
    QCOMPARE(peers.front()->state(), QLocalSocket::ConnectedState);
    // After the time limit the places are free again for a real second start.
    for (int i = 0; i < SingleInstance::maxPeers; ++i) {
        QTRY_COMPARE(peers.at(size_t(i))->state(), QLocalSocket::UnconnectedState);
    }
}

void TestSingleInstance::namesApart() {
    QVERIFY(SingleInstance::isValidName(QStringLiteral("main")));
    QVERIFY(SingleInstance::isValidName(QStringLiteral("living-room_2.test")));
    // Forty characters is the longest name accepted; 41 is refused below.
    QVERIFY(SingleInstance::isValidName(QString(40, u'a')));
    QVERIFY(SingleInstance::isValidName(QStringLiteral("A-Z.0-9_z")));
    // The escaped bytes are the UTF-8 form of one letter outside ASCII, which is refused like the
    // separators, spaces and control characters.
    for (const char* bad : {"", "../x", "a/b", "with space", "\xc3\xa4", "a\nb", "room!", "a:b"}) {
        QVERIFY2(!SingleInstance::isValidName(QString::fromUtf8(bad)), bad);
    }
    QVERIFY(!SingleInstance::isValidName(QString(41, u'a')));
    // Two names are two clients.
    SingleInstance first(uniqueName(), fast());
    SingleInstance second(uniqueName(), fast());
    // Both instances stay alive through both starts; with a shared socket the second could not
    // become Primary.
    QCOMPARE(first.start({}), SingleInstance::Outcome::Primary);
    QCOMPARE(second.start({}), SingleInstance::Outcome::Primary);
}

// Local sockets and timers need an application object with an event loop, but no window system.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
