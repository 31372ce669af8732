// What the desktop is told of the track and the volume, and when a position counts as a jump.
#include <mpris/mprisrules.h>
#include <mpris/seekwatch.h>

#include <QDBusObjectPath>
#include <QTest>

#include <limits>

// Checks the rules that turn player state into what a desktop reads over MPRIS, and back, as plain
// functions with no bus. Each test slot runs once for every row its `_data` partner adds, and a
// row holds both the input and the full expected answer. Metadata, volume and loop status are
// stateless, so their rows stand alone. The seek test differs: a row is a sequence of reports fed
// in order to one watch, where each answer depends on the reports before it.
class TstMprisRules : public QObject {
    Q_OBJECT

private slots:
    void metadata_data();
    void metadata();
    void volumeRoundTrip_data();
    void volumeRoundTrip();
    void loopStatus_data();
    void loopStatus();
    void seekWatch_data();
    void seekWatch();
};

namespace {
const QString kTrack = QStringLiteral("/org/choralink/track/7");

// The expected map is compared whole, so a key that must not be sent is tested by leaving it out
// here.
struct MetadataCase {
    PlayerItem player;
    QString artwork;
    QVariantMap expected;
};
} // namespace

void TstMprisRules::metadata_data() {
    QTest::addColumn<MetadataCase>("row");
    const QVariant track = QVariant::fromValue(QDBusObjectPath(kTrack));
    const QVariant none = QVariant::fromValue(QDBusObjectPath(QString(MprisRules::noTrack)));
    // MPRIS counts length in microseconds: 187 s becomes 187 * 1'000'000 = 187'000'000, held in 64
    // bits. The single artist still goes out as a list.
    QTest::newRow("a track with everything") << MetadataCase{
        .player = {.line1 = "Polar Drift", .line2 = "Aurora Ensemble", .duration = 187},
        .artwork = "http://127.0.0.1:4000/covers/northern-lights.png",
        .expected = {{"mpris:trackid", track},
                     {"xesam:title", "Polar Drift"},
                     {"xesam:artist", QStringList{"Aurora Ensemble"}},
                     {"mpris:length", qint64(187'000'000)},
                     {"mpris:artUrl", "http://127.0.0.1:4000/covers/northern-lights.png"}}};
    // A duration of 0 and an empty second line drop their keys altogether, rather than sending a
    // zero length or an empty artist.
    QTest::newRow("a station: no length, no artist line")
        << MetadataCase{.player = {.line1 = "Radio North", .duration = 0},
                        .artwork = "https://pictures.example/radio.png",
                        .expected = {{"mpris:trackid", track},
                                     {"xesam:title", "Radio North"},
                                     {"mpris:artUrl", "https://pictures.example/radio.png"}}};
    QTest::newRow("a cover that is a local file is not handed on")
        << MetadataCase{.player = {.line1 = "Low Tide", .duration = 262},
                        .artwork = "file:///etc/passwd",
                        .expected = {{"mpris:trackid", track},
                                     {"xesam:title", "Low Tide"},
                                     {"mpris:length", qint64(262'000'000)}}};
    QTest::newRow("a cover without a host is not handed on")
        << MetadataCase{.player = {.line1 = "Low Tide", .duration = 262},
                        .artwork = "covers/quiet-harbour.png",
                        .expected = {{"mpris:trackid", track},
                                     {"xesam:title", "Low Tide"},
                                     {"mpris:length", qint64(262'000'000)}}};
    // The duration and cover are filled in on purpose: without a title neither may reach the map.
    QTest::newRow("nothing plays: only the no-track id")
        << MetadataCase{.player = {.duration = 200},
                        .artwork = "http://127.0.0.1:4000/covers/a.png",
                        .expected = {{"mpris:trackid", none}}};
}

void TstMprisRules::metadata() {
    QFETCH(MetadataCase, row);
    const QVariantMap map = MprisRules::metadata(row.player, row.artwork, kTrack);
    QCOMPARE(map, row.expected);
    // The track id goes to the desktop as an object path: it must be one.
    const QString id = map.value("mpris:trackid").value<QDBusObjectPath>().path();
    // QDBusObjectPath empties itself when given an invalid path. The expected value is built the
    // same way, so two bad ids would compare equal above; only this check notices.
    QVERIFY2(!id.isEmpty(), "the track id is not an object path");
}

namespace {
// A row without `value` expects the volume to be refused, and its `readBack` is then not looked
// at.
struct VolumeCase {
    int min = 0;
    int max = 100;
    double volume = 0;
    std::optional<int> value;
    // What the desktop reads back for that value.
    double readBack = 0;
};
} // namespace

