// When the desktop hears of a new track: the rules alone, as sequences of what happens (the
// switch, the window's activity, tracks by id) against the notices that must come of them.
#include <shell/tracknotice.h>

#include <QTest>

class TestTrackNotice : public QObject {
    Q_OBJECT

private slots:
    void notices_data();
    void notices();
    void textsCutToTheBound();
};

void TestTrackNotice::notices_data() {
    // Steps: "on"/"off" (the switch), "active"/"background" (the window), "-" (nothing plays),
    // anything else is a track of that id and title. A notice is written as its track id and
    // the id of the notice it replaces; the desktop numbers its notices from 10.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("background: each new track once, each replacing the last")
        << QStringList{"on", "background", "A", "A", "B", "C"}
        << QStringList{"A/0", "B/10", "C/11"};
    QTest::newRow("the window active: none")
        << QStringList{"on", "active", "A", "B"} << QStringList{};
    QTest::newRow("switched off: none")
        << QStringList{"off", "background", "A", "B"} << QStringList{};
    QTest::newRow("off by default") << QStringList{"background", "A"} << QStringList{};
    QTest::newRow("a track begun while active gets none when the window goes")
        << QStringList{"on", "active", "A", "background", "A", "B"} << QStringList{"B/0"};
    QTest::newRow("nothing playing: none, and the track after it is new")
        << QStringList{"on", "background", "A", "-", "A"} << QStringList{"A/0", "A/10"};
    QTest::newRow("switched off in between")
        << QStringList{"on", "background", "A", "off", "B", "on", "B", "C"}
        << QStringList{"A/0", "C/10"};
}

void TestTrackNotice::notices() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, notices);
    TrackNotice rules;
    QStringList got;
    quint32 desktopId = 10;
    for (const QString& step : std::as_const(steps)) {
        if (step == u"on" || step == u"off") {
            rules.setEnabled(step == u"on");
        } else if (step == u"active" || step == u"background") {
            rules.setWindowActive(step == u"active");
        } else {
            const QString title = step == u"-" ? QString() : step;
            const std::optional<TrackNotice::Notice> notice =
                rules.trackChanged({.id = step, .title = title, .artist = {}, .coverUrl = {}});
            if (notice) {
                QVERIFY(rules.isCurrent(notice->track.id));
                got << notice->track.id + u'/' + QString::number(rules.replaces());
                rules.shown(desktopId++);
            }
        }
    }
    QCOMPARE(got, notices);
}

void TestTrackNotice::textsCutToTheBound() {
    TrackNotice rules;
    rules.setEnabled(true);
    rules.setWindowActive(false);
    const QString longText(TrackNotice::maxTextLength * 10, u'x');
    const std::optional<TrackNotice::Notice> notice = rules.trackChanged(
        {.id = QStringLiteral("1"), .title = longText, .artist = longText, .coverUrl = {}});
    QVERIFY(notice);
    QCOMPARE(notice->track.title.size(), TrackNotice::maxTextLength);
    QCOMPARE(notice->track.artist.size(), TrackNotice::maxTextLength);
}

QTEST_APPLESS_MAIN(TestTrackNotice)
#include "tst_tracknotice.moc"
