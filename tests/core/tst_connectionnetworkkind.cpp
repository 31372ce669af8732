/*
 * Runs a RawSocketConnection against a loopback server and a network source steered by the test,
 * to check how the kind of network gates connecting: None and Mobile hold the connection back with
 * an error, Wifi and Other let it through. A change travels from the fake source's signal into the
 * connection, and its effects are read from the captured console, the model's error list and the
 * server's link count. The connection is given a pointer to the source, so the source is declared
 * before it and outlives it. A fixed address keeps server lookup out of these tests. The last two
 * tests need no connection and check plain mapping functions.
 */
#include "connectiontestsupport.h"
#include "consolecapture.h"
#include "menuserverpeer.h"
#include <core/androidplatform.h>
#include <core/networkkindsource.h>
#include <core/rawsocketconnection.h>
#include <core/systemnetworkkindsource.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using Kind = NetworkKindSource::Kind;

// A platform that reports the network kind, driven by the test.
class FakeNetworkKindSource : public NetworkKindSource {
public:
    // The starting kind is stored without a signal, so it can be learned only by asking
    // currentKind().
    explicit FakeNetworkKindSource(Kind kind) : m_kind(kind) {}
    bool isReported() const override { return true; }
    Kind currentKind() const override { return m_kind; }
    // The platform's report of a change; `silently` changes the kind without one.
    void set(Kind kind, bool silently = false) {
        // Stored before the signal goes out, so that a slot asking currentKind() during the emit
        // already gets the new kind. An equal kind is not filtered out: setting None twice emits
        // twice, which the test of repeated reports depends on.
        m_kind = kind;
        if (!silently) {
            emit kindChanged(kind);
        }
    }

private:
    Kind m_kind;
};

// The tests compare the whole error list with this text, so a report too many fails them just as a
// missing one does.
const QString kNoWifi = QStringLiteral("No Wifi connection");

} // namespace

class TestConnectionNetworkKind : public QObject {
    Q_OBJECT

private slots:
    void kindAtStart_data();
    void kindAtStart();
    void changeToANetworkWithoutTheServerIsReported();
    void resumeWithoutLocalNetworkStartsNothing_data();
    void resumeWithoutLocalNetworkStartsNothing();
    void resumeAfterCloseReadsTheKindAgain();
    void systemReports_data();
    void systemReports();
    void ownAudioDevicesKeepTheirRouting_data();
    void ownAudioDevicesKeepTheirRouting();
};

void TestConnectionNetworkKind::kindAtStart_data() {
    QTest::addColumn<Kind>("kind");
    // True where no connect may be tried; it also selects the branch that kindAtStart() takes.
    QTest::addColumn<bool>("blocks");
    QTest::newRow("no network") << Kind::None << true;
    QTest::newRow("mobile data") << Kind::Mobile << true;
    QTest::newRow("Wi-Fi") << Kind::Wifi << false;
    // A computer on Ethernet reaches the server as well as one on Wi-Fi.
    QTest::newRow("wired network") << Kind::Other << false;
}

