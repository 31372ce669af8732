/*
 * Drives the player footer's state object against a real main-widget fixture and checks what its
 * controls show, allow and send. A test publishes a room and a player through the fixture's model,
 * then reads the footer, which has to reflect both: the room's icon decides power, the player's
 * flag texts decide single controls. Commands are observed indirectly, by filtering the fixture's
 * log for tap lines. The fixture and footer are rebuilt around each test, so log lines and the
 * expanded bar do not carry over.
 */
#include "mainwidgetfixture.h"
#include <mainscreen/playerfooterstate.h>

#include <QTest>

namespace {

ChoralinkItemPtr room(const QString& icon) {
    auto item = makeChoralinkItem();
    // The player built below uses the same #R0001 address, which ties the two items together.
    item->setAction(QStringLiteral("menu:room:#R0001"));
    item->setState(QStringLiteral("1"));
    item->setIcon(icon);
    return item;
}

ChoralinkItemPtr player(const QString& enabled, const QString& checked) {
    auto item = makeChoralinkItem();
    item->setAction(QStringLiteral("#R0001:player:"));
    // The last two numbers are duration and position in seconds: 245 is expected as 4:05 and 67 as
    // 1:07.
    item->setPlayerItem(PlayerItem{"Title", "Artist", enabled, checked, 245, 67});
    return item;
}

// A room's power icon, the player's flag texts, and what one control shows and allows then.
struct ControlCase {
    QString icon;
    // Both flag texts are indexed by control number, with '1' meaning on: in "10111" control 1 is
    // off. A text too short to reach the control counts as off.
    QString enabled;
    QString checked;
    int control = 0;
    bool isEnabled = false;
    bool highlighted = false;
    bool second = false;
};

} // namespace

// QTest::addColumn and QFETCH handle the struct through its meta type. The macro has to stay at
// global scope, after the complete struct.
Q_DECLARE_METATYPE(ControlCase)

class TestPlayerFooterState : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWidgetFixture> f;
    // Built on a reference to the fixture's state, so it must be destroyed before f. It is null
    // outside init() and cleanup(), and footer() dereferences it without a check.
    std::unique_ptr<PlayerFooterState> m_footer;

    PlayerFooterState& footer() { return *m_footer; }
    void show(const QString& roomIcon, const QString& enabled, const QString& checked) {
        f->model().publishWindow(QStringLiteral("1"), {room(roomIcon)});
        f->model().setPlayer(player(enabled, checked));
    }
    // The commands the controls handed to the main screen's tap handler, from its lines.
    QStringList sent() const {
        QStringList result;
        for (const QString& line : f->log.lines("choralink.mainwidget")) {
            // The log may spell the handler's name with or without a colon after MainWidget. The
            // two prefixes differ at that character, so one line can match only one of them and is
            // not counted twice.
            for (const QString& prefix : {QStringLiteral("MainWidget _onActionTap: "),
                                          QStringLiteral("MainWidget: _onActionTap: ")}) {
                if (line.startsWith(prefix)) {
                    result << line.mid(prefix.size());
                }
            }
        }
        return result;
    }

