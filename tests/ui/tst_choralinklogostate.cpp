/*
 * Drives the logo's state without a view: the tests call animate and moveEnded themselves, in the
 * order a view would, and read the position, offsets, signals and log afterwards. Position -1
 * means at rest, while 0, 1 and 2 are the top-left, bottom-left and right-tip stops of the
 * circuit. The circuit table fixes how these steps follow each other, and the geometry tests turn
 * positions into coordinates for a given area. The last test leaves the start to the logo's own
 * timer and so needs the event loop.
 */
#include "../common/viewconsole.h"
#include <ui/choralinklogostate.h>

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestChoralinkLogoState : public QObject {
    Q_OBJECT

private slots:
    void circuit_data();
    void circuit();
    void animateLogsEachSwitch();
    void animateTwiceDoesNothing();
    void geometryUsesSmallerSide_data();
    void geometryUsesSmallerSide();
    void greyBallsFormTriangle();
    void initialAnimate();
};

// Steps: 'T' animate(true), 'F' animate(false), 'E' the view's move has ended.
void TestChoralinkLogoState::circuit_data() {
    QTest::addColumn<QString>("steps");
    // Holds one position per step, taken right after it, so both strings of a row have the same
    // length.
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("animating");

    // The first step enters at 0 and each ended move advances by one, with 2 wrapping to 0.
    QTest::newRow("circles while animating") << "TEEEEE" << QList<int>{0, 1, 2, 0, 1, 2} << true;
    // Stopping does not move the ball. It stays at 0, still visits 1 and 2, and comes to rest at
    // -1 when the move to the tip ends.
    QTest::newRow("stop heading top-left finishes the circuit")
        << "TFEEEE" << QList<int>{0, 0, 1, 2, -1, -1} << false;
    // The ball is already heading for the tip, so the next ended move brings it to rest without
    // another round.
    QTest::newRow("stop heading right tip rests there")
        << "TEEFEE" << QList<int>{0, 1, 2, 2, -1, -1} << false;
    QTest::newRow("stop after a full circuit")
        << "TEEEFEEE" << QList<int>{0, 1, 2, 0, 0, 1, 2, -1} << false;
    // Switching on again while the circuit is finishing advances at once, from 1 to 2, without
    // waiting for a move to end. The next ended move wraps to 0 instead of resting, since the stop
    // was cancelled.
    QTest::newRow("restart while finishing advances")
        << "TEFTE" << QList<int>{0, 1, 1, 2, 0} << true;
    QTest::newRow("at rest move ends change nothing") << "EE" << QList<int>{-1, -1} << false;
    QTest::newRow("stop at rest changes nothing") << "F" << QList<int>{-1} << false;
}

void TestChoralinkLogoState::circuit() {
    QFETCH(QString, steps);
    QFETCH(QList<int>, positions);
    QFETCH(bool, animating);

    ChoralinkLogoState logo;
    QList<int> seen;
    for (const QChar step : steps) {
        if (step == u'T') {
            logo.animate(true);
        } else if (step == u'F') {
            logo.animate(false);
        } else {
            logo.moveEnded();
        }
        seen << logo.position();
    }
    QCOMPARE(seen, positions);
    // Compared once, after the last step; the rows say nothing about its value in between.
    QCOMPARE(logo.animating(), animating);
}

void TestChoralinkLogoState::animateLogsEachSwitch() {
    ViewConsole console("choralink.logo");
    ChoralinkLogoState logo;
    logo.animate(true);
    logo.animate(false);
    // The whole captured output is compared, so an extra or repeated line fails too.
    QCOMPARE(console.all(), (QStringList{"ChoralinkLogoState: animate: true",
                                         "ChoralinkLogoState: animate: false"}));
}

void TestChoralinkLogoState::animateTwiceDoesNothing() {
    ViewConsole console("choralink.logo");
    ChoralinkLogoState logo;
    QSignalSpy changed(&logo, &ChoralinkLogoState::changed);
    logo.animate(true);
    logo.animate(true);
    QCOMPARE(logo.position(), 0);
    // A repeated animate(true) neither emits nor logs nor moves the ball, unlike one that follows
    // animate(false), which advances it.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(console.all(), QStringList{"ChoralinkLogoState: animate: true"});
}