void TestConnectionNetworkKind::kindAtStart() {
    QFETCH(Kind, kind);
    QFETCH(bool, blocks);

    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    // Supplies a port for the discovery endpoint. With a fixed address set, nothing is expected to
    // be looked up through it.
    SharedUdpPort discovery;
    FakeNetworkKindSource network(kind);
    RawSocketConnection conn(probe.model, QStringLiteral("127.0.0.1"), testTimings(),
                             testEndpoints(server.port(), discovery.port()), &network);
    auto* reconnectTimer = conn.findChild<QTimer*>(QStringLiteral("reconnectTimer"));
    QVERIFY(reconnectTimer);
    // Counting the ticks proves that the wait below spans several chances to connect; without it,
    // the check for no connect could pass merely because no tick had come yet.
    QSignalSpy ticks(reconnectTimer, &QTimer::timeout);

    if (!blocks) {
        QTRY_COMPARE(server.linkCount(), 1);
        QCOMPARE(probe.errors, QStringList{});
        return;
    }
    QTRY_COMPARE(probe.errors, QStringList{kNoWifi});
    // The timer runs on, but its ticks do nothing while the network cannot reach the server.
    QTRY_VERIFY(ticks.count() >= 3);
    // Checked from both ends: the client announced no connect, and the server saw no link.
    QCOMPARE(console.countStartingWith(QStringLiteral("socketConnect: ")), 0);
    QCOMPARE(server.linkCount(), 0);

    network.set(Kind::Wifi);
    // No waiting here: the signal calls the connection directly, so the line must be there when
    // set() returns. The link itself needs the event loop and is waited for.
    QCOMPARE(console.count(QStringLiteral("Network changed: wifi")), 1);
    QTRY_COMPARE(server.linkCount(), 1);
    // Still the single report from the start: neither the blocked ticks nor the recovery added
    // one.
    QCOMPARE(probe.errors, QStringList{kNoWifi});
}

void TestConnectionNetworkKind::changeToANetworkWithoutTheServerIsReported() {
    ConsoleCapture console;
    ModelProbe probe;
    MenuServerPeer server;
    SharedUdpPort discovery;
    server.answerAlive = true;
    FakeNetworkKindSource network(Kind::Wifi);
    RawSocketConnection conn(probe.model, QStringLiteral("127.0.0.1"), testTimings(),
                             testEndpoints(server.port(), discovery.port()), &network);
    // The link has to be up before the network changes, since the test ends by checking that it
    // survived them all.
    QTRY_VERIFY(conn.isConnected());
    QCOMPARE(probe.errors, QStringList{});

    network.set(Kind::None);
    // Compared at once, so the report must be made while kindChanged() is being emitted, not at a
    // later tick.
    QCOMPARE(probe.errors, QStringList{kNoWifi});
    QCOMPARE(console.count(QStringLiteral("Network changed: none")), 1);
    // A repeated report of the same kind is no change.
    network.set(Kind::None);
    QCOMPARE(probe.errors, QStringList{kNoWifi});
    network.set(Kind::Mobile);
    // None to Mobile is a change of kind even though both are blocked, so it is reported again and
    // the list grows from one entry to two.
    QCOMPARE(probe.errors, (QStringList{kNoWifi, kNoWifi}));
    QCOMPARE(console.count(QStringLiteral("Network changed: mobile")), 1);
    // Onto a wired network or back to Wi-Fi: changes, but nothing to report.
    network.set(Kind::Other);
    QCOMPARE(console.count(QStringLiteral("Network changed: other")), 1);
    network.set(Kind::Wifi);
    QCOMPARE(console.count(QStringLiteral("Network changed: wifi")), 1);
    QCOMPARE(probe.errors, (QStringList{kNoWifi, kNoWifi}));
    // The established link is left alone.
    QVERIFY(conn.isConnected());
}

void TestConnectionNetworkKind::resumeWithoutLocalNetworkStartsNothing_data() {
    // Both kinds that let a connection through are tried, because either one has to make up for
    // the refused resume.
    QTest::addColumn<Kind>("comesBack");
    QTest::newRow("back on Wi-Fi") << Kind::Wifi;
    QTest::newRow("onto a wired network") << Kind::Other;
}

