// The volume row's decisions without a window: the jump guard, keys and wheel, what is sent
// while a drag or a run of key presses waits for the server, the mute blink and the value label.
#include <core/choralinkappmodel.h>
#include <core/choralinklocalizations.h>
#include <player/choralinkmixerstate.h>

#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

namespace {

ChoralinkItemPtr room(const QString& icon, const QString& caption = QStringLiteral("Kitchen")) {
    auto item = makeChoralinkItem();
    item->setAction(QStringLiteral("menu:room:#R0001:room"));
    item->setState(QStringLiteral("1"));
    item->setIcon(icon);
    item->setCaption(caption);
    return item;
}

ChoralinkItemPtr volume(int pos, int max, bool rocker = false, bool zone = false) {
    auto item = makeChoralinkItem();
    item->itemType = int(rocker ? ChoralinkItemType::Rocker : ChoralinkItemType::Slider);
    item->setAction(zone ? QStringLiteral("#Z1:volume:") : QStringLiteral("#R0001:volume:"));
    item->min = 0;
    item->max = max;
    item->pos = pos;
    return item;
}

ChoralinkItemPtr mute(bool muted) {
    auto item = makeChoralinkItem();
    item->setAction(muted ? QStringLiteral("#R0001:mute:off") : QStringLiteral("#R0001:mute:on"));
    return item;
}

const QString kOn = QStringLiteral("icons/power_green.png");
const QString kStandby = QStringLiteral("icons/power_blue.png");

// What one input made the row report.
struct Report {
    QList<int> values;  // mixerChanged
    QList<bool> rocker; // rockerChanged
    QList<bool> icons;  // iconTap
};

enum class Mode { Slider, Rocker, Off };

struct KeyRow {
    Mode mode = Mode::Slider;
    int value = 20;
    int max = 100;
    int key = 0;
    bool handled = true;
    QList<int> values;
    QList<bool> rocker;
    QList<bool> icons;
};

struct GuardRow {
    int value = 0;
    int max = 100;
    double to = 0;
    // The value sent; none: the change is dropped.
    std::optional<int> sends;
};

} // namespace

Q_DECLARE_METATYPE(KeyRow)
Q_DECLARE_METATYPE(GuardRow)

class TestChoralinkMixerState : public QObject {
    Q_OBJECT

    ChoralinkLocalizations texts{ChoralinkLocalizations::englishLocale()};

    static PlayerTimings fast() {
        PlayerTimings t;
        t.valueLabel = 40ms;
        t.muteBlink = 20ms;
        t.volumeSendInterval = 30ms;
        return t;
    }

    struct Fixture {
        ChoralinkAppModel model;
        ChoralinkMixerState mixer;
        Report report;
        explicit Fixture(const ChoralinkLocalizations& texts, PlayerTimings timings = fast())
            : mixer(model, texts, timings) {
            QObject::connect(&mixer, &ChoralinkMixerState::mixerChanged,
                             [this](int v) { report.values << v; });
            QObject::connect(&mixer, &ChoralinkMixerState::rockerChanged,
                             [this](bool up) { report.rocker << up; });
            QObject::connect(&mixer, &ChoralinkMixerState::iconTap,
                             [this](bool left) { report.icons << left; });
        }
        void publish(const QString& icon, const ChoralinkItemPtr& vol, bool muted = false) {
            model.publishWindow(QStringLiteral("1"), {room(icon)});
            model.publishWindow(QStringLiteral("2"), {vol, mute(muted)});
        }
        // The server's answer: the mixer window again with the volume at `pos`.
        void answer(int pos, int max = 100) {
            model.publishWindow(QStringLiteral("2"), {volume(pos, max), mute(mixer.muted())});
        }
    };

private slots:
    // An increase of more than an eighth of the maximum at once is dropped; decreases always
    // pass; one step always passes.
    void jumpGuard_data() {
        QTest::addColumn<GuardRow>("row");
        QTest::newRow("20 of 100 to 32.9: 12 of 12.5") << GuardRow{20, 100, 32.9, 32};
        QTest::newRow("20 of 100 to 33: 13 of 12.5") << GuardRow{20, 100, 33, std::nullopt};
        QTest::newRow("20 of 100 to 0") << GuardRow{20, 100, 0, 0};
        QTest::newRow("30 of 80 to 40: exactly an eighth") << GuardRow{30, 80, 40, 40};
        QTest::newRow("30 of 80 to 41") << GuardRow{30, 80, 41, std::nullopt};
        QTest::newRow("0 of 16 to 2: exactly an eighth") << GuardRow{0, 16, 2, 2};
        QTest::newRow("0 of 16 to 3") << GuardRow{0, 16, 3, std::nullopt};
        QTest::newRow("3 of 7 to 4: one step") << GuardRow{3, 7, 4, 4};
        QTest::newRow("3 of 7 to 5") << GuardRow{3, 7, 5, std::nullopt};
        QTest::newRow("90 of 100 to 100") << GuardRow{90, 100, 100, 100};
        QTest::newRow("100 of 100 to 0") << GuardRow{100, 100, 0, 0};
    }
    void jumpGuard() {
        QFETCH(GuardRow, row);
        Fixture f(texts);
        f.publish(kOn, volume(row.value, row.max));
        if (!row.sends) {
            QTest::ignoreMessage(QtInfoMsg, "protect from huge volume increase");
        }
        f.mixer.sliderPressed();
        f.mixer.sliderMoved(row.to);
        f.mixer.sliderReleased();
        QCOMPARE(f.report.values, row.sends ? QList<int>{*row.sends} : QList<int>{});
        // The knob stays at the server's value until the server confirms.
        QCOMPARE(f.mixer.value(), row.value);
        QCOMPARE(f.mixer.showValue(), row.sends.has_value());
    }

