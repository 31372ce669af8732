// A room's recent past: the fixed ring of time slots, what a statistics line adds to it, the
// mark of a room that just lost packets, and the chart's lines.
#include <roomdebug/historytraces.h>
#include <roomdebug/roomhistory.h>

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

RoomDebugTimings timings() {
    RoomDebugTimings t;
    t.historySlot = RoomDebugTimings::Ms(1000);
    t.historySlots = 5;
    t.faultMark = RoomDebugTimings::Ms(10000);
    return t;
}

Room streaming(qint64 latency, qint64 offset, qint64 lost = 0, qint64 interrupts = 0) {
    Room room;
    room.state = Room::streamingState;
    room.latency = latency;
    room.latencyOffset = offset;
    room.lost = lost;
    room.interrupts = interrupts;
    return room;
}

// The points of a path "M x y L x y ..." as (command, x, y).
struct Point {
    QChar command;
    double x;
    double y;
};
QList<Point> points(const QString& path) {
    QList<Point> out;
    const QStringList words = path.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
        out.append({words[i].front(), words[i].mid(1).toDouble(), words[i + 1].toDouble()});
    }
    return out;
}

} // namespace

class TestRoomHistory : public QObject {
    Q_OBJECT

private slots:
    // The ring keeps its size whatever time passes: the oldest slot gives way, skipped slots
    // are empty, and a jump longer than the ring leaves it empty.
    void ringKeepsItsSize() {
        HistoryRing ring(3);
        ring.advanceTo(1);
        ring.recordLatency(10, 20);
        ring.addFaults(2);
        ring.advanceTo(2);
        ring.recordLatency(11, 20);
        QCOMPARE(ring.at(0).latency, 11.0);
        QCOMPARE(ring.at(1).latency, 10.0);
        QCOMPARE(ring.at(1).faults, 2);
        // Slot 3 is skipped; slot 1 falls out.
        ring.advanceTo(4);
        QVERIFY(!ring.at(0).hasLatency());
        QVERIFY(!ring.at(1).hasLatency());
        QCOMPARE(ring.at(2).latency, 11.0);
        // An earlier slot number changes nothing.
        ring.advanceTo(1);
        QCOMPARE(ring.currentSlot(), 4);
        for (qint64 slot = 5; slot < 100000; slot += 7) {
            ring.advanceTo(slot);
            ring.recordLatency(double(slot), 1);
        }
        QCOMPARE(ring.capacity(), 3);
        ring.advanceTo(ring.currentSlot() + 1000000);
        for (int age = 0; age < ring.capacity(); ++age) {
            QVERIFY(!ring.at(age).hasLatency());
            QCOMPARE(ring.at(age).faults, 0);
        }
    }

    // What the room lost before the screen opened is not news; growth is, and is marked for
    // the mark's time; a cleared counter starts again from its new value.
    void growthIsMarkedForAWhile() {
        RoomHistory history(timings());
        history.record(streaming(256, 0, 40, 3), 0);
        QVERIFY(!history.grewRecently(0));
        QCOMPARE(history.ring().at(0).faults, 0);

        history.record(streaming(256, 0, 42, 3), 1500);
        QVERIFY(history.grewRecently(1500));
        QCOMPARE(history.ring().at(0).faults, 2);
        history.record(streaming(256, 0, 42, 4), 1700);
        QCOMPARE(history.ring().at(0).faults, 3);
        QVERIFY(history.grewRecently(1700 + 9999));
        QVERIFY(!history.grewRecently(1700 + 10000));

        // "Clear room data": the counters go back to 0 and grow from there.
        history.record(streaming(256, 0, 0, 0), 20000);
        QVERIFY(!history.grewRecently(20000));
        history.record(streaming(256, 0, 1, 0), 20300);
        QVERIFY(history.grewRecently(20300));
    }

