// The client's core (model, connection and parser, no screen) against the simulated
// installation over loopback, with one fault of the server at a time. Every run must end, within
// a bound taken from the scaled timings, connected and holding the state a run without fault
// ends with; and the client must have applied exactly the lines the server sent, each once and
// in order, which a reference parser fed with the sent lines shows.

#include "../common/consolelog.h"
#include "../common/heldports.h"
#include "callbacktrace.h"
#include "sentlinereplay.h"
#include "simulator.h"
#include <core/choralinkconnection.h>
#include <core/protocol.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using namespace std::chrono_literals;
using Ms = std::chrono::milliseconds;

namespace {

struct FaultCase {
    SimFaults faults;
    // The client uses a fixed address instead of discovery; an error then pauses it, as the
    // main screen does with a fixed address.
    bool fixedAddress = false;
    // The fault is switched off once this many sessions have ended; 0 leaves it on.
    int healAfterSessions = 0;
    // Once the client holds the state, the server is stopped, and started again after the
    // client has seen it gone; the bound then counts from the restart.
    bool restart = false;
    // The run ends with the authorization refused: "Socket Error" reported, no link, paused.
    bool refused = false;
    // Links the client makes up to the end (after the restart, for a restart).
    int connections = 1;
    // The client must find out by its keep-alive that the server went silent.
    bool waitsForSilence = false;
    // Moving the state takes this many times as long as without fault.
    int transferWeight = 1;
    // The server writes each line in up to this many pieces, a millisecond apart.
    int piecesPerLine = 0;
};

// The product's timings scaled down. The keep-alive stays long next to the reconnect period,
// so that a run which only recovers by its keep-alive fails the bound; the silent-server row
// shortens it.
Timings scaledTimings(const FaultCase& fault) {
    Timings t;
    t.reconnect = 20ms;
    t.discoveryWait = 150ms;
    t.keepAlive = fault.waitsForSilence ? 60ms : 1000ms;
    return t;
}

// How long a run may take: each link needs a reconnect tick and possibly the end of a
// discovery run still waiting, plus the time to move the state (`transfer` for a state of
// `lines` lines without fault); a silent server is noticed after the missed keep-alives.
Ms boundFor(const FaultCase& fault, const Timings& t, Ms transfer, int lines) {
    const Ms pacing = fault.piecesPerLine * lines * 1ms;
    Ms bound = fault.connections *
               (t.reconnect + t.discoveryWait + fault.transferWeight * transfer + pacing);
    if (fault.waitsForSilence) {
        bound += (t.missedAlivesLimit + 1) * t.keepAlive;
    }
    return bound;
}

// What a run without fault ends with, for every row to compare with.
struct Outcome {
    QStringList favourites;
    QString playerTitle;
};

} // namespace

// One run: the simulator, the client core bound the way the main screen binds it, and the
// reference side fed with every line the simulator sends.
class FaultRun : public QObject {
    Q_OBJECT

public:
    FaultRun(const FaultCase& fault, const Timings& timings)
        : m_fault(fault), m_timings(timings), m_sim(simConfig(fault)), m_reference(),
          m_referenceTrace(m_reference), m_replay(m_reference) {}