    // Each volume key makes one step, or one rocker step; at the ends the value stays; mute
    // keys tap the mute button; a room that is off takes no key.
    void keyToCommand_data() {
        QTest::addColumn<KeyRow>("row");
        QTest::newRow("volume up") << KeyRow{.key = Qt::Key_VolumeUp, .values = {21}};
        QTest::newRow("+") << KeyRow{.key = Qt::Key_Plus, .values = {21}};
        QTest::newRow("volume down") << KeyRow{.key = Qt::Key_VolumeDown, .values = {19}};
        QTest::newRow("-") << KeyRow{.key = Qt::Key_Minus, .values = {19}};
        // At either end the value is the one the server has: nothing is sent again.
        QTest::newRow("volume up at the maximum")
            << KeyRow{.value = 100, .key = Qt::Key_VolumeUp, .values = {}};
        QTest::newRow("volume down at the minimum")
            << KeyRow{.value = 0, .key = Qt::Key_VolumeDown, .values = {}};
        QTest::newRow("volume up below a maximum of 7")
            << KeyRow{.value = 6, .max = 7, .key = Qt::Key_VolumeUp, .values = {7}};
        QTest::newRow("mute key") << KeyRow{.key = Qt::Key_VolumeMute, .icons = {true}};
        QTest::newRow("M") << KeyRow{.key = Qt::Key_M, .icons = {true}};
        QTest::newRow("rocker: volume up")
            << KeyRow{.mode = Mode::Rocker, .key = Qt::Key_VolumeUp, .rocker = {true}};
        QTest::newRow("rocker: -")
            << KeyRow{.mode = Mode::Rocker, .key = Qt::Key_Minus, .rocker = {false}};
        QTest::newRow("rocker: M")
            << KeyRow{.mode = Mode::Rocker, .key = Qt::Key_M, .icons = {true}};
        QTest::newRow("room in standby: volume up")
            << KeyRow{.mode = Mode::Off, .key = Qt::Key_VolumeUp};
        QTest::newRow("room in standby: M") << KeyRow{.mode = Mode::Off, .key = Qt::Key_M};
        QTest::newRow("another key") << KeyRow{.key = Qt::Key_A, .handled = false};
    }
    void keyToCommand() {
        QFETCH(KeyRow, row);
        Fixture f(texts);
        f.publish(row.mode == Mode::Off ? kStandby : kOn,
                  volume(row.value, row.max, row.mode == Mode::Rocker));
        QCOMPARE(f.mixer.key(row.key), row.handled);
        QCOMPARE(f.report.values, row.values);
        QCOMPARE(f.report.rocker, row.rocker);
        QCOMPARE(f.report.icons, row.icons);
    }

    // Presses quicker than the server's answers step from the value it published: they repeat
    // the same step, which is sent once; the next press after its answer steps on.
    void keyPressesAheadOfTheServer() {
        Fixture f(texts);
        f.publish(kOn, volume(20, 100));
        for (int i = 0; i < 3; ++i) {
            f.mixer.step(true);
        }
        QCOMPARE(f.report.values, QList<int>{21});
        QCOMPARE(f.mixer.value(), 20);
        f.answer(21);
        f.mixer.step(true);
        QCOMPARE(f.report.values, (QList<int>{21, 22}));
        // Another client's change: the next step goes from there.
        f.answer(30);
        f.mixer.step(false);
        QCOMPARE(f.report.values, (QList<int>{21, 22, 29}));
    }

    // A drag measures from the server's last published value: a quick swipe ahead of the
    // answers sends nothing beyond an eighth above it; as the answers arrive the drag may go
    // on, and the value at release goes when it passes.
    void swipeAheadOfTheServer() {
        Fixture f(texts);
        f.publish(kOn, volume(20, 100));
        f.mixer.sliderPressed();
        QTest::ignoreMessage(QtInfoMsg, "protect from huge volume increase");
        for (double v = 20.5; v <= 40; v += 0.5) {
            f.mixer.sliderMoved(v);
        }
        // The send period ends with the last value that passed.
        QTRY_COMPARE(f.report.values.size(), 1);
        for (int v : std::as_const(f.report.values)) {
            QVERIFY2(v <= 32, qPrintable(QString::number(v)));
        }
        // The server confirms 32: from there the finger's 40 passes.
        f.answer(32);
        f.mixer.sliderMoved(40);
        f.mixer.sliderReleased();
        QCOMPARE(f.report.values.last(), 40);
        QVERIFY(!f.mixer.dragging());
        // Values sent only rise, none twice.
        for (qsizetype i = 1; i < f.report.values.size(); ++i) {
            QVERIFY(f.report.values[i] > f.report.values[i - 1]);
        }
        QCOMPARE(f.mixer.value(), 32);
        f.answer(40);
        QCOMPARE(f.mixer.value(), 40);
    }