void TstMprisRules::volumeRoundTrip_data() {
    QTest::addColumn<VolumeCase>("row");
    QTest::newRow("40 %") << VolumeCase{.volume = 0.4, .value = 40, .readBack = 0.4};
    // 0.456 * 100 = 45.6, which rounds to 46; the desktop then reads 46 / 100 = 0.46, not the
    // number it set.
    QTest::newRow("rounded to the nearest step")
        << VolumeCase{.volume = 0.456, .value = 46, .readBack = 0.46};
    // The minimum counts both ways: 10 + 0.5 * 40 = 30, and back (30 - 10) / 40 = 0.5.
    QTest::newRow("a range that does not start at 0")
        << VolumeCase{.min = 10, .max = 50, .volume = 0.5, .value = 30, .readBack = 0.5};
    QTest::newRow("below 0 is 0") << VolumeCase{.volume = -0.3, .value = 0, .readBack = 0.0};
    QTest::newRow("above 1 is the maximum")
        << VolumeCase{.max = 40, .volume = 1.5, .value = 40, .readBack = 1.0};
    // NaN and infinity have no integer to convert to, so they give no value. Infinity is not
    // clamped to the maximum as 1.5 is.
    QTest::newRow("not a number") << VolumeCase{.volume = std::numeric_limits<double>::quiet_NaN()};
    QTest::newRow("infinite") << VolumeCase{.volume = std::numeric_limits<double>::infinity()};
    // With min equal to max the span is 0, and reading back would divide by it.
    QTest::newRow("a range without width") << VolumeCase{.min = 5, .max = 5, .volume = 0.5};
}

void TstMprisRules::volumeRoundTrip() {
    QFETCH(VolumeCase, row);
    const std::optional<int> value = MprisRules::mixerValue(row.volume, row.min, row.max);
    QCOMPARE(value, row.value);
    if (value) {
        QCOMPARE(MprisRules::volume(*value, row.min, row.max), row.readBack);
    }
}

void TstMprisRules::loopStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<std::optional<bool>>("repeat");
    QTest::newRow("None") << "None" << std::optional<bool>(false);
    QTest::newRow("Track: the queue repeats") << "Track" << std::optional<bool>(true);
    QTest::newRow("Playlist") << "Playlist" << std::optional<bool>(true);
    QTest::newRow("lower case is not a status") << "none" << std::optional<bool>();
    QTest::newRow("empty") << "" << std::optional<bool>();
}

void TstMprisRules::loopStatus() {
    QFETCH(QString, status);
    QFETCH(std::optional<bool>, repeat);
    QCOMPARE(MprisRules::repeatFor(status), repeat);
    // The flag is compared, not the text: "Track" and "Playlist" both set true, so one of them
    // cannot read back as itself.
    if (repeat) {
        // What is set reads back as a status that sets the same again.
        QCOMPARE(MprisRules::repeatFor(MprisRules::loopStatus(*repeat)), repeat);
    }
}

namespace {
// One position report: seconds, playing or not, the same track as before, when (ms).
struct Report {
    int position = 0;
    bool playing = true;
    bool sameTrack = true;
    qint64 atMs = 0;
    bool jump = false;
};
} // namespace

void TstMprisRules::seekWatch_data() {
    QTest::addColumn<QList<Report>>("reports");
    // Tolerance 2 s, as in the product.
    QTest::newRow("ticks once a second, a little late and early") << QList<Report>{
        {.position = 10, .atMs = 0},
        {.position = 11, .atMs = 1300},
        {.position = 12, .atMs = 1900},
        {.position = 13, .atMs = 3100},
    };
    // One second after 10 the position due is 11, so 60 is 49 s off. The jump becomes the new
    // base: 61 a second later is on time.
    QTest::newRow("forwards beyond the time gone by") << QList<Report>{
        {.position = 10, .atMs = 0},
        {.position = 60, .atMs = 1000, .jump = true},
        {.position = 61, .atMs = 2000},
    };
    QTest::newRow("backwards") << QList<Report>{
        {.position = 100, .atMs = 0},
        {.position = 20, .atMs = 1000, .jump = true},
    };
    // Paused time does not move the position due: after 9 s it is still 30, and 33 is then 3 s
    // off, beyond the tolerance.
    QTest::newRow("while paused any move is a jump, standing still is not") << QList<Report>{
        {.position = 30, .playing = false, .atMs = 0},
        {.position = 30, .playing = false, .atMs = 9000},
        {.position = 33, .playing = false, .atMs = 9500, .jump = true},
    };
    // At 6000 ms the position is 6 s behind the clock, yet standing still is no jump. 51 then fits
    // when measured from that second report; from the first, 57 would be due.
    QTest::newRow("a stalled stream goes on from where it stood") << QList<Report>{
        {.position = 50, .atMs = 0},
        {.position = 50, .atMs = 6000},
        {.position = 51, .atMs = 7000},
    };
    // Going from 180 to 0 would be a jump within one track; the track change excuses it, and 1 is
    // then measured from the 0.
    QTest::newRow("a new track starts at 0 without a jump") << QList<Report>{
        {.position = 180, .atMs = 0},
        {.position = 0, .sameTrack = false, .atMs = 500},
        {.position = 1, .atMs = 1500},
    };
    QTest::newRow("the first report is no jump") << QList<Report>{
        {.position = 99, .atMs = 5000},
    };
}

void TstMprisRules::seekWatch() {
    QFETCH(QList<Report>, reports);
    // One watch serves the whole row because it remembers the previous report; a fresh one per row
    // keeps that memory from reaching the next.
    SeekWatch watch(std::chrono::milliseconds(2000));
    for (qsizetype i = 0; i < reports.size(); ++i) {
        const Report& r = reports.at(i);
        QCOMPARE(watch.jumped(r.position, r.playing, r.sameTrack, r.atMs), r.jump);
    }
}

QTEST_GUILESS_MAIN(TstMprisRules)
#include "tst_mprisrules.moc"