    // Runs the event loop until `condition` holds, looking again whenever the run moves on;
    // false when it does not hold within `bound`. The loop runs freely, as in the client
    // program, so that the timers of both sides keep their own pace.
    bool waitFor(const std::function<bool()>& condition, Ms bound) {
        const QDeadlineTimer deadline(bound);
        QSignalSpy progress(this, &FaultRun::progressed);
        while (!condition()) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0 || !progress.wait(int(left))) {
                return condition();
            }
        }
        return true;
    }

    bool start(QString* error) {
        if (!m_sim.start(error)) {
            return false;
        }
        connect(&m_sim, &Simulator::sessionStarted, this, [this](int session) {
            ++m_sessionsStarted;
            m_session = session;
            m_stateSent = false;
            emit progressed();
        });
        connect(&m_sim, &Simulator::sessionFinished, this, [this](int) {
            if (++m_sessionsFinished == m_fault.healAfterSessions) {
                m_sim.setFaults(SimFaults{});
            }
            emit progressed();
        });
        connect(&m_sim, &Simulator::lineSent, this, [this](int session, const QByteArray& line) {
            m_replay.take(line);
            ++m_linesSent;
            // The start state ends with the home page, window "4".
            if (session == m_session && line.contains("\"opcode\":\"publish\"") &&
                line.contains("\"window\":\"4\"")) {
                m_stateSent = true;
            }
            emit progressed();
        });

        Endpoints endpoints;
        endpoints.menuServerPort = m_sim.menuPort();
        endpoints.discoveryPort = m_sim.discoveryPort();
        endpoints.discoveryTargetPort = m_sim.discoveryPort();
        endpoints.discoveryTarget = QStringLiteral("127.255.255.255");
        endpoints.debugConsolePort = m_sim.consolePort();
        m_client = std::make_unique<ChoralinkAppModel>(m_timings, endpoints);
        m_clientTrace = std::make_unique<CallbackTrace>(*m_client);
        m_clientTrace->afterCall = [this] {
            emit progressed();
        };
        m_client->setAutoIpLookup(!m_fault.fixedAddress);
        m_client->setServerIp(QStringLiteral("127.0.0.1"));
        QObject::connect(&*m_client, &ChoralinkAppModel::onConnectionError,
                         [this](const QString& error) {
                             m_errors << error;
                             if (!m_client->autoIpLookup() && m_client->connection()) {
                                 m_client->connection()->pause();
                             }
                             emit progressed();
                         });
        QObject::connect(&*m_client, &ChoralinkAppModel::onConnectionChanged,
                         [this](bool) { emit progressed(); });
        m_client->initConnection();
        return true;
    }

    // Connected on the given session, its state sent, and every sent line applied.
    bool holdsTheState(int session) const {
        return m_sessionsStarted == session && connection().isConnected() && m_stateSent &&
               m_clientTrace->calls() == m_referenceTrace.calls();
    }

    // Stops the simulator until the client has seen it gone, then starts it on its ports.
    bool restartServer(QString* error) {
        const quint16 menu = m_sim.menuPort();
        const quint16 http = m_sim.httpPort();
        const quint16 console = m_sim.consolePort();
        const quint16 discovery = m_sim.discoveryPort();
        const qsizetype errorsBefore = m_errors.size();
        m_sim.stop();
        {
            // Nobody else takes the ports while the server is away; connects are refused.
            RefusingTcpPort heldMenu(menu), heldHttp(http), heldConsole(console);
            SharedUdpPort heldDiscovery(discovery);
            if (!heldMenu.isHeld() || !heldHttp.isHeld() || !heldConsole.isHeld() ||
                !heldDiscovery.isHeld()) {
                *error = QStringLiteral("the stopped server's ports could not be held");
                return false;
            }
            if (!waitFor(
                    [&] { return !connection().isConnected() && m_errors.size() > errorsBefore; },
                    10s)) {
                *error = QStringLiteral("the client did not notice the server had gone");
                return false;
            }
        }
        return m_sim.start(error);
    }

    ChoralinkConnection& connection() const { return *m_client->connection(); }
    const ChoralinkAppModel& client() const { return *m_client; }
    const ChoralinkAppModel& reference() const { return m_reference; }
    const QStringList& clientCalls() const { return m_clientTrace->calls(); }
    const QStringList& referenceCalls() const { return m_referenceTrace.calls(); }
    const QStringList& errors() const { return m_errors; }
    int sessionsStarted() const { return m_sessionsStarted; }
    int linesSent() const { return m_linesSent; }

    // What the client shows, with the picture server's address (a port of this run) taken
    // out.
    Outcome outcome() const {
        Outcome o;
        for (const ChoralinkItemPtr& item : m_client->window(Protocol::Window::favorites)) {
            o.favourites << CallbackTrace::describe(*item).replace(m_sim.baseUrl(),
                                                                   QStringLiteral("<pictures>/"));
        }
        o.playerTitle = m_client->player()->playerItem().line1;
        return o;
    }

private:
    static SimConfig simConfig(const FaultCase& fault) {
        SimConfig config = SimConfig::forTests();
        config.discovery = true;
        config.faults = fault.faults;
        return config;
    }

    FaultCase m_fault;
    Timings m_timings;
    Simulator m_sim;
    ChoralinkAppModel m_reference;
    CallbackTrace m_referenceTrace;
    SentLineReplay m_replay;
    std::unique_ptr<ChoralinkAppModel> m_client;
    std::unique_ptr<CallbackTrace> m_clientTrace;
    QStringList m_errors;
    int m_session = 0;
    bool m_stateSent = false;
    int m_sessionsStarted = 0;
    int m_sessionsFinished = 0;
    int m_linesSent = 0;

signals:
    // Something happened on either side: a line sent, a callback, a session, an error.
    void progressed();
};

Q_DECLARE_METATYPE(FaultCase)

class TestFaultMatrix : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void faults_data();
    void faults();

private:
    Outcome m_withoutFault;
    Ms m_transfer{0};
    int m_stateLines = 0;
};

void TestFaultMatrix::initTestCase() {
    // A run without fault gives the state to compare with and the time a link and its state
    // take on this machine, from which the bounds allow for moving the bytes.
    const FaultCase none;
    FaultRun run(none, scaledTimings(none));
    QElapsedTimer clock;
    clock.start();
    QString error;
    QVERIFY2(run.start(&error), qPrintable(error));
    QVERIFY(run.waitFor([&] { return run.holdsTheState(1); }, 30s));
    m_transfer = std::max(Ms(500), 3 * Ms(clock.elapsed()));
    m_stateLines = run.linesSent();
    m_withoutFault = run.outcome();
    QVERIFY(!m_withoutFault.favourites.isEmpty());
    QVERIFY(!m_withoutFault.playerTitle.isEmpty());
    qInfo("a link and its state of %d lines took %lld ms; %lld ms allowed per link", m_stateLines,
          static_cast<long long>(clock.elapsed()), static_cast<long long>(m_transfer.count()));
}