    // A value held back by the send period belongs to the room it was meant for: when another
    // room becomes the active one, a step goes from the new room's volume, and nothing held
    // back for the old room is sent afterwards.
    void anotherRoomDropsTheValueHeldBack() {
        Fixture f(texts);
        f.publish(kOn, volume(20, 100));
        f.mixer.sliderPressed();
        f.mixer.sliderMoved(25);
        f.mixer.sliderMoved(28); // held back by the send period
        QCOMPARE(f.report.values, QList<int>{25});

        auto office = room(kOn, QStringLiteral("Office"));
        office->setAction(QStringLiteral("menu:room:#R0002:room"));
        f.model.publishWindow(QStringLiteral("1"), {office});
        f.model.publishWindow(QStringLiteral("2"), {volume(60, 100), mute(false)});
        QCOMPARE(f.mixer.value(), 60);
        QVERIFY(!f.mixer.dragging());
        f.mixer.step(true);
        QCOMPARE(f.report.values, (QList<int>{25, 61}));
        // The period of the old drag ends: its held value is not sent to the new room.
        QSignalSpy sent(&f.mixer, &ChoralinkMixerState::mixerChanged);
        QVERIFY(!sent.wait(100));
        QCOMPARE(f.report.values, (QList<int>{25, 61}));
    }

    // One step per wheel notch, from the server's value; parts of a notch add up; a turn down
    // steps down.
    void wheel() {
        Fixture f(texts);
        f.publish(kOn, volume(20, 100));
        f.mixer.wheel(120);
        f.answer(21);
        f.mixer.wheel(60);
        QCOMPARE(f.report.values, QList<int>{21});
        f.mixer.wheel(60);
        f.answer(22);
        f.mixer.wheel(-360);
        QCOMPARE(f.report.values, (QList<int>{21, 22, 21}));
    }

    // Muted: the mute button blinks and the user-volume button is hidden and inactive; the
    // next publish without muting stops the blinking and shows both.
    void muteBlink() {
        Fixture f(texts);
        f.publish(kOn, volume(20, 100), true);
        QVERIFY(f.mixer.muted());
        QVERIFY(f.mixer.blinkTimer().isActive());
        QVERIFY(!f.mixer.rightActive());
        f.mixer.rightTap();
        QVERIFY(f.report.icons.isEmpty());
        QTRY_VERIFY(f.mixer.blink());
        QTRY_VERIFY(!f.mixer.blink());
        f.publish(kOn, volume(20, 100), false);
        QVERIFY(!f.mixer.muted());
        QVERIFY(!f.mixer.blinkTimer().isActive());
        QVERIFY(!f.mixer.blink());
        f.mixer.rightTap();
        f.mixer.leftTap();
        QCOMPARE(f.report.icons, (QList<bool>{false, true}));
    }

    // The value label stands in place of the mute button after a change, and the button
    // takes no tap meanwhile.
    void valueLabel() {
        Fixture f(texts);
        f.publish(kOn, volume(20, 100));
        f.mixer.step(false);
        QVERIFY(f.mixer.showValue());
        // The label shows what the server has.
        QCOMPARE(f.mixer.valueText(), QStringLiteral("20"));
        f.answer(19);
        QCOMPARE(f.mixer.valueText(), QStringLiteral("19"));
        f.mixer.leftTap();
        QVERIFY(f.report.icons.isEmpty());
        QTRY_VERIFY(!f.mixer.showValue());
        f.mixer.leftTap();
        QCOMPARE(f.report.icons, QList<bool>{true});
    }

    // A rocker keeps the slider's earlier numbers; the glyphs tell room from zone and muted;
    // the accessible name says room and value.
    void rockerZoneAndNames() {
        Fixture f(texts);
        f.publish(kOn, volume(35, 100));
        QCOMPARE(f.mixer.accessibleName(), QStringLiteral("Volume Kitchen 35 percent"));
        QCOMPARE(f.mixer.leftGlyph(), QString(QChar(0xE819)));
        QCOMPARE(f.mixer.rightGlyph(), QString(QChar(0xE81B)));
        f.publish(kOn, volume(0, 0, true, true), true);
        QVERIFY(f.mixer.isRocker());
        QVERIFY(f.mixer.zone());
        QCOMPARE(f.mixer.value(), 35);
        QCOMPARE(f.mixer.max(), 100);
        QCOMPARE(f.mixer.leftGlyph(), QString(QChar(0xE80D)));
        QCOMPARE(f.mixer.rightGlyph(), QString(QChar(0xE819)));
        f.mixer.sliderMoved(50);
        QVERIFY(f.report.values.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChoralinkMixerState)
#include "tst_choralinkmixerstate.moc"
