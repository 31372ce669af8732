#include "androidplatform.h"
#include "connectiontestsupport.h"
#include "consolecapture.h"
#include "menuserverpeer.h"
#include "networkkindsource.h"
#include "rawsocketconnection.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using Kind = NetworkKindSource::Kind;

// A platform that reports the network kind, driven by the test.
class FakeNetworkKindSource : public NetworkKindSource {
public:
    explicit FakeNetworkKindSource(Kind kind) : m_kind(kind) {}
    bool isReported() const override { return true; }
    Kind currentKind() const override { return m_kind; }
    // The platform's report of a change; `silently` changes the kind without one.
    void set(Kind kind, bool silently = false) {
        m_kind = kind;
        if (!silently) {
            emit kindChanged(kind);
        }
    }

private:
    Kind m_kind;
};

const QString kNoWifi = QStringLiteral("No Wifi connection");

} // namespace

class TestConnectionNetworkKind : public QObject {
    Q_OBJECT

private slots:
    void noWifiAtStartBlocksTheTicks();
    void changeAwayFromWifiIsReported();
    void resumeWithoutWifiStartsNothing();
    void resumeAfterCloseReadsTheKindAgain();
    void ownAudioDevicesKeepTheirRouting_data();
    void ownAudioDevicesKeepTheirRouting();
};

void TestConnectionNetworkKind::noWifiAtStartBlocksTheTicks() {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    SharedUdpPort discovery;
    FakeNetworkKindSource network(Kind::Other);
    RawSocketConnection conn(probe.model, QStringLiteral("127.0.0.1"), testTimings(),
                             testEndpoints(server.port(), discovery.port()), &network);
    auto* reconnectTimer = conn.findChild<QTimer*>(QStringLiteral("reconnectTimer"));
    QVERIFY(reconnectTimer);
    QSignalSpy ticks(reconnectTimer, &QTimer::timeout);

    QTRY_COMPARE(probe.errors, QStringList{kNoWifi});
    // The timer runs on, but its ticks do nothing while the network is not Wi-Fi.
    QTRY_VERIFY(ticks.count() >= 3);
    QCOMPARE(console.countStartingWith(QStringLiteral("socketConnect: ")), 0);
    QCOMPARE(server.linkCount(), 0);

    network.set(Kind::Wifi);
    QCOMPARE(console.count(QStringLiteral("Network changed: wifi")), 1);
    QTRY_COMPARE(server.linkCount(), 1);
    QCOMPARE(probe.errors, QStringList{kNoWifi});
}

void TestConnectionNetworkKind::changeAwayFromWifiIsReported() {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    SharedUdpPort discovery;
    server.answerAlive = true;
    FakeNetworkKindSource network(Kind::Wifi);
    RawSocketConnection conn(probe.model, QStringLiteral("127.0.0.1"), testTimings(),
                             testEndpoints(server.port(), discovery.port()), &network);
    QTRY_VERIFY(conn.isConnected());
    QCOMPARE(probe.errors, QStringList{});

    network.set(Kind::None);
    QCOMPARE(probe.errors, QStringList{kNoWifi});
    QCOMPARE(console.count(QStringLiteral("Network changed: none")), 1);
    // A repeated report of the same kind is no change.
    network.set(Kind::None);
    QCOMPARE(probe.errors, QStringList{kNoWifi});
    network.set(Kind::Other);
    QCOMPARE(probe.errors, (QStringList{kNoWifi, kNoWifi}));
    QCOMPARE(console.count(QStringLiteral("Network changed: other")), 1);
    // The established link is left alone.
    QVERIFY(conn.isConnected());
}

void TestConnectionNetworkKind::resumeWithoutWifiStartsNothing() {
    ModelProbe probe;
    MenuServerPeer server;
    SharedUdpPort discovery;
    server.answerAlive = true;
    FakeNetworkKindSource network(Kind::Wifi);
    RawSocketConnection conn(probe.model, QStringLiteral("127.0.0.1"), testTimings(),
                             testEndpoints(server.port(), discovery.port()), &network);
    QTRY_VERIFY(conn.isConnected());
    auto* reconnectTimer = conn.findChild<QTimer*>(QStringLiteral("reconnectTimer"));
    auto* aliveTimer = conn.findChild<QTimer*>(QStringLiteral("aliveTimer"));
    QVERIFY(reconnectTimer && aliveTimer);

    conn.pause();
    QVERIFY(!reconnectTimer->isActive());
    QVERIFY(!aliveTimer->isActive());
    network.set(Kind::Other);
    probe.errors.clear();

    conn.resume();
    QCOMPARE(probe.errors, QStringList{kNoWifi});
    QVERIFY(!reconnectTimer->isActive());
    QVERIFY(!aliveTimer->isActive());

    // When the Wi-Fi comes back, the refused resume happens.
    network.set(Kind::Wifi);
    QVERIFY(reconnectTimer->isActive());
    QVERIFY(aliveTimer->isActive());
}

void TestConnectionNetworkKind::resumeAfterCloseReadsTheKindAgain() {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    SharedUdpPort discovery;
    FakeNetworkKindSource network(Kind::Wifi);
    RawSocketConnection conn(probe.model, QStringLiteral("127.0.0.1"), testTimings(),
                             testEndpoints(server.port(), discovery.port()), &network);
    QTRY_VERIFY(conn.isConnected());

    conn.close();
    QCOMPARE(console.count(QStringLiteral("Subscription canceled")), 1);
    // A closed connection does not watch the network...
    network.set(Kind::Other);
    QCOMPARE(console.countStartingWith(QStringLiteral("Network changed: ")), 0);
    QCOMPARE(probe.errors, QStringList{});
    QCOMPARE(conn.networkKind(), Kind::Wifi);

    // ...but resume() asks again instead of trusting the kind it saw before the close.
    conn.resume();
    QCOMPARE(conn.networkKind(), Kind::Other);
    QCOMPARE(probe.errors, QStringList{kNoWifi});
    network.set(Kind::Wifi);
    QCOMPARE(console.count(QStringLiteral("Network changed: wifi")), 1);
    QTRY_COMPARE(server.linkCount(), 2);
}

void TestConnectionNetworkKind::ownAudioDevicesKeepTheirRouting_data() {
    QTest::addColumn<QString>("displayId");
    QTest::addColumn<bool>("routed");
    QTest::newRow("own device") << "LyricEQ-TVK-2.4.1" << false;
    QTest::newRow("own device, second line") << "build tavik_lyric2 release-keys" << false;
    QTest::newRow("phone") << "TP1A.220624.014" << true;
    QTest::newRow("case matters") << "lyriceq-tvk" << true;
}

void TestConnectionNetworkKind::ownAudioDevicesKeepTheirRouting() {
    QFETCH(QString, displayId);
    QFETCH(bool, routed);
    QCOMPARE(AndroidPlatform::needsWifiRouting(displayId), routed);
}

QTEST_GUILESS_MAIN(TestConnectionNetworkKind)
#include "tst_connectionnetworkkind.moc"
