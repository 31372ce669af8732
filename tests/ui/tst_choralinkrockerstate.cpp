// The rocker's state: where the knob stands, its colour and how often it reports, by how far
// the finger has pulled it, with the periods scaled down.
#include <ui/choralinkrockerstate.h>

#include <QSignalSpy>
#include <QTest>

namespace {

using Alignment = ChoralinkRockerState::Alignment;

// The product's periods divided by ten.
RockerTimings scaled() {
    RockerTimings t;
    // Stands for 1000 ms, and the far period below for 100 ms. Both are divided by the same factor
    // as scale, which the expected values use.
    t.interval = RockerTimings::Ms(100);
    t.farInterval = RockerTimings::Ms(10);
    return t;
}
constexpr qreal scale = 10;

// One pull and the state expected after it. A positive distance is to the right. Rows name just
// the fields that differ from these defaults, so a leftward row leaves up false and a far row
// leaves both margins 0.
struct PullCase {
    qreal distance = 0;
    Alignment alignment = Alignment::Center;
    QColor color;
    qreal leftMargin = 0;
    qreal rightMargin = 0;
    // The period as the product has it, in milliseconds (fractional); 0: no reports.
    qreal productInterval = 0;
    bool up = false;
    // Left edge of the knob in a control 300 wide (the knob is 60 wide).
    qreal knobX = 0;
};

} // namespace

// Lets Qt Test store the struct in a table column and fetch it again. The macro specialises a
// template of Qt's global namespace, so it has to stand outside the anonymous one.
Q_DECLARE_METATYPE(PullCase)

class TestChoralinkRockerState : public QObject {
    Q_OBJECT

private slots:
    void pull_data();
    void pull();
    void eachMoveStartsThePeriodAfresh();
    void farPullKeepsTheMarginsOfTheNearZone();
    void keyboardStepsOnce();
};

void TestChoralinkRockerState::pull_data() {
    QTest::addColumn<PullCase>("row");
    const QColor accent = ChoralinkRockerState::accentColor();
    const QColor bright = ChoralinkRockerState::brightColor();
    // The typed parameter is what lets the rows pass braced initialisers, as operator<< could not
    // deduce a type from them.
    const auto add = [](const char* name, PullCase row) {
        QTest::newRow(name) << row;
    };
    // The period is 1000 / q with q = distance / 10, here 0.5 raised to 1. The margin is twice the
    // distance, and a centred knob shifts by half its margin: (300 - 60) / 2 + 5 = 125.
    add("5 right: q raised to 1, every 1000 ms", {.distance = 5,
                                                  .color = accent,
                                                  .leftMargin = 10,
                                                  .productInterval = 1000,
                                                  .up = true,
                                                  .knobX = 125});
    add("10 right: still every 1000 ms", {.distance = 10,
                                          .color = accent,
                                          .leftMargin = 20,
                                          .productInterval = 1000,
                                          .up = true,
                                          .knobX = 130});
    // q is 4, so 1000 / 4 = 250 ms; the knob is at 120 + 40 = 160.
    add("40 right: every 250 ms, the knob under the finger", {.distance = 40,
                                                              .color = accent,
                                                              .leftMargin = 80,
                                                              .productInterval = 250,
                                                              .up = true,
                                                              .knobX = 160});
    // The last distance of the near zone. Scaled down, the period is about 14.29 ms, of which the
    // timer gets 14.
    add("70 right: 1000 / 7", {.distance = 70,
                               .color = accent,
                               .leftMargin = 140,
                               .productInterval = 1000.0 / 7,
                               .up = true,
                               .knobX = 190});
    // One unit further the far zone begins: the period is fixed, and the alignment places the knob
    // at 300 - 60 = 240. The margins are 0 because no near move came before in this row.
    add("71 right: at the right end, bright, every 100 ms", {.distance = 71,
                                                             .alignment = Alignment::Right,
                                                             .color = bright,
                                                             .productInterval = 100,
                                                             .up = true,
                                                             .knobX = 240});
    // Mirrors the right side: the margin moves to the right, and the knob goes to 120 - 40 = 80.
    add("40 left: every 250 ms, down",
        {.distance = -40, .color = accent, .rightMargin = 80, .productInterval = 250, .knobX = 80});
    add("70 left: 1000 / 7, down", {.distance = -70,
                                    .color = accent,
                                    .rightMargin = 140,
                                    .productInterval = 1000.0 / 7,
                                    .knobX = 50});
    add("100 left: at the left end, bright, every 100 ms", {.distance = -100,
                                                            .alignment = Alignment::Left,
                                                            .color = bright,
                                                            .productInterval = 100,
                                                            .knobX = 0});
    // Back at the start the knob is pulled neither way: no reports (not "down" every second).
    add("back at the start: centred, no reports",
        {.distance = 0, .color = accent, .productInterval = 0, .knobX = 120});
}