private slots:
    void init() {
        f = std::make_unique<MainWidgetFixture>();
        f->create();
        m_footer = std::make_unique<PlayerFooterState>(*f->state);
        // The position row needs an expanded bar, so tests start from that and collapse it
        // themselves where it matters.
        f->state->playerBar()->setExpanded(true);
    }
    void cleanup() {
        m_footer.reset();
        f.reset();
    }

    void formatDuration_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0:00";
        QTest::newRow("under a minute") << 59 << "0:59";
        QTest::newRow("two minutes") << 125 << "2:05";
        // Minutes do not roll over into hours: 3725 = 62 * 60 + 5, hence 62:05.
        QTest::newRow("over an hour") << 3725 << "62:05";
    }

    void formatDuration() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(PlayerFooterState::formatDuration(seconds), text);
    }

    void withoutFlagsEverythingIsOff() {
        show("power_green.png", "", "");
        QVERIFY(!footer().seekable());
        QVERIFY(!footer().positionRowVisible());
        // The player still carries 245 and 67 here; with empty flags the footer shows the
        // placeholder instead of those times.
        QCOMPARE(footer().positionText(), QStringLiteral("00:00"));
        QCOMPARE(footer().durationText(), QStringLiteral("00:00"));
        for (int control : footer().controlOrder()) {
            QVERIFY(!footer().isEnabled(control));
            // Tapping a disabled control, like seeking while not seekable, must leave no command
            // in the log.
            footer().tap(control);
        }
        footer().seek(10);
        QVERIFY(sent().isEmpty());
    }

    void controlsFollowFlagsAndPower_data() {
        QTest::addColumn<ControlCase>("row");
        // Rows name only the fields that differ from the defaults, and omitted ones are still
        // compared. Here the checked flag belongs to control 3, so control 0 must stay
        // unhighlighted.
        QTest::newRow("playing room, play") << ControlCase{.icon = "power_green",
                                                           .enabled = "11111",
                                                           .checked = "00010",
                                                           .control = 0,
                                                           .isEnabled = true,
                                                           .second = true};
        QTest::newRow("shuffle checked") << ControlCase{.icon = "power_green",
                                                        .enabled = "11111",
                                                        .checked = "00010",
                                                        .control = 3,
                                                        .isEnabled = true,
                                                        .highlighted = true};
        // A checked flag alone does not highlight: control 1 has '1' in checked but '0' in
        // enabled.
        QTest::newRow("checked but not enabled") << ControlCase{
            .icon = "power_gray", .enabled = "10111", .checked = "01000", .control = 1};
        // Every enabled flag is set, yet the control is off because the room's icon overrides
        // them.
        QTest::newRow("unpowered room") << ControlCase{
            .icon = "power_blue", .enabled = "11111", .checked = "00000", .control = 0};
        // Control 4 lies past the end of "11", so it is disabled, while its second glyph still
        // shows.
        QTest::newRow("flags too short") << ControlCase{
            .icon = "power_green", .enabled = "11", .checked = "", .control = 4, .second = true};
    }

    void controlsFollowFlagsAndPower() {
        QFETCH(ControlCase, row);
        show(row.icon, row.enabled, row.checked);
        QCOMPARE(footer().isEnabled(row.control), row.isEnabled);
        QCOMPARE(footer().isHighlighted(row.control), row.highlighted);
        QCOMPARE(footer().showsSecondGlyph(row.control), row.second);
        // The view's control object says the same.
        TransportControl* control = nullptr;
        for (TransportControl* candidate : footer().controlList()) {
            if (candidate->control() == row.control) {
                control = candidate;
            }
        }
        // Stops the test if no listed control has this number, before the pointer is used.
        QVERIFY(control);
        QCOMPARE(control->enabled(), row.isEnabled);
        QCOMPARE(control->highlighted(), row.highlighted);
    }

    void playGlyphShowsPauseInItsSecondForm() {
        show("power_green", "11111", "00000");
        QCOMPARE(footer().glyph(PlayerFooterState::PlayPause), QStringLiteral("pause"));
        // Publishing again on the same footer shows that the glyph follows the current room icon
        // rather than the first one seen.
        show("power_blue", "11111", "00000");
        QCOMPARE(footer().glyph(PlayerFooterState::PlayPause), QStringLiteral("play"));
        QCOMPARE(footer().glyph(PlayerFooterState::Shuffle), QString(QChar(0xE818)));
        QCOMPARE(footer().glyph(PlayerFooterState::Repeat), QString(QChar(0xE811)));
    }

    void tapsAndSeekSendThePlayerCommand() {
        show("power_green", "11111", "00000");
        QVERIFY(footer().positionRowVisible());
        QCOMPARE(footer().positionText(), QStringLiteral("1:07"));
        QCOMPARE(footer().durationText(), QStringLiteral("4:05"));
        for (int control : footer().controlOrder()) {
            footer().tap(control);
        }
        footer().seek(42.7);
        // Commands appear in controlOrder(), not in control number order. The play control sends
        // pause because the room is playing, and 42.7 is cut to 42, not rounded to 43.
        QCOMPARE(sent(), (QStringList{"#R0001:player:shuffle", "#R0001:player:previous",
                                      "#R0001:player:pause", "#R0001:player:next",
                                      "#R0001:player:repeat", "#R0001:player:seek:42"}));
    }

    void positionRowOnlyWhileExpanded() {
        show("power_green", "11111", "00000");
        f->state->playerBar()->setExpanded(false);
        // Collapsing hides the row only; seeking itself stays allowed.
        QVERIFY(footer().seekable());
        QVERIFY(!footer().positionRowVisible());
    }
};

// Runs on a QCoreApplication, so code reached from these tests must not need a GUI application.
// The moc include that follows is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPlayerFooterState)
#include "tst_playerfooterstate.moc"
