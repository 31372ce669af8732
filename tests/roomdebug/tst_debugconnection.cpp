// The debug connection over loopback: against the simulated installation's console (rooms,
// statistics, a room leaving, pause and resume, the end of the stream) and against a console
// peer in the test for the lines the simulator never sends.
#include "../common/consolelog.h"
#include "../common/heldports.h"
#include "consolepeer.h"
#include "simulator.h"
#include <roomdebug/debugconnection.h>
#include <roomdebug/debuglifecycleeventhandler.h>
#include <roomdebug/debugprotocol.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using State = DebugConnection::State;
using Life = DebugLifecycleEventHandler::State;

namespace {

RoomDebugTimings scaled() {
    RoomDebugTimings t;
    t.quiet = RoomDebugTimings::Ms(500);
    t.roomList = RoomDebugTimings::Ms(40);
    t.roomRemoval = RoomDebugTimings::Ms(150);
    return t;
}

QStringList roomDebugLines(const ConsoleLog& log) {
    return log.lines("choralink.roomdebug");
}

QStringList aliases(const DebugConnection& c) {
    QStringList out;
    for (int i = 0; i < c.roomCount(); ++i) {
        out << c.room(i).alias;
    }
    return out;
}

bool timerRunning(const DebugConnection& c, const char* name) {
    const QTimer* timer = c.findChild<QTimer*>(QLatin1StringView(name));
    return timer != nullptr && timer->isActive();
}

const QStringList installationRooms{u"$living"_qs, u"$kitchen"_qs, u"$bedroom"_qs, u"$office"_qs,
                                    u"$terrace"_qs};

// The client of the simulated console.
struct SimulatedConsole {
    Simulator sim{SimConfig::forTests()};
    std::unique_ptr<DebugConnection> connection;

    explicit SimulatedConsole(RoomDebugTimings timings = scaled()) {
        QString error;
        if (!sim.start(&error)) {
            qFatal("simulator: %s", qPrintable(error));
        }
        connection = std::make_unique<DebugConnection>(timings, sim.consolePort());
        connection->setHost(u"127.0.0.1"_qs);
    }
    int countCommand(const QString& command) const { return int(sim.consoleLog().count(command)); }
};

// The client of a console peer in the test, connected and past the console's menu.
struct PeerConsole {
    ConsolePeer peer;
    DebugConnection connection;

    explicit PeerConsole(RoomDebugTimings timings = scaled()) : connection(timings, peer.port()) {
        connection.setHost(u"127.0.0.1"_qs);
    }
    bool open() {
        connection.connectToConsole();
        return QTest::qWaitFor(
            [this] { return peer.isConnected() && connection.state() == State::Connected; });
    }
    void list(const QByteArray& alias, const QByteArray& name) {
        peer.sendLine(alias + "  " + name + "   #R0123456789ABC");
    }
};

} // namespace

class TestDebugConnection : public QObject {
    Q_OBJECT

private slots:
    // The console's rooms appear with their names, their statistics are switched on, and
    // their records follow the statistics lines.
    void roomsAppearAndFollowTheirStatistics() {
        ConsoleLog log;
        SimulatedConsole console;
        QSignalSpy inserted(console.connection.get(), &DebugConnection::roomInserted);
        console.connection->connectToConsole();
        QCOMPARE(console.connection->state(), State::Connecting);
        QTRY_COMPARE(console.connection->state(), State::Connected);
        QTRY_COMPARE(aliases(*console.connection), installationRooms);
        QCOMPARE(inserted.size(), 5);
        QCOMPARE(console.connection->room(0).name, u"Living Room"_qs);
        QCOMPARE(console.connection->room(2).name, u"Bedroom"_qs);
        QVERIFY(roomDebugLines(log).contains(u"RoomDebug: New room: $living | Living Room"_qs));
        // The console's menu asked for the list and the verbose switch; each room was
        // switched on once.
        QTRY_VERIFY(console.countCommand(u"2"_qs) >= 1);
        QCOMPARE(console.countCommand(u"8"_qs), 1);
        for (const QString& alias : installationRooms) {
            QTRY_COMPARE(console.countCommand(alias + u":debug:audio:on"_qs), 1);
        }
        // The living room plays: its statistics say so, and its counters move.
        const DebugConnection& c = *console.connection;
        QTRY_VERIFY(c.room(0).isStreaming() && c.room(0).requests > 0);
        const qint64 requests = c.room(0).requests;
        QTRY_VERIFY(c.room(0).requests > requests);
        QVERIFY(!c.room(1).isStreaming());
        // The room list is asked for again and again, one period apart.
        const int lists = console.countCommand(u"2"_qs);
        QTRY_VERIFY(console.countCommand(u"2"_qs) >= lists + 2);
    }