    // The latency of a streaming room is kept per slot (the last of the slot); a room that does
    // not stream leaves its slots empty. The chart hears of it once per slot.
    void latencyPerSlot() {
        RoomHistory history(timings());
        QSignalSpy changed(&history, &RoomHistory::changed);
        history.record(streaming(256, -10), 1000);
        history.record(streaming(256, -20), 1400);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(history.ring().at(0).latency, 236.0);
        QCOMPARE(history.ring().at(0).target, 256.0);
        Room idle = streaming(256, 0);
        idle.state = 0;
        history.record(idle, 2100);
        QCOMPARE(changed.size(), 2);
        QVERIFY(!history.ring().at(0).hasLatency());
        history.tick(2900);
        QCOMPARE(changed.size(), 2);
        history.tick(3000);
        QCOMPARE(changed.size(), 3);
    }

    // The chart: the slots that are over from left to right, on a scale from 0 to twice the
    // room's latency (values off it at its edge, latency 0 at the bottom or top), a gap where
    // the room did not stream, and bars as tall as their share of the most faults.
    void chartLines() {
        HistoryRing ring(5); // ages 1..4 are drawn
        ring.advanceTo(1);
        ring.recordLatency(256, 256);
        ring.addFaults(1);
        ring.advanceTo(2);
        ring.recordLatency(2000, 256); // off the scale: at the top
        ring.advanceTo(3);             // no latency: a gap
        ring.addFaults(4);
        ring.advanceTo(4);
        ring.recordLatency(5, 0); // latency 0: at the top for a value above it
        ring.advanceTo(5);        // the slot still being filled is not drawn
        ring.recordLatency(0, 256);

        const QSizeF size(300, 42);
        const QList<Point> line = points(HistoryTraces::latencyPathFor(ring, size));
        QCOMPARE(line.size(), 3);
        QCOMPARE(line[0].command, u'M');
        QCOMPARE(line[0].x, 0.0);
        QCOMPARE(line[0].y, 21.0); // the middle: the room's own latency
        QCOMPARE(line[1].command, u'L');
        QCOMPARE(line[1].x, 100.0);
        QCOMPARE(line[1].y, 1.0);
        QCOMPARE(line[2].command, u'M'); // after the gap
        QCOMPARE(line[2].x, 300.0);
        QCOMPARE(line[2].y, 1.0);

        const QList<Point> bars = points(HistoryTraces::faultPathFor(ring, size));
        QCOMPARE(bars.size(), 4);
        QCOMPARE(bars[0].x, 0.0);
        QCOMPARE(bars[0].y, 42.0);
        QCOMPARE(bars[1].y, 42.0 - 42.0 / 4); // one of the most (4)
        QCOMPARE(bars[2].x, 200.0);
        QCOMPARE(bars[3].y, 0.0);

        HistoryRing quiet(5);
        QVERIFY(HistoryTraces::faultPathFor(quiet, size).isEmpty());
        QVERIFY(HistoryTraces::latencyPathFor(quiet, size).isEmpty());
    }

    // The chart item follows its history's slots and its own size, and lets go of a history
    // that goes away.
    void chartFollowsItsHistory() {
        auto history = std::make_unique<RoomHistory>(timings());
        HistoryTraces chart;
        chart.setSize(QSizeF(200, 30));
        QSignalSpy traces(&chart, &HistoryTraces::tracesChanged);
        chart.setHistory(history.get());
        QVERIFY(chart.latencyPath().isEmpty());
        history->record(streaming(256, 0), 1000);
        history->record(streaming(256, 0), 2000);
        QCOMPARE(traces.size(), 1);
        QVERIFY(!chart.latencyPath().isEmpty());
        const QString before = chart.latencyPath();
        chart.setSize(QSizeF(100, 30));
        QVERIFY(chart.latencyPath() != before);
        history.reset();
        QVERIFY(chart.history() == nullptr);
    }
};

QTEST_MAIN(TestRoomHistory)
#include "tst_roomhistory.moc"