void TestChoralinkRockerState::pull() {
    QFETCH(PullCase, row);
    ChoralinkRockerState rocker(scaled());
    // The knob's place is computed from the width, so it has to be set before knobX is checked.
    rocker.setWidth(300);
    QSignalSpy reports(&rocker, &ChoralinkRockerState::rockerChanged);
    // The drag starts away from 0 to show that just the difference from the start counts. Starting
    // alone changes neither the colour nor the timer.
    rocker.dragStart(500);
    QCOMPARE(rocker.knobColor(), ChoralinkRockerState::restColor());
    QVERIFY(!rocker.repeatTimer().isActive());
    rocker.dragUpdate(500 + row.distance);

    QCOMPARE(rocker.alignment(), row.alignment);
    QCOMPARE(rocker.knobColor(), row.color);
    QCOMPARE(rocker.leftMargin(), row.leftMargin);
    QCOMPARE(rocker.rightMargin(), row.rightMargin);
    QCOMPARE(rocker.knobX(), row.knobX);
    if (row.productInterval == 0) {
        QVERIFY(!rocker.repeatTimer().isActive());
        // wait returns false when no signal arrives in time; 300 ms is three of the longest scaled
        // periods.
        QVERIFY(!reports.wait(3 * int(scaled().interval.count())));
    } else {
        // The state keeps the fractional period, such as 14.29 ms, while the timer has whole
        // milliseconds.
        QCOMPARE(rocker.interval(), row.productInterval / scale);
        // The timer takes the period cut to whole milliseconds.
        QCOMPARE(rocker.repeatTimer().interval(), int(row.productInterval / scale));
        QVERIFY(rocker.repeatTimer().isActive());
        // Two reports are needed to prove that the timer repeats; a single shot would give one.
        QTRY_VERIFY(reports.size() >= 2);
        for (const QList<QVariant>& report : std::as_const(reports)) {
            QCOMPARE(report.first().toBool(), row.up);
        }
    }

    // Released: centred at rest, and no report follows.
    rocker.dragEnd();
    QCOMPARE(rocker.alignment(), Alignment::Center);
    QCOMPARE(rocker.knobColor(), ChoralinkRockerState::restColor());
    QCOMPARE(rocker.knobX(), 120);
    // Releasing also resets the period to the near one, even after a far pull had shortened it.
    QCOMPARE(rocker.interval(), qreal(scaled().interval.count()));
    QVERIFY(!rocker.repeatTimer().isActive());
    // Drops the reports gathered during the pull, so that the spy starts empty for the quiet
    // period after release.
    reports.clear();
    QVERIFY(!reports.wait(3 * int(scaled().interval.count())));
}

void TestChoralinkRockerState::eachMoveStartsThePeriodAfresh() {
    ChoralinkRockerState rocker(scaled());
    QSignalSpy reports(&rocker, &ChoralinkRockerState::rockerChanged);
    rocker.dragStart(0);
    rocker.dragUpdate(10); // every 100 ms
    // Lets more than 40 ms of the 100 ms period pass, so that a restart can be told from a timer
    // that simply kept running.
    QTRY_VERIFY(rocker.repeatTimer().remainingTime() < 60);
    // A move now starts the period again: no report while the finger keeps moving.
    rocker.dragUpdate(11);
    // For a distance of 11 the new period is 100 / 1.1, about 90 ms. A timer left alone would
    // still be under 60.
    QVERIFY(rocker.repeatTimer().remainingTime() > 60);
    // The first period was cut off before it ran out, so its report was not sent.
    QCOMPARE(reports.size(), 0);
    QVERIFY(reports.wait());
    QCOMPARE(reports.first().first().toBool(), true);
    rocker.dragEnd();
}

void TestChoralinkRockerState::farPullKeepsTheMarginsOfTheNearZone() {
    ChoralinkRockerState rocker(scaled());
    rocker.setWidth(300);
    rocker.dragStart(0);
    rocker.dragUpdate(-60); // near: right margin 120
    rocker.dragUpdate(-90); // far: the margins stay, the knob sits at the left end
    // Twice the 60 of the near move, not the 180 that a distance of 90 would give.
    QCOMPARE(rocker.rightMargin(), 120);
    QCOMPARE(rocker.alignment(), Alignment::Left);
    // With the knob aligned left, the kept margin has no influence on its place.
    QCOMPARE(rocker.knobX(), 0);
    QCOMPARE(rocker.repeatTimer().interval(), 10);
    rocker.dragEnd();
    // A move without a drag does nothing.
    rocker.dragUpdate(50);
    // dragEnd has closed the drag, so a late move must not start the timer again, or reports would
    // go on with no finger down.
    QVERIFY(!rocker.repeatTimer().isActive());
}

// A step reports directly and exactly once, without a drag or the timer. The event loop does not
// run between the calls and the checks, so both reports must have been emitted inside step itself,
// in call order.
void TestChoralinkRockerState::keyboardStepsOnce() {
    ChoralinkRockerState rocker(scaled());
    QSignalSpy reports(&rocker, &ChoralinkRockerState::rockerChanged);
    rocker.step(true);
    rocker.step(false);
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports.at(0).first().toBool(), true);
    QCOMPARE(reports.at(1).first().toBool(), false);
    QVERIFY(!rocker.repeatTimer().isActive());
}

QTEST_GUILESS_MAIN(TestChoralinkRockerState)
#include "tst_choralinkrockerstate.moc"
