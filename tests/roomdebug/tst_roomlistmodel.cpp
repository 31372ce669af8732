// The room cards of the screen, fed by a debug connection to a console peer in the test: rows
// that stay in place while their figures change, values that stand out by position, the mark of
// a room that lost packets; and the screen's state around them.
#include "../common/consolelog.h"
#include "consolepeer.h"
#include <roomdebug/debugconnection.h>
#include <roomdebug/roomdebugstate.h>
#include <roomdebug/roomlistmodel.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using Role = RoomListModel::Role;

namespace {

RoomDebugTimings scaled() {
    RoomDebugTimings t;
    t.quiet = RoomDebugTimings::Ms(5000);
    t.roomList = RoomDebugTimings::Ms(5000);
    t.roomRemoval = RoomDebugTimings::Ms(60000);
    t.historySlot = RoomDebugTimings::Ms(1000);
    t.historySlots = 10;
    t.faultMark = RoomDebugTimings::Ms(10000);
    return t;
}

struct Cards {
    ConsolePeer peer;
    DebugConnection connection;
    RoomListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    qint64 clock = 0;

    explicit Cards(RoomDebugTimings timings = scaled()) : connection(timings, peer.port()) {
        model.setClock([this] { return clock; });
        model.follow(connection, timings);
        connection.setHost(u"127.0.0.1"_qs);
        connection.connectToConsole();
    }
    bool open() {
        return QTest::qWaitFor([this] {
            return peer.isConnected() && connection.state() == DebugConnection::State::Connected;
        });
    }
    void list(const QByteArray& alias) {
        peer.sendLine(alias + "  Room " + alias.mid(1) + "   #R0123456789ABC");
    }
    QVariant at(int row, Role role) const { return model.data(model.index(row), role); }
    QString alias(int row) const { return at(row, Role::AliasRole).toString(); }
};

} // namespace

class TestRoomListModel : public QObject {
    Q_OBJECT

private slots:
    // A statistics line is a change of its room's row only: no reset, no row moves.
    void rowsStayWhileFiguresChange() {
        Cards cards;
        QVERIFY(cards.open());
        cards.list("$a");
        cards.list("$b");
        cards.list("$c");
        QTRY_COMPARE(cards.model.rowCount(), 3);
        QCOMPARE(cards.alias(1), u"$b"_qs);
        QCOMPARE(cards.at(1, Role::TitleRole).toString(), u"Room b | $b"_qs);
        RoomHistory* history = cards.at(1, Role::HistoryRole).value<RoomHistory*>();
        QVERIFY(history != nullptr);

        QSignalSpy reset(&cards.model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&cards.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&cards.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&cards.model, &QAbstractItemModel::dataChanged);
        for (int i = 1; i <= 20; ++i) {
            cards.peer.sendLine("$b:debug:audio: requests=" + QByteArray::number(i) +
                                " state=5 latency=256 latency_offset=-3");
        }
        QTRY_COMPARE(cards.at(1, Role::RequestsTextRole).toString(), u"requests=20"_qs);
        QCOMPARE(changed.size(), 20);
        for (const QList<QVariant>& signal : std::as_const(changed)) {
            QCOMPARE(signal.at(0).toModelIndex().row(), 1);
            QCOMPARE(signal.at(1).toModelIndex().row(), 1);
        }
        QCOMPARE(reset.size() + inserted.size() + removed.size(), 0);
        QCOMPARE(cards.at(1, Role::HistoryRole).value<RoomHistory*>(), history);
        QCOMPARE(cards.at(1, Role::StateTextRole).toString(), u"Streaming"_qs);
        QVERIFY(cards.at(1, Role::StreamingRole).toBool());
        QCOMPARE(cards.at(1, Role::LatencyTextRole).toString(), u"253"_qs);
        QVERIFY(cards.at(1, Role::GaugeInBandRole).toBool());
    }

    // A value stands out when it differs from what its card position showed before; the next
    // drawing with the same value shows it plainly. A new card shows everything highlighted.
    void changedValuesStandOut() {
        Cards cards;
        QVERIFY(cards.open());
        cards.list("$a");
        QTRY_COMPARE(cards.model.rowCount(), 1);
        for (Role role : {Role::PllChangedRole, Role::InterruptsChangedRole, Role::LostChangedRole,
                          Role::InsertsChangedRole, Role::RequestsChangedRole}) {
            QVERIFY(cards.at(0, role).toBool());
        }
        cards.peer.sendLine("$a:debug:audio: lost=0 interrupts=0");
        QTRY_VERIFY(!cards.at(0, Role::LostChangedRole).toBool());
        QVERIFY(!cards.at(0, Role::InterruptsChangedRole).toBool());
        QVERIFY(!cards.at(0, Role::PllChangedRole).toBool());
        cards.peer.sendLine("$a:debug:audio: lost=1 interrupts=0");
        QTRY_VERIFY(cards.at(0, Role::LostChangedRole).toBool());
        QVERIFY(!cards.at(0, Role::InterruptsChangedRole).toBool());
        cards.peer.sendLine("$a:debug:audio: lost=1 pll_freq=12288000");
        QTRY_VERIFY(cards.at(0, Role::PllChangedRole).toBool());
        QVERIFY(!cards.at(0, Role::LostChangedRole).toBool());
    }

