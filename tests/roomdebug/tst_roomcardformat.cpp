// What a room card shows of a room: the texts and the latency gauge.
#include <roomdebug/roomcardformat.h>

#include <QTest>

#include <limits>

namespace {

// One row of the gauge table. The defaults describe a latency of 256 with no offset, in the band
// and on the scale, so a row names only what departs from that, plus its position and number.
// Designated initializers must keep the order of these fields.
struct GaugeCase {
    qint64 latency = 256;
    qint64 offset = 0;
    double position = 0;
    bool inBand = true;
    bool clamped = false;
    QString number;
};

Room roomWith(qint64 latency, qint64 offset) {
    Room room;
    room.latency = latency;
    room.latencyOffset = offset;
    return room;
}

} // namespace

// The data rows carry the struct to gauge() through Qt's meta-type system; the macro has to stand
// outside the namespace.
Q_DECLARE_METATYPE(GaugeCase)

class TestRoomCardFormat : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with stateName() by name and runs that once per row. The qint64 casts
    // matter, because a plain int would not match the column's type.
    void stateName_data() {
        QTest::addColumn<qint64>("state");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << qint64(0) << u"Idle"_qs;
        QTest::newRow("1") << qint64(1) << u"Waiting"_qs;
        QTest::newRow("2") << qint64(2) << u"Synchronizing"_qs;
        QTest::newRow("3") << qint64(3) << u"Connecting"_qs;
        QTest::newRow("4") << qint64(4) << u"Buffering"_qs;
        QTest::newRow("5") << qint64(5) << u"Streaming"_qs;
        // Names exist for 0 to 5 only; the values on either side must give "unknown".
        QTest::newRow("6") << qint64(6) << u"unknown"_qs;
        QTest::newRow("-1") << qint64(-1) << u"unknown"_qs;
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << u"unknown"_qs;
    }
    void stateName() {
        QFETCH(qint64, state);
        QFETCH(QString, name);
        QCOMPARE(RoomCardFormat::stateName(state), name);
    }

    void gauge_data() {
        QTest::addColumn<GaugeCase>("row");
        // The scale runs from 0 to twice the latency, so position is (latency + offset) / (2 *
        // latency): here 256 / 512 = 0.5.
        QTest::newRow("at its latency") << GaugeCase{.position = 0.5, .number = u"256"_qs};
        // The band's lower end is half the latency below it.
        QTest::newRow("-128: white")
            << GaugeCase{.offset = -128, .position = 0.25, .number = u"128"_qs};
        QTest::newRow("-129: red") << GaugeCase{
            .offset = -129, .position = 127.0 / 512, .inBand = false, .number = u"127"_qs};
        // The band is lopsided: at latency 256 it reaches 128 down but only 5 up.
        QTest::newRow("5: white") << GaugeCase{
            .offset = 5, .position = 261.0 / 512, .number = u"261"_qs};
        QTest::newRow("6: red") << GaugeCase{
            .offset = 6, .position = 262.0 / 512, .inBand = false, .number = u"262"_qs};
        // Off the scale: the knob stands at the scale's end.
        QTest::newRow("above the scale") << GaugeCase{
            .offset = 300, .position = 1, .inBand = false, .clamped = true, .number = u"556"_qs};
        // 256 - 300 = -44: the knob stops at 0 while the text keeps the real sum.
        QTest::newRow("below zero") << GaugeCase{
            .offset = -300, .position = 0, .inBand = false, .clamped = true, .number = u"-44"_qs};
        // With latency 0 the scale has no width and the formula would divide 0 by 0; the expected
        // result is the lower end, not clamped.
        QTest::newRow("latency 0, offset 0")
            << GaugeCase{.latency = 0, .position = 0, .number = u"0"_qs};
        // Clamped and in band are separate answers: the knob is at the end, yet 3 above a latency
        // of 0 still counts as in the band.
        QTest::newRow("latency 0, offset 3") << GaugeCase{
            .latency = 0, .offset = 3, .position = 1, .clamped = true, .number = u"3"_qs};
        QTest::newRow("latency 0, offset -1") << GaugeCase{.latency = 0,
                                                           .offset = -1,
                                                           .position = 0,
                                                           .inBand = false,
                                                           .clamped = true,
                                                           .number = u"-1"_qs};
        // Twice the latency and the sum do not fit 64 bits; nothing overflows.
        QTest::newRow("largest latency") << GaugeCase{.latency = std::numeric_limits<qint64>::max(),
                                                      .offset = 1,
                                                      .position = 0.5,
                                                      .number = u"9223372036854775808"_qs};
        // The sum is exactly the lowest qint64, so the text must show it without negating it.
        QTest::newRow("smallest offset") << GaugeCase{.latency = 0,
                                                      .offset = std::numeric_limits<qint64>::min(),
                                                      .position = 0,
                                                      .inBand = false,
                                                      .clamped = true,
                                                      .number = u"-9223372036854775808"_qs};
    }
    void gauge() {
        QFETCH(GaugeCase, row);
        const Room room = roomWith(row.latency, row.offset);
        const RoomCardFormat::Gauge g = RoomCardFormat::gauge(room);
        // QCOMPARE compares doubles with a small relative tolerance, so the fractions need not
        // match bit for bit.
        QCOMPARE(g.position, row.position);
        QCOMPARE(g.inBand, row.inBand);
        QCOMPARE(g.clamped, row.clamped);
        QCOMPARE(RoomCardFormat::latencyText(room), row.number);
    }

    void texts() {
        Room room;
        // The sample rate is this frequency divided by 256: 11289600 / 256 = 44100, shown as
        // 44.1kHz.
        room.pllFrequency = 11289600;
        // Shown as 1.7ms, so the field counts thousandths of a millisecond despite its name.
        room.latencyMs = 1741;
        QCOMPARE(RoomCardFormat::sampleRateText(room), u"sr=44.1kHz"_qs);
        QCOMPARE(RoomCardFormat::pllText(room), u"pll=11.289600MHz"_qs);
        QCOMPARE(RoomCardFormat::latencyUsText(room), u"latency=1.7ms"_qs);
        room.pllFrequency = 12288000;
        QCOMPARE(RoomCardFormat::sampleRateText(room), u"sr=48.0kHz"_qs);
        QCOMPARE(RoomCardFormat::counterText(u"lost", 12), u"lost=12"_qs);

        QCOMPARE(RoomCardFormat::linkText(room), u"lan"_qs);
        room.wlan = 1;
        room.strength = -61;
        QCOMPARE(RoomCardFormat::linkText(room), u"wlan=-61dBm"_qs);
        // The strength is still -61 here, which shows that only a wlan of 1 brings it into the
        // text.
        room.wlan = 2;
        QCOMPARE(RoomCardFormat::linkText(room), u"lan"_qs);

        // Any value other than 1 or 2 in this list, such as 7, reads as unicast.
        const QList<QPair<qint64, QString>> casts{
            {2, u"local"_qs}, {1, u"multicast"_qs}, {0, u"unicast"_qs}, {7, u"unicast"_qs}};
        for (const auto& [multicast, text] : casts) {
            room.multicast = multicast;
            QCOMPARE(RoomCardFormat::castText(room), text);
        }
    }
};

// A QCoreApplication is enough, since the checks need no window.
QTEST_GUILESS_MAIN(TestRoomCardFormat)
#include "tst_roomcardformat.moc"