void TestChoralinkLogoState::geometryUsesSmallerSide_data() {
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<int>("moveEnds"); // after animate(true)
    QTest::addColumn<QPointF>("offset");

    // The smaller side is 268 in every row, so the tip is at (200, 100).
    const QSizeF wide(400, 268);
    // Here the width is the smaller side, while in the wide area it is the height; the same
    // offsets are expected from both.
    const QSizeF tall(268, 500);
    QTest::newRow("wide, top-left") << wide << 0 << QPointF(0, 0);
    QTest::newRow("wide, bottom-left") << wide << 1 << QPointF(0, 200);
    QTest::newRow("wide, right tip") << wide << 2 << QPointF(200, 100);
    QTest::newRow("tall, bottom-left") << tall << 1 << QPointF(0, 200);
    QTest::newRow("tall, right tip") << tall << 2 << QPointF(200, 100);
}

void TestChoralinkLogoState::geometryUsesSmallerSide() {
    QFETCH(QSizeF, area);
    QFETCH(int, moveEnds);
    QFETCH(QPointF, offset);

    ChoralinkLogoState logo;
    logo.setArea(area);
    logo.animate(true);
    // Ending n moves after the start puts the ball at position n, for n from 0 to 2.
    for (int i = 0; i < moveEnds; ++i) {
        logo.moveEnded();
    }
    QCOMPARE(logo.blueBallOffset(), offset);
    // The sizes depend on the smaller side alone: about 48.7 for the ball, 8.9 for the margin and
    // 33.5 for the radius.
    QCOMPARE(logo.ballSize(), 268 / 5.5);
    QCOMPARE(logo.ballMargin(), 268 / 30.0);
    QCOMPARE(logo.ballRadius(), 268 / 8.0);
}

void TestChoralinkLogoState::greyBallsFormTriangle() {
    ChoralinkLogoState logo;
    logo.setArea({660, 660});
    // One grid cell is a ball with a margin on either side. For 660 that is 120 + 2 * 22 = 164, so
    // the tip ball is expected at (492, 246).
    const double box = logo.ballSize() + 2 * logo.ballMargin();
    const QList<QPointF> balls = logo.greyBallOffsets();
    QCOMPARE(balls.size(), 10);

    QList<int> columnSizes;
    // No ball has a negative x, so the first one opens a column and last() below has an element to
    // count in. Balls of one column must be adjacent in the list and share exactly the same x.
    double lastX = -1;
    for (const QPointF& ball : balls) {
        if (ball.x() != lastX) {
            columnSizes << 0;
            lastX = ball.x();
        }
        ++columnSizes.last();
    }
    // With these sizes the columns start at indexes 0, 4, 7 and 9, which the checks below rely on.
    QCOMPARE(columnSizes, (QList<int>{4, 3, 2, 1}));
    QCOMPARE(balls.at(0), QPointF(0, 0));
    QCOMPARE(balls.at(3), QPointF(0, 3 * box));
    QCOMPARE(balls.at(4), QPointF(box, box / 2));       // column of 3, centred
    QCOMPARE(balls.at(9), QPointF(3 * box, 1.5 * box)); // the right tip

    // The resting blue ball covers the tip ball, within a pixel.
    const QPointF tip = logo.blueBallOffset() - balls.at(9);
    QVERIFY2(qAbs(tip.x()) < 1 && qAbs(tip.y()) < 1, qPrintable(QString::number(tip.x())));
}

void TestChoralinkLogoState::initialAnimate() {
    ViewConsole console("choralink.logo");
    ViewTimings timings;
    timings.logoStartDelay = 1ms;

    // Both timers have the same delay, so the plain logo's has fired by the time the other moves.
    ChoralinkLogoState plain(timings);
    ChoralinkLogoState starting(timings);
    // Set after construction but before the event loop runs, so the timer cannot have fired yet.
    // The flag itself does not move the ball, as the next check shows.
    starting.setAnimateOnStart(true);
    QCOMPARE(starting.position(), -1);

    QTRY_COMPARE(starting.position(), 0);
    QVERIFY(starting.animating());
    QCOMPARE(plain.position(), -1);
    QVERIFY(!plain.animating());
    // A start by timer logs its own line instead of "animate: true", and the plain logo adds none.
    QCOMPARE(console.all(), QStringList{"ChoralinkLogoState: initial animate"});
}

QTEST_GUILESS_MAIN(TestChoralinkLogoState)
#include "tst_choralinklogostate.moc"
