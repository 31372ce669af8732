// Fault switches of the menu server, seen from a plain client over loopback.

#include "menuclient.h"
#include "simtestconfig.h"
#include "simulator.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Runs a simulator with chosen faults and a checking client in one process, then compares what the
// client recorded with what the fault should leave intact. A test puts its faults into the
// configuration before start, or changes them later through setFaults, and authorizes only once
// its signal spies are in place. The publish of window "4" marks the end of the start state, so
// most waits hang on it. normalShape gives the fault-free sequence of lines that several tests
// expect to find again under a fault.
Q_DECLARE_METATYPE(SimFaults)

namespace {
// Members are destroyed in reverse order, so the client goes before the simulator it is connected
// to. The pointers also let start() return the pair by value.
struct Run {
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<MenuClient> client;
};

// Returns a client that is connected but not yet authorized, so a test can attach spies first.
// Failures end in qFatal because QVERIFY returns without a value and cannot be used in a function
// that returns one; qFatal ends the whole test program, not just the current test.
Run start(const SimConfig& config) {
    Run run;
    run.sim = std::make_unique<Simulator>(config);
    QString error;
    if (!run.sim->start(&error))
        qFatal("simulator did not start: %s", qPrintable(error));
    run.client = std::make_unique<MenuClient>();
    if (!run.client->connectTo(run.sim->menuPort()))
        qFatal("no connection to the simulator");
    return run;
}

// The opcodes and windows of all lines, which do not depend on ports or timing.
QStringList shape(const MenuClient& client) {
    QStringList out;
    // A publish of window 4 becomes "4/publish". A line without a window member keeps an empty
    // part before the slash.
    for (const QJsonObject& o : client.lines)
        out.append(o.value("window").toString() + '/' + o.value("opcode").toString());
    return out;
}

// Uses a simulator of its own, which is gone again when this returns. The lines are taken once
// window "4" is published, so a caller must wait for the same point before it compares.
QStringList normalShape() {
    Run run = start(testConfig());
    run.client->authorize();
    if (!QTest::qWaitFor([&] { return run.client->published.contains("4"); }, 5000))
        qFatal("no start state");
    return shape(*run.client);
}
} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void refusedAuthorization() {
        SimConfig config = testConfig();
        config.faults.refuseAuthorization = true;
        Run run = start(config);
        // The spy has to exist before authorize(), or a refusal could go uncounted. The request
        // itself gets an answer and is not counted here.
        QSignalSpy refused(run.sim.get(), &Simulator::lineRefused);
        run.client->authorize();
        QTRY_COMPARE(refused.count(), 1); // the empty line after the refused request
        QTRY_COMPARE(run.client->rawLines.size(), 1);
        const QJsonObject answer = QJsonDocument::fromJson(run.client->rawLines.first()).object();
        QVERIFY(!answer.isEmpty());
        QVERIFY(!answer.contains("authorized"));
        QVERIFY(!run.client->authorized);
    }

    void keepAliveIsNotAnswered() {
        SimConfig config = testConfig();
        config.faults.ignoreKeepAlive = true;
        Run run = start(config);
        run.client->authorize();
        run.client->send("echo_alive");
        run.client->send("echo_alive");
        // Silence cannot be waited for, so a command with a visible answer follows. Commands
        // arrive in order, so once this one is answered both keep-alives have been passed over.
        run.client->send("menu:back");
        QTRY_COMPARE(run.client->paths.size(), 2); // start state and the answer to back
        QCOMPARE(run.client->keepAliveAnswers, 0);
        QVERIFY(run.client->errors.isEmpty());
    }

    void connectionDropsAfterLines_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("after the authorization") << 1;
        QTest::newRow("inside the start state") << 7;
    }
    void connectionDropsAfterLines() {
        QFETCH(int, lines);
        SimConfig config = testConfig();
        config.faults.dropAfterLines = lines;
        Run run = start(config);
        run.client->authorize();
        QTRY_COMPARE(run.client->socket.state(), QAbstractSocket::UnconnectedState);
        // rawLines includes the authorization answer, so the row with 7 means that answer and six
        // lines of the start state.
        QCOMPARE(run.client->rawLines.size(), lines);
        QVERIFY(run.client->errors.isEmpty());
    }

    void damagedTransportKeepsTheLines_data() {
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("drip");
        QTest::addColumn<quint32>("seed");
        // The literals carry a u because QTest checks each value against the column type, here
        // quint32.
        QTest::newRow("split, seed 1") << true << false << 1u;
        QTest::newRow("split, seed 77") << true << false << 77u;
        QTest::newRow("drip") << false << true << 1u;
    }
    void damagedTransportKeepsTheLines() {
        QFETCH(bool, split);
        QFETCH(bool, drip);
        QFETCH(quint32, seed);
        const QStringList expected = normalShape();
        SimConfig config = testConfig();
        config.faults.splitLines = split;
        config.faults.dripBytes = drip;
        config.faults.splitSeed = seed;
        Run run = start(config);
        run.client->authorize();
        // Sending in small pieces takes longer, hence 30 seconds in place of the default five.
        QTRY_VERIFY_WITH_TIMEOUT(run.client->published.contains("4"), 30000);
        QCOMPARE(shape(*run.client), expected);
        QVERIFY(run.client->errors.isEmpty());
        QVERIFY(run.client->partialReads > 0); // the lines really arrived in pieces
    }

    void garbageLinesBetweenGoodOnes() {
        const QStringList expected = normalShape();
        SimConfig config = testConfig();
        config.faults.garbageEvery = 3;
        Run run = start(config);
        run.client->authorize();
        QTRY_VERIFY(run.client->published.contains("4"));
        // Every garbage line is caught by the checking client, and the good lines arrive
        // complete and in order around them.
        const int good = static_cast<int>(expected.size()) + 1; // plus the authorization
        // One garbage line comes after three good ones, and the division drops the remainder: 31
        // good lines would give 10 garbage lines and 41 raw lines.
        QCOMPARE(run.client->rawLines.size() - good, good / 3);
        QCOMPARE(run.client->errors.size(), good / 3);
        QCOMPARE(shape(*run.client), expected);
    }

    void faultsSwitchedWhileConnected() {
        Run run = start(testConfig());
        run.client->authorize();
        run.client->send("echo_alive");
        // This wait must come before setFaults. The switch acts at once, while the command may
        // still be in the socket and would then meet the new faults.
        QTRY_COMPARE(run.client->keepAliveAnswers, 1);

        SimFaults faults;
        faults.ignoreKeepAlive = true;
        run.sim->setFaults(faults);
        run.client->send("echo_alive");
        run.client->send("menu:back");
        QTRY_COMPARE(run.client->paths.size(), 2);
        QCOMPARE(run.client->keepAliveAnswers, 1);

        // setFaults replaces the whole set, so a default SimFaults switches the fault off again
        // for the session that is still open.
        run.sim->setFaults(SimFaults());
        run.client->send("echo_alive");
        QTRY_COMPARE(run.client->keepAliveAnswers, 2);
        QVERIFY(run.client->errors.isEmpty());
    }

    void serverClosesAndComesBack() {
        Run run = start(testConfig());
        QSignalSpy finished(run.sim.get(), &Simulator::sessionFinished);
        run.client->authorize();
        QTRY_VERIFY(run.client->published.contains("4"));
        run.sim->closeConnections();
        QTRY_COMPARE(run.client->socket.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(finished.count(), 1);
        // Still listening: a reconnect gets a full session again.
        MenuClient again;
        // The same port as before is used: closing the connections must not stop the server.
        QVERIFY(again.connectTo(run.sim->menuPort()));
        again.authorize();
        QTRY_VERIFY(again.published.contains("4"));
        QVERIFY(again.errors.isEmpty());
    }

    void longLineBeforeTheStartState() {
        const QStringList expected = normalShape();
        SimConfig config = testConfig();
        config.faults.longLineBytes = 100000;
        Run run = start(config);
        run.client->authorize();
        QTRY_VERIFY(run.client->published.contains("4"));
        QVERIFY(run.client->rawLines.size() > 2);
        // Index 0 is the authorization answer, so the long line is at index 1. In lines, which
        // leaves that answer out, it is at index 0, and mid(1) below drops it.
        const QByteArray longLine = run.client->rawLines.at(1);
        QCOMPARE(longLine.size(), 100000);
        QCOMPARE(QJsonDocument::fromJson(longLine).object().value("opcode").toString(),
                 QStringLiteral("path"));
        // The long line is an ordinary path line; the start state follows it unchanged.
        QCOMPARE(shape(*run.client).mid(1), expected);
        QVERIFY(run.client->errors.isEmpty());
    }

    void everyLineSentIsReported_data() {
        // A column of this type works only because SimFaults is declared as a metatype at the top.
        QTest::addColumn<SimFaults>("faults");
        SimFaults none;
        QTest::newRow("no fault") << none;
        SimFaults garbage;
        garbage.garbageEvery = 4;
        QTest::newRow("garbage") << garbage;
        SimFaults split;
        split.splitLines = true;
        QTest::newRow("split lines") << split;
    }
    void everyLineSentIsReported() {
        QFETCH(SimFaults, faults);
        SimConfig config = testConfig();
        config.faults = faults;
        Run run = start(config);
        QList<QByteArray> sent;
        // Connected before authorize(), so that the authorization answer is in the list too. The
        // comparison is byte for byte and includes garbage lines.
        connect(run.sim.get(), &Simulator::lineSent, this,
                [&sent](int, const QByteArray& line) { sent.append(line); });
        run.client->authorize();
        QTRY_VERIFY(run.client->published.contains("4"));
        QTRY_COMPARE(run.client->rawLines, sent);
    }

    void stoppedServerRefusesAndComesBackOnItsPorts() {
        Run run = start(testConfig());
        run.client->authorize();
        QTRY_VERIFY(run.client->published.contains("4"));
        // Kept from the first run, because a client that remembers the address must be able to
        // reconnect after a restart.
        const quint16 menuPort = run.sim->menuPort();
        const QString baseUrl = run.sim->baseUrl();

        run.sim->stop();
        QVERIFY(!run.sim->isRunning());
        QTRY_COMPARE(run.client->socket.state(), QAbstractSocket::UnconnectedState);
        QTcpSocket refused;
        QSignalSpy error(&refused, &QTcpSocket::errorOccurred);
        refused.connectToHost(QHostAddress::LocalHost, menuPort);
        QTRY_COMPARE(error.count(), 1);
        // The exact error matters: it shows that nothing listens on the port, where a timeout
        // would not.
        QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);

        QString why;
        QVERIFY2(run.sim->start(&why), qPrintable(why));
        QCOMPARE(run.sim->menuPort(), menuPort);
        QCOMPARE(run.sim->baseUrl(), baseUrl);
        MenuClient again;
        QVERIFY(again.connectTo(menuPort));
        again.authorize();
        QTRY_VERIFY(again.published.contains("4"));
        // The first client keeps its recorded lines after the disconnect, so both sessions can be
        // compared.
        QCOMPARE(shape(again), shape(*run.client));
        QVERIFY(again.errors.isEmpty());
    }

    void bigWindow_data() {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("paged");
        QTest::newRow("from the home entry") << false << false;
        QTest::newRow("at start") << true << false;
        QTest::newRow("paged, from the home entry") << false << true;
        QTest::newRow("paged, at start") << true << true;
    }
    void bigWindow() {
        QFETCH(bool, atStart);
        QFETCH(bool, paged);
        SimConfig config = testConfig();
        config.faults.bigWindowEntries = 10000;
        config.faults.bigWindowAtStart = atStart;
        config.faults.bigWindowPaged = paged;
        Run run = start(config);
        run.client->authorize();
        QTRY_VERIFY(run.client->published.contains("4"));
        if (!atStart) {
            // The big list lies behind an entry of the home page; sending that entry's action
            // opens it.
            const QString entry =
                run.client->entryWithAction("4", ":browse:bench").value("action").toString();
            QVERIFY(!entry.isEmpty());
            run.client->send(entry.toUtf8());
        }
        // count is the announced length of the list, while entries holds what has arrived. They
        // differ when the window is paged.
        QTRY_COMPARE_WITH_TIMEOUT(run.client->published.value("4").count, 10000, 20000);
        if (!paged) {
            QCOMPARE(run.client->published.value("4").entries.size(), 10000);
            QVERIFY(run.client->errors.isEmpty());
            return;
        }
        // The first page only; a paging report brings the page from that entry on, each entry
        // with a cover of its own.
        QCOMPARE(run.client->published.value("4").entries.size(), config.pageSize);
        // Compared relative to this number, because window "4" may have been published before.
        const int publishes = run.client->published.value("4").publishes;
        run.client->send("menu:paging:4:5000");
        QTRY_COMPARE(run.client->published.value("4").publishes, publishes + 1);
        const auto& entries = run.client->published.value("4").entries;
        // The first page stays and the new one is added. With a page size of 50 that would be
        // entries 0 to 49 and 5000 to 5049.
        QCOMPARE(entries.size(), 2 * config.pageSize);
        QVERIFY(entries.contains(5000) && entries.contains(5000 + config.pageSize - 1));
        QCOMPARE(entries.value(5000).value("image").toString(),
                 QStringLiteral("covers/bench-5000.png"));
        QCOMPARE(entries.value(0).value("image").toString(), QStringLiteral("covers/bench-0.png"));
        QVERIFY(run.client->errors.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