void TestConnectionNetworkKind::resumeWithoutLocalNetworkStartsNothing() {
    QFETCH(Kind, comesBack);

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
    network.set(Kind::Mobile);
    // Emptied so that the next comparison counts only what resume() itself reports, whatever the
    // change during the pause may have added.
    probe.errors.clear();

    conn.resume();
    QCOMPARE(probe.errors, QStringList{kNoWifi});
    QVERIFY(!reconnectTimer->isActive());
    QVERIFY(!aliveTimer->isActive());

    // When a local network comes back, the refused resume happens.
    network.set(comesBack);
    // Both timers must already run when set() returns; nobody calls resume() a second time.
    QVERIFY(reconnectTimer->isActive());
    QVERIFY(aliveTimer->isActive());
    QCOMPARE(probe.errors, QStringList{kNoWifi});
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
    network.set(Kind::Mobile);
    QCOMPARE(console.countStartingWith(QStringLiteral("Network changed: ")), 0);
    QCOMPARE(probe.errors, QStringList{});
    // The source says Mobile by now, while the connection still holds the kind it last saw before
    // close().
    QCOMPARE(conn.networkKind(), Kind::Wifi);

    // ...but resume() asks again instead of trusting the kind it saw before the close.
    conn.resume();
    QCOMPARE(conn.networkKind(), Kind::Mobile);
    QCOMPARE(probe.errors, QStringList{kNoWifi});
    network.set(Kind::Wifi);
    // This line appears only if resume() has also started watching the network again, not just
    // read the kind once.
    QCOMPARE(console.count(QStringLiteral("Network changed: wifi")), 1);
    // The count includes the link that close() ended, so 2 means exactly one new link.
    QTRY_COMPARE(server.linkCount(), 2);
}

void TestConnectionNetworkKind::systemReports_data() {
    using Reach = QNetworkInformation::Reachability;
    using Medium = QNetworkInformation::TransportMedium;
    QTest::addColumn<Reach>("reachability");
    QTest::addColumn<Medium>("medium");
    QTest::addColumn<Kind>("kind");

    QTest::newRow("Wi-Fi") << Reach::Online << Medium::WiFi << Kind::Wifi;
    QTest::newRow("Wi-Fi without internet") << Reach::Local << Medium::WiFi << Kind::Wifi;
    QTest::newRow("mobile data") << Reach::Online << Medium::Cellular << Kind::Mobile;
    QTest::newRow("Ethernet") << Reach::Online << Medium::Ethernet << Kind::Other;
    QTest::newRow("Ethernet, site only") << Reach::Site << Medium::Ethernet << Kind::Other;
    QTest::newRow("unnamed medium") << Reach::Online << Medium::Unknown << Kind::Other;
    QTest::newRow("Bluetooth tethering") << Reach::Online << Medium::Bluetooth << Kind::Other;
    // Being disconnected outweighs the medium: the same WiFi that gives Wifi when online or local
    // gives None here.
    QTest::newRow("disconnected") << Reach::Disconnected << Medium::WiFi << Kind::None;
    QTest::newRow("disconnected, no medium")
        << Reach::Disconnected << Medium::Unknown << Kind::None;
}

void TestConnectionNetworkKind::systemReports() {
    QFETCH(QNetworkInformation::Reachability, reachability);
    QFETCH(QNetworkInformation::TransportMedium, medium);
    QFETCH(Kind, kind);
    QCOMPARE(SystemNetworkKindSource::kindOf(reachability, medium), kind);
}

void TestConnectionNetworkKind::ownAudioDevicesKeepTheirRouting_data() {
    QTest::addColumn<QString>("displayId");
    // The expected result of needsWifiRouting(): false means that the device keeps its own
    // routing.
    QTest::addColumn<bool>("routed");
    QTest::newRow("own device") << "LyricEQ-TVK-2.4.1" << false;
    QTest::newRow("own device, second line") << "build tavik_lyric2 release-keys" << false;
    QTest::newRow("phone") << "TP1A.220624.014" << true;
    // The first row's leading part in lower case; it must be treated like any foreign device.
    QTest::newRow("case matters") << "lyriceq-tvk" << true;
}

void TestConnectionNetworkKind::ownAudioDevicesKeepTheirRouting() {
    QFETCH(QString, displayId);
    QFETCH(bool, routed);
    QCOMPARE(AndroidPlatform::needsWifiRouting(displayId), routed);
}

// Sockets and timers need an application object with an event loop, but no display.
QTEST_GUILESS_MAIN(TestConnectionNetworkKind)
#include "tst_connectionnetworkkind.moc"