    // A room that leaves the console's list is forgotten once the removal time has passed
    // without it, and comes back as a new room.
    void roomThatLeavesIsForgotten() {
        ConsoleLog log;
        SimulatedConsole console;
        DebugConnection& c = *console.connection;
        QSignalSpy removed(&c, &DebugConnection::roomRemoved);
        c.connectToConsole();
        QTRY_COMPARE(c.roomCount(), 5);
        QElapsedTimer gone;
        console.sim.withdrawConsoleRoom(u"$kitchen"_qs);
        gone.start();
        QTRY_COMPARE(c.roomCount(), 4);
        // It was listed at most one list period before it left.
        QVERIFY2(gone.elapsed() >= scaled().roomRemoval.count() - scaled().roomList.count(),
                 qPrintable(QString::number(gone.elapsed())));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().first().toInt(), 1);
        QVERIFY(!aliases(c).contains(u"$kitchen"_qs));
        QVERIFY(roomDebugLines(log).contains(u"Remove room: $kitchen"_qs));

        console.sim.restoreConsoleRoom(u"$kitchen"_qs);
        QTRY_COMPARE(c.roomCount(), 5);
        QCOMPARE(aliases(c).last(), u"$kitchen"_qs);
        QTRY_COMPARE(console.countCommand(u"$kitchen:debug:audio:on"_qs), 2);
    }

    // Pausing closes cleanly: every room's statistics are switched off before the socket
    // closes, the rooms and timers are gone. Resuming connects again. Inactive and detached
    // only write their line, and nothing happens while the screen is not shown.
    void pauseClosesAndResumeComesBack() {
        ConsoleLog log;
        SimulatedConsole console;
        DebugConnection& c = *console.connection;
        DebugLifecycleEventHandler lifecycle(c);
        c.setActive(true);
        c.connectToConsole();
        QTRY_COMPARE(c.roomCount(), 5);

        lifecycle.didChangeAppLifecycleState(Life::Inactive);
        lifecycle.didChangeAppLifecycleState(Life::Detached);
        QCOMPARE(c.state(), State::Connected);

        QSignalSpy cleared(&c, &DebugConnection::roomsCleared);
        lifecycle.didChangeAppLifecycleState(Life::Paused);
        QCOMPARE(c.state(), State::Disconnected);
        QCOMPARE(c.roomCount(), 0);
        QCOMPARE(cleared.size(), 1);
        QVERIFY(!timerRunning(c, "listTimer"));
        QVERIFY(!timerRunning(c, "quietTimer"));
        for (const QString& alias : installationRooms) {
            QTRY_COMPARE(console.countCommand(alias + u":debug:audio:off"_qs), 1);
        }
        QVERIFY(roomDebugLines(log).contains(u"RoomDebug: sendAll::debug:audio:off"_qs));
        // A second pause has nothing to close.
        lifecycle.didChangeAppLifecycleState(Life::Paused);
        QCOMPARE(console.countCommand(u"$living:debug:audio:off"_qs), 1);

        lifecycle.didChangeAppLifecycleState(Life::Resumed);
        QTRY_COMPARE(c.state(), State::Connected);
        QTRY_COMPARE(c.roomCount(), 5);
        QTRY_COMPARE(console.countCommand(u"$living:debug:audio:on"_qs), 2);
        QCOMPARE(roomDebugLines(log).filter(QRegularExpression(u"^debug "_qs)),
                 QStringList({u"debug inactive"_qs, u"debug detached"_qs, u"debug paused"_qs,
                              u"debug paused"_qs, u"debug resumed"_qs}));

        // The screen has gone: life-cycle events do nothing.
        c.setActive(false);
        log.clear();
        lifecycle.didChangeAppLifecycleState(Life::Paused);
        QCOMPARE(c.state(), State::Connected);
        QVERIFY(roomDebugLines(log).isEmpty());
    }

    // The console ends the stream: the timers stop and the rooms are forgotten as by a close,
    // but nothing is written, neither to the ended socket nor later.
    void endOfStreamStopsTimersAndForgetsRooms() {
        ConsoleLog log;
        SimulatedConsole console;
        DebugConnection& c = *console.connection;
        c.connectToConsole();
        QTRY_COMPARE(c.roomCount(), 5);
        QTRY_VERIFY(timerRunning(c, "listTimer"));
        QSignalSpy cleared(&c, &DebugConnection::roomsCleared);

        console.sim.closeConsoleConnections();
        QTRY_COMPARE(c.state(), State::Disconnected);
        QCOMPARE(c.roomCount(), 0);
        QCOMPARE(cleared.size(), 1);
        QVERIFY(!timerRunning(c, "listTimer"));
        QVERIFY(!timerRunning(c, "quietTimer"));
        QVERIFY(roomDebugLines(log).contains(u"RoomDebug: socket done"_qs));
        QVERIFY(!log.anyContains(u"sendAll"_qs));
        // A close after the end has nothing left to do.
        c.close();
        QVERIFY(!log.anyContains(u"sendAll"_qs));
        QCOMPARE(console.countCommand(u"$living:debug:audio:off"_qs), 0);
        // A connect starts over.
        c.connectToConsole();
        QTRY_COMPARE(c.roomCount(), 5);
    }

    // A connect that fails leaves the connection connecting, without retrying, until it is
    // closed; then it can connect again.
    void failedConnectWaitsForClose() {
        ConsoleLog log;
        RefusingTcpPort refusing;
        QVERIFY(refusing.isHeld());
        DebugConnection c(scaled(), refusing.port());
        c.setHost(u"127.0.0.1"_qs);
        c.connectToConsole();
        QTRY_VERIFY(log.anyContains(u"RoomDebug: Unable to connect: "_qs));
        QCOMPARE(c.state(), State::Connecting);
        c.connectToConsole(); // not disconnected: nothing
        c.close();
        QCOMPARE(c.state(), State::Disconnected);
        c.connectToConsole();
        QTRY_COMPARE(roomDebugLines(log).filter(u"Unable to connect"_qs).size(), 2);
    }

    // The console's menu twice: the list and the verbose switch are asked for twice, but one
    // list timer runs.
    void menuTwiceRunsOneListTimer() {
        RoomDebugTimings timings = scaled();
        timings.roomList = RoomDebugTimings::Ms(200);
        PeerConsole console(timings);
        QVERIFY(console.open());
        console.peer.sendLine("Choralink debug console\r\n9 = status:off");
        console.peer.sendLine("9 = status:off");
        QTRY_COMPARE(console.peer.count("2\r\n"), 2);
        QCOMPARE(console.peer.count("8\r\n"), 2);
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(console.peer.count("2\r\n"), 5, 5000);
        // Three more requests take three periods (two timers would take half of that).
        QVERIFY2(clock.elapsed() >= 2 * timings.roomList.count() + timings.roomList.count() / 2,
                 qPrintable(QString::number(clock.elapsed())));
    }

    // A room listed at 0 and one period later, then not again, goes a removal time after its
    // last listing, not after its first.
    void removalCountsFromTheLastListing() {
        ConsoleLog log;
        RoomDebugTimings timings = scaled();
        timings.roomRemoval = RoomDebugTimings::Ms(300);
        PeerConsole console(timings);
        QVERIFY(console.open());
        QSignalSpy removed(&console.connection, &DebugConnection::roomRemoved);
        QElapsedTimer sinceFirst;
        console.list("$hall", "Hall");
        sinceFirst.start();
        QTRY_COMPARE(console.connection.roomCount(), 1);
        QTRY_VERIFY(sinceFirst.elapsed() >= 150);
        console.list("$hall", "Hall");
        QElapsedTimer sinceLast;
        sinceLast.start();
        QVERIFY(removed.wait(5000));
        QVERIFY2(sinceLast.elapsed() >= 300 - 30, qPrintable(QString::number(sinceLast.elapsed())));
        QVERIFY(sinceFirst.elapsed() >= 450 - 30);
        QCOMPARE(console.connection.roomCount(), 0);
        QCOMPARE(roomDebugLines(log).filter(u"Remove room: "_qs),
                 QStringList(u"Remove room: $hall"_qs));
        // Only the first listing switched it on.
        QCOMPARE(console.peer.count("$hall:debug:audio:on\r\n"), 1);
    }

    // A list line whose name is its alias makes no room; a listed name that changes renames
    // the room.
    void listLinesMakeAndRenameRooms() {
        PeerConsole console;
        QVERIFY(console.open());
        QSignalSpy changed(&console.connection, &DebugConnection::roomChanged);
        console.list("$x", "$x");
        console.list("$y", "Y");
        QTRY_COMPARE(aliases(console.connection), QStringList(u"$y"_qs));
        QCOMPARE(console.peer.count("$x:debug:audio:on"), 0);
        console.list("$y", "Yard");
        QTRY_COMPARE(console.connection.room(0).name, u"Yard"_qs);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(1).toBool(), false);
    }

    // A console that lists more rooms than the table keeps is cut off at the bound, said once,
    // and every line still finds its room by alias.
    void roomTableIsBounded() {
        ConsoleLog log;
        RoomDebugTimings timings = scaled();
        timings.roomRemoval = RoomDebugTimings::Ms(60000);
        PeerConsole console(timings);
        QVERIFY(console.open());
        constexpr int kMax = DebugConnection::kMaxRooms;
        const auto alias = [](int n) {
            return "$r" + QByteArray::number(n);
        };
        for (int round = 0; round < 2; ++round) {
            for (int n = 0; n < kMax + 50; ++n) {
                console.list(alias(n), "Room" + QByteArray::number(n));
            }
        }
        QTRY_COMPARE(console.peer.count(alias(kMax - 1) + ":debug:audio:on\r\n"), 1);
        QTRY_COMPARE(console.peer.count("$r0:debug:audio:on\r\n"), 1);
        QCOMPARE(console.connection.roomCount(), kMax);
        QCOMPARE(console.peer.count(alias(kMax) + ":debug:audio:on"), 0);
        QCOMPARE(roomDebugLines(log).filter(u"no more are taken"_qs).size(), 1);
        QCOMPARE(console.connection.indexOf(u"$r7"_qs), 7);
        QCOMPARE(console.connection.indexOf(u"$r300"_qs), -1);

        // Statistics reach their own room, found by alias.
        console.peer.sendLine("$r200:debug:audio: latency=321");
        QTRY_COMPARE(console.connection.room(200).latency, 321);
    }

    // Lines cut anywhere between chunks, even inside a key word or inside a character, are
    // read once and whole.
    void linesAcrossChunks() {
        PeerConsole console;
        QVERIFY(console.open());
        DebugConnection& c = console.connection;
        console.peer.send("$k\xC3");
        QTRY_VERIFY(c.bufferedBytes() > 0);
        console.peer.send("\xBC"
                          "che  K\xC3");
        QTRY_VERIFY(c.bufferedBytes() > 4);
        console.peer.send("\xBC"
                          "che   #R0123456789ABC\r\n");
        QTRY_COMPARE(c.roomCount(), 1);
        QCOMPARE(c.room(0).alias, u"$küche"_qs);
        QCOMPARE(c.room(0).name, u"Küche"_qs);

        QSignalSpy changed(&c, &DebugConnection::roomChanged);
        console.peer.send("$k\xC3\xBC"
                          "che:debug:audio: lat");
        QTRY_VERIFY(c.bufferedBytes() > 0);
        console.peer.send("ency=300 state=5\r\n");
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(c.room(0).latency, 300);
        QCOMPARE(c.room(0).state, 5);
        QCOMPARE(c.bufferedBytes(), 0);
    }

    // A line longer than the bound is dropped with a console line; the stream goes on with the
    // next line. Values that cannot be read are named in the log and the rest of their line
    // counts.
    void unreadableInputIsNamedAndSkipped() {
        ConsoleLog log;
        PeerConsole console;
        QVERIFY(console.open());
        console.list("$a", "A");
        QTRY_COMPARE(console.connection.roomCount(), 1);
        console.peer.send(QByteArray(DebugProtocol::maxLineBytes + 1, 'x') + "\r\n");
        console.peer.sendLine("$a:debug:audio: lost=99999999999999999999 latency_offset=--12 "
                              "latency=300");
        QTRY_COMPARE(console.connection.room(0).latency, 300);
        QCOMPARE(console.connection.room(0).lost, 0);
        QCOMPARE(console.connection.room(0).latencyOffset, 0);
        const QStringList lines = roomDebugLines(log);
        QCOMPARE(lines.count(u"RoomDebug: line too long, dropped"_qs), 1);
        QVERIFY(lines.contains(
            u"RoomDebug: ignored lost=99999999999999999999 (beyond a 64-bit integer)"_qs));
        QVERIFY(lines.contains(u"RoomDebug: ignored latency_offset=--12 (more than one \"-\")"_qs));
    }

    // Without data for the quiet time, every room's statistics are switched on again.
    void quietConsoleIsAskedAgain() {
        ConsoleLog log;
        RoomDebugTimings timings = scaled();
        timings.quiet = RoomDebugTimings::Ms(60);
        PeerConsole console(timings);
        QVERIFY(console.open());
        console.list("$a", "A");
        console.list("$b", "B");
        QTRY_COMPARE(console.connection.roomCount(), 2);
        QTRY_COMPARE(console.peer.count("$a:debug:audio:on\r\n"), 2);
        QCOMPARE(console.peer.count("$b:debug:audio:on\r\n"), 2);
        QVERIFY(roomDebugLines(log).contains(u"Reactivate debug:audio:on for all rooms"_qs));
    }

    // After a close nothing that still arrives is read, and nothing more is written.
    void closeEndsReading() {
        PeerConsole console;
        QVERIFY(console.open());
        console.list("$a", "A");
        QTRY_COMPARE(console.connection.roomCount(), 1);
        console.connection.close();
        QTRY_VERIFY(console.peer.ended());
        QCOMPARE(console.peer.count("$a:debug:audio:off\r\n"), 1);
        const QByteArray received = console.peer.received();
        console.peer.sendLine("9 = status:off");
        console.list("$b", "B");
        QCOMPARE(console.connection.roomCount(), 0);
        QCOMPARE(console.peer.received(), received);
        QCOMPARE(console.connection.state(), State::Disconnected);
    }
};

QTEST_GUILESS_MAIN(TestDebugConnection)
#include "tst_debugconnection.moc"