void TestFaultMatrix::faults_data() {
    QTest::addColumn<FaultCase>("fault");

    QTest::newRow("no fault") << FaultCase{};
    QTest::newRow("refused authorization") << FaultCase{
        .faults = {.refuseAuthorization = true}, .fixedAddress = true, .refused = true};
    QTest::newRow("silent keep-alive") << FaultCase{.faults = {.ignoreKeepAlive = true},
                                                    .healAfterSessions = 1,
                                                    .connections = 2,
                                                    .waitsForSilence = true};
    QTest::newRow("garbage every 3 lines") << FaultCase{.faults = {.garbageEvery = 3}};
    QTest::newRow("lines split at random")
        << FaultCase{.faults = {.splitLines = true, .splitSeed = 7}, .piecesPerLine = 4};
    QTest::newRow("bytes dripped")
        << FaultCase{.faults = {.dripBytes = true}, .transferWeight = 20};
    QTest::newRow("drop after 60 lines")
        << FaultCase{.faults = {.dropAfterLines = 60}, .healAfterSessions = 2, .connections = 3};
    QTest::newRow("drop after 60 lines, fixed address")
        << FaultCase{.faults = {.dropAfterLines = 60},
                     .fixedAddress = true,
                     .healAfterSessions = 2,
                     .connections = 3};
    // The longest line the client keeps, and one byte more, which it drops whole.
    QTest::newRow("4 MiB line") << FaultCase{
        .faults = {.longLineBytes = int(Protocol::maxLineBytes)}, .transferWeight = 20};
    QTest::newRow("line of 4 MiB and a byte") << FaultCase{
        .faults = {.longLineBytes = int(Protocol::maxLineBytes) + 1}, .transferWeight = 20};
    QTest::newRow("server stopped and restarted")
        << FaultCase{.faults = {}, .restart = true, .connections = 2};
}

void TestFaultMatrix::faults() {
    QFETCH(FaultCase, fault);

    auto log = std::make_unique<ConsoleLog>();
    const Timings timings = scaledTimings(fault);
    const Ms bound = boundFor(fault, timings, m_transfer, m_stateLines);
    FaultRun run(fault, timings);
    QString error;
    QVERIFY2(run.start(&error), qPrintable(error));

    if (fault.refused) {
        QVERIFY(run.waitFor([&] { return run.errors().contains(QStringLiteral("Socket Error")); },
                            bound));
        QCOMPARE(run.errors(), QStringList{QStringLiteral("Socket Error")});
        QVERIFY(!run.connection().isConnected());
        // Paused: nothing tries again until the screens resume it.
        for (const char* name : {"reconnectTimer", "aliveTimer"}) {
            const auto* timer = run.connection().findChild<QTimer*>(QLatin1StringView(name));
            QVERIFY(!timer || !timer->isActive());
        }
        QCOMPARE(run.sessionsStarted(), 1);
        QCOMPARE(run.clientCalls(), QStringList{});
        QCOMPARE(CallbackTrace::contents(run.client()), CallbackTrace::contents(run.reference()));
        return;
    }

    QElapsedTimer clock;
    clock.start();
    if (fault.restart) {
        QVERIFY(run.waitFor([&] { return run.holdsTheState(1); }, bound));
        QVERIFY2(run.restartServer(&error), qPrintable(error));
        clock.restart();
    }
    const bool ended = run.waitFor([&] { return run.holdsTheState(fault.connections); }, bound);
    const qint64 took = clock.elapsed();
    QVERIFY2(ended, qPrintable(QStringLiteral("not ended after %1 ms; client %2 calls, server "
                                              "%3, %4 sessions, connected %5")
                                   .arg(took)
                                   .arg(run.clientCalls().size())
                                   .arg(run.referenceCalls().size())
                                   .arg(run.sessionsStarted())
                                   .arg(run.connection().isConnected())));

    // Every line the server sent was applied, once and in order: the calls match and so does
    // every window and the player.
    QCOMPARE(run.clientCalls(), run.referenceCalls());
    QCOMPARE(CallbackTrace::contents(run.client()), CallbackTrace::contents(run.reference()));
    const Outcome outcome = run.outcome();
    QCOMPARE(outcome.favourites, m_withoutFault.favourites);
    QCOMPARE(outcome.playerTitle, m_withoutFault.playerTitle);

    QCOMPARE(run.sessionsStarted(), fault.connections);
    QCOMPARE(log->lines("choralink.connection")
                 .count(QStringLiteral("Server not alive anymore - close connection")),
             fault.waitsForSilence ? 1 : 0);
    log.reset();
    qInfo("ended after %lld ms of %lld ms allowed", static_cast<long long>(took),
          static_cast<long long>(bound.count()));
    if (fault.restart) {
        // While the server was away its discovery was gone too; that is the one thing to say.
        for (const QString& e : run.errors()) {
            QCOMPARE(e, QStringLiteral("Discover IP-Address failed"));
        }
        QVERIFY(!run.errors().isEmpty());
    } else {
        QCOMPARE(run.errors(), QStringList{});
    }
}

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