    // The comparison is by position: when a room leaves, the card that moves up into its place
    // compares with what stood there.
    void comparisonIsByPosition() {
        RoomDebugTimings timings = scaled();
        timings.roomRemoval = RoomDebugTimings::Ms(300);
        Cards cards(timings);
        QVERIFY(cards.open());
        cards.list("$a");
        cards.list("$b");
        QTRY_COMPARE(cards.model.rowCount(), 2);
        for (int i = 0; i < 2; ++i) {
            cards.peer.sendLine("$a:debug:audio: lost=5 requests=1");
            cards.peer.sendLine("$b:debug:audio: lost=9 requests=1");
        }
        QTRY_COMPARE(cards.at(1, Role::LostTextRole).toString(), u"lost=9"_qs);
        QTRY_VERIFY(!cards.at(1, Role::LostChangedRole).toBool());
        QVERIFY(!cards.at(0, Role::LostChangedRole).toBool());

        // Only $b is listed again, so $a leaves; $b moves to position 0, where 5 lost stood.
        QSignalSpy removed(&cards.model, &QAbstractItemModel::rowsRemoved);
        for (int i = 0; i < 100 && removed.isEmpty(); ++i) {
            cards.list("$b");
            removed.wait(100);
        }
        QCOMPARE(removed.size(), 1);
        QCOMPARE(cards.model.rowCount(), 1);
        QCOMPARE(cards.alias(0), u"$b"_qs);
        QVERIFY(cards.at(0, Role::LostChangedRole).toBool());
        QVERIFY(!cards.at(0, Role::RequestsChangedRole).toBool());
    }

    // A room whose lost packets or interrupts grew is marked for the mark's time; the counts it
    // had when the screen opened are not news.
    void faultMarkComesAndGoes() {
        Cards cards;
        QVERIFY(cards.open());
        cards.list("$a");
        QTRY_COMPARE(cards.model.rowCount(), 1);
        cards.peer.sendLine("$a:debug:audio: lost=40 interrupts=2");
        QTRY_COMPARE(cards.at(0, Role::LostTextRole).toString(), u"lost=40"_qs);
        QVERIFY(!cards.at(0, Role::FaultMarkRole).toBool());
        cards.clock = 1000;
        cards.peer.sendLine("$a:debug:audio: lost=40 interrupts=3");
        QTRY_VERIFY(cards.at(0, Role::FaultMarkRole).toBool());

        QSignalSpy changed(&cards.model, &QAbstractItemModel::dataChanged);
        cards.clock = 1000 + 9999;
        cards.model.advance();
        QVERIFY(cards.at(0, Role::FaultMarkRole).toBool());
        QCOMPARE(changed.size(), 0);
        cards.clock = 1000 + 10000;
        cards.model.advance();
        QVERIFY(!cards.at(0, Role::FaultMarkRole).toBool());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{Role::FaultMarkRole});
    }

    // The screen's state: without an address nothing connects and "Clear room data" sends
    // nothing; with one, the cards follow the console while the screen is shown, the entry
    // clears every room, and closing switches the rooms off and keeps the cards as they were
    // until the next opening.
    void screenLifeCycle() {
        ConsoleLog log;
        ConsolePeer peer;
        RoomDebugState screen(peer.port());
        screen.setTimings(scaled());
        QAbstractItemModelTester tester(screen.rooms(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        screen.open(QString());
        QVERIFY(screen.isShown());
        QCOMPARE(screen.connection()->state(), DebugConnection::State::Disconnected);
        QVERIFY(log.lines("choralink.roomdebug").contains(u"RoomDebug: connecting to "_qs));
        QVERIFY(!screen.canClear());
        screen.clearRoomData();
        QVERIFY(!log.anyContains(u"sendAll"_qs));
        screen.close();
        QVERIFY(!screen.isShown());
        QCOMPARE(peer.connections(), 0);

        screen.open(u"127.0.0.1"_qs);
        QVERIFY(
            log.lines("choralink.roomdebug").contains(u"RoomDebug: connecting to 127.0.0.1"_qs));
        QTRY_VERIFY(peer.isConnected() && screen.canClear());
        peer.sendLine("$a  A   #R0123456789ABC");
        peer.sendLine("$b  B   #R0123456789ABD");
        QTRY_COMPARE(screen.rooms()->rowCount(), 2);
        screen.clearRoomData();
        QTRY_COMPARE(peer.count("$a:debug:audio:clear\r\n"), 1);
        QTRY_COMPARE(peer.count("$b:debug:audio:clear\r\n"), 1);

        // The application pauses and resumes while the screen is shown.
        screen.onLifecycle(DebugLifecycleEventHandler::State::Paused);
        QTRY_VERIFY(peer.ended());
        QCOMPARE(peer.count("$a:debug:audio:off\r\n"), 1);
        QVERIFY(!screen.canClear());
        screen.onLifecycle(DebugLifecycleEventHandler::State::Resumed);
        QTRY_COMPARE(peer.connections(), 2);
        QTRY_VERIFY(screen.canClear());
        peer.sendLine("$a  A   #R0123456789ABC");
        QTRY_COMPARE(screen.rooms()->rowCount(), 1);

        screen.close();
        QTRY_VERIFY(peer.ended());
        QCOMPARE(peer.count("$a:debug:audio:off\r\n"), 1);
        QCOMPARE(screen.rooms()->rowCount(), 1); // the leaving screen is not redrawn
        // After the close, the application's life cycle reaches no connection.
        screen.onLifecycle(DebugLifecycleEventHandler::State::Resumed);
        QCOMPARE(screen.connection()->state(), DebugConnection::State::Disconnected);

        screen.open(u"127.0.0.1"_qs);
        QCOMPARE(screen.rooms()->rowCount(), 0);
        QTRY_COMPARE(peer.connections(), 3);
    }
};

QTEST_GUILESS_MAIN(TestRoomListModel)
#include "tst_roomlistmodel.moc"
