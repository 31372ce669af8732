// The user, room and zone menu's decisions, without a view: header and tabs, the entries with
// their power symbols, update markers and direct-room button, what each control hands to the
// host, drag and drop with its positions, and the panel's size.
#include "drawerfixture.h"
#include <drawer/choralinkpopupmenustate.h>
#include <ui/glyph.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace DrawerTest;

namespace {

// The two ids differ only in their last character, so a control that picks the wrong room shows up
// as a mismatch in the expected strings.
const QString kA = QStringLiteral("0123456789ABA");
const QString kB = QStringLiteral("0123456789ABB");

// Puts the state on the fixture's model and stands in for the host: what the state signals is only
// recorded, not acted on. The connections capture this, so a Menu has to stay where it was built.
struct Menu : Model {
    std::unique_ptr<ChoralinkPopupMenuState> state;
    ConsoleLog log;
    QStringList chosen;
    QStringList sent;
    QStringList switches;
    int closes = 0;

    Menu() {
        // Made in the constructor's body, when the base with its model and the lists the signals
        // write to already exist.
        state = std::make_unique<ChoralinkPopupMenuState>(model, translate());
        // Choosing an entry arrives by itemTapped, while its power, update and direct-room
        // controls and a finished drop arrive by actionTapped. The two lists stay apart so that a
        // test also sees which way an action went.
        QObject::connect(state.get(), &ChoralinkPopupMenuState::itemTapped,
                         [this](const QString& a) { chosen << a; });
        QObject::connect(state.get(), &ChoralinkPopupMenuState::actionTapped,
                         [this](const QString& a) { sent << a; });
        QObject::connect(state.get(), &ChoralinkPopupMenuState::switchRequested,
                         [this](const QString& w) { switches << w; });
        QObject::connect(state.get(), &ChoralinkPopupMenuState::closeRequested,
                         [this] { ++closes; });
    }
    const PopupMenuEntry& entry(int position) const {
        // Stands in for a position without an entry, so that a missing row fails a comparison
        // instead of dereferencing null. It is static because the method returns a reference.
        static const PopupMenuEntry none;
        const PopupMenuEntry* e = state->entries()->entryAt(position);
        return e ? *e : none;
    }
    QStringList lines() const { return log.lines("choralink.popupmenu"); }
};

// The menu shown and how its header and panel look.
struct HeaderCase {
    QString window;
    // The two availability flags are what the test passes to show(); the fields after them are
    // what it expects back.
    bool roomsAvailable = false;
    bool zonesAvailable = false;
    bool roomsTab = false;
    bool zonesTab = false;
    bool roomsActive = false;
    bool zonesActive = false;
    // Only a lone rooms tab is indented, by 8; with both tabs the margin is 0.
    int tabsLeftMargin = 0;
    bool strip = false;
    // Also gives the expected edge margin: 48 when set, 12 otherwise.
    bool leftEdge = false;
    int width = 0;
    bool power = false;
    // A tap on each tab: the window asked for, or nothing for the active one.
    QStringList switches;
};

} // namespace

// The macro specialises a global Qt template, so it stands outside the namespaces, after the
// complete type and before the first addColumn<HeaderCase>.
Q_DECLARE_METATYPE(HeaderCase)

class TestPopupMenuState : public QObject {
    Q_OBJECT

private slots:
    // Fields a row leaves out keep the struct's defaults, so a row without .switches expects both
    // tab taps to do nothing. Designated initialisers must follow the order in which HeaderCase
    // declares its fields.
    void header_data() {
        QTest::addColumn<HeaderCase>("c");
        QTest::newRow("users: left, no tabs, no power")
            << HeaderCase{.window = "0", .strip = true, .leftEdge = true, .width = 164};
        QTest::newRow("rooms alone: one tab, left-aligned and inactive for taps")
            << HeaderCase{.window = "1",
                          .roomsAvailable = true,
                          .roomsTab = true,
                          .roomsActive = true,
                          .tabsLeftMargin = 8,
                          .strip = true,
                          .width = 224,
                          .power = true};
        // Of the taps on "1" and then "9", the first hits the active tab and asks for nothing, so
        // only "9" is recorded.
        QTest::newRow("rooms and zones: both tabs, no strip") << HeaderCase{.window = "1",
                                                                            .roomsAvailable = true,
                                                                            .zonesAvailable = true,
                                                                            .roomsTab = true,
                                                                            .zonesTab = true,
                                                                            .roomsActive = true,
                                                                            .width = 224,
                                                                            .power = true,
                                                                            .switches = {"9"}};
        QTest::newRow("zones shown: the rooms tab switches back")
            << HeaderCase{.window = "9",
                          .roomsAvailable = true,
                          .zonesAvailable = true,
                          .roomsTab = true,
                          .zonesTab = true,
                          .zonesActive = true,
                          .width = 224,
                          .power = true,
                          .switches = {"1"}};
    }
    // Every row publishes all three windows, so tabs can't be derived from what the model holds:
    // in the row with rooms alone window "9" has an entry too, yet no zones tab may appear.
    void header() {
        QFETCH(HeaderCase, c);
        Menu m;
        m.publish("0", items({user("1", "Anna", "1")}));
        m.publish("1", items({room(kA, "Kitchen", "1")}));
        m.publish("9", items({zone("1", "Ground")}));
        m.state->show(c.window, c.roomsAvailable, c.zonesAvailable);
        const ChoralinkPopupMenuState& s = *m.state;
        QCOMPARE(s.usersMenu(), c.window == u"0");
        QCOMPARE(s.roomsTabShown(), c.roomsTab);
        QCOMPARE(s.zonesTabShown(), c.zonesTab);
        QCOMPARE(s.roomsTabActive(), c.roomsActive);
        QCOMPARE(s.zonesTabActive(), c.zonesActive);
        QCOMPARE(s.tabsLeftMargin(), c.tabsLeftMargin);
        QCOMPARE(s.stripShown(), c.strip);
        QCOMPARE(s.leftEdge(), c.leftEdge);
        QCOMPARE(s.edgeMargin(), c.leftEdge ? 48 : 12);
        QCOMPARE(s.panelWidth(), c.width);
        QCOMPARE(m.entry(0).powerShown, c.power);
        QCOMPARE(s.usersCaption(), u"Users"_qs);
        // Both tabs are tapped in each row, even where they are not shown. The recorded request
        // does not lead to another show(), so the second tap is still judged against the row's
        // window.
        m.state->tapTab(u"1"_qs);
        m.state->tapTab(u"9"_qs);
        QCOMPARE(m.switches, c.switches);
    }

    void entries() {
        Menu m;
        // Attached before the first publish, so the row changes made by publish and show() are
        // checked too; a broken model rule fails the test.
        QAbstractItemModelTester tester(m.state->entries());
        // The caption holds a single backslash followed by "alarm". The shown caption ends before
        // the backslash and keeps the space, giving "Living ".
        Entry green = room(kA, "Living \\alarm", "1");
        // A full address here and relative paths below: the power symbol has to be recognised
        // either way.
        green.icon = u"http://h/icons/power_green.png"_qs;
        // "Download" gives a marker that is shown but can't be tapped; "Success", on the kitchen
        // below, gives one that can.
        Entry blue = room(kB, "Bedroom", {}, "Download");
        blue.icon = u"icons/power_blue.png"_qs;
        Entry gray = room(u"0123456789ABC"_qs, "Kitchen", {}, "Success");
        gray.icon = u"icons/power_gray.png"_qs;
        Entry off = room(u"0123456789ABD"_qs, "Office");
        off.icon = u"icons/power_off.png"_qs;
        // The button sits between the first two rooms, so positions must count listed entries:
        // Bedroom is entry 1, although it is item 2 of the window. The button carries the id of
        // Living, which therefore is the one entry with directRoom set.
        m.publish("1", items({green, directButton(kA), blue, gray, off}));
        m.state->show(u"1"_qs, true, false);
        // The button is not listed.
        QCOMPARE(m.state->entries()->count(), 4);

        struct Expected {
            QString caption;
            bool active;
            bool square;
            int size;
            bool bright;
            bool update;
            bool updateEnabled;
            // 0 means no glyph. The comparison passes it through glyphText() like the others.
            char16_t glyph;
            bool direct;
        };
        // In the order of the listed entries. The gray symbol is expected at size 23, the other
        // three at 22.
        const Expected expected[] = {
            {"Living ", true, false, 22, true, false, false, 0, true},
            {"Bedroom", false, true, 22, false, true, false, Glyph::updateRunning, false},
            {"Kitchen", false, true, 23, true, true, true, Glyph::drawerUpdate, false},
            {"Office", false, false, 22, false, false, false, 0, false},
        };
        for (int i = 0; i < 4; ++i) {
            const PopupMenuEntry& e = m.entry(i);
            const Expected& x = expected[i];
            QCOMPARE(e.caption, x.caption);
            QCOMPARE(e.active, x.active);
            QCOMPARE(e.powerSquare, x.square);
            QCOMPARE(e.powerSize, x.size);
            QCOMPARE(e.powerBright, x.bright);
            QCOMPARE(e.updateShown, x.update);
            QCOMPARE(e.updateEnabled, x.updateEnabled);
            QCOMPARE(e.updateGlyph, Glyph::glyphText(x.glyph));
            QCOMPARE(e.directRoom, x.direct);
            QCOMPARE(e.objectName, u"menuEntry"_qs + QString::number(i));
        }
        QCOMPARE(m.entry(3).accessibleName, u"Room Office"_qs);
        QCOMPARE(m.entry(3).powerName, u"Room Office, power"_qs);
        QCOMPARE(m.entry(2).updateName, u"Reboot to apply update"_qs);

        // What each control hands on.
        m.state->select(1);
        // Power sends the entry's own action with ":power" added, while the update below sends the
        // bare room id with ":reboot".
        m.state->tapPower(3);
        m.state->tapUpdate(1); // under way: nothing
        m.state->tapUpdate(2);
        m.state->tapDirectRoom(0);
        m.state->tapDirectRoom(1); // not its room: nothing
        QCOMPARE(m.chosen, QStringList{u"menu:room:#R"_qs + kB});
        // Three actions from five taps, in tap order; the running update and the entry without a
        // direct room leave no trace.
        QCOMPARE(m.sent, (QStringList{u"menu:room:#R0123456789ABD:power"_qs,
                                      u"#R0123456789ABC:reboot"_qs, u"menu:direct:#R"_qs + kA}));
        // A direct-room tap is sent but not logged, and the tap on the running update is neither.
        QCOMPARE(m.lines(),
                 (QStringList{"ChoralinkPopupMenu: select: 1", "ChoralinkPopupMenu: tap power",
                              "Reboot room: #R0123456789ABC"}));

        // With a devices window the rooms carry no update markers.
        m.publish("12", items({device("d1", "Player")}));
        // There is no new show() in between: publishing window "12" alone has to refresh the
        // entries of the window on display. The entries are fetched again for that reason.
        QVERIFY(!m.entry(1).updateShown);
        QVERIFY(!m.entry(2).updateShown);
    }

    void usersHaveNoPower() {
        Menu m;
        m.publish("0", items({user("1", "Anna", "1"), user("2", "Ben")}));
        m.state->show(u"0"_qs, false, false);
        QVERIFY(!m.entry(0).powerShown);
        QVERIFY(!m.entry(0).keyControls.contains(u"power"_qs));
        // Tapped although the symbol is hidden: the state itself must refuse, and without a log
        // line, rather than rely on the view.
        m.state->tapPower(0);
        QVERIFY(m.sent.isEmpty());
        QVERIFY(m.lines().isEmpty());
    }

    // Needs no window shown or published. A tap on the panel is logged but does not ask to close;
    // only the tap outside does.
    void outsideAndInside() {
        Menu m;
        m.state->tapPanel();
        QCOMPARE(m.closes, 0);
        m.state->tapOutside();
        QCOMPARE(m.closes, 1);
        QCOMPARE(m.lines(), (QStringList{"ChoralinkPopupMenu: Do not close popup",
                                         "ChoralinkPopupMenu: close popup"}));
    }

    // What is sent is the dragged entry's dragAction followed by the target's position within its
    // own kind. The first zone is entry 2, so entry 3 dropped on entry 4 gives "zdrag:3:" and 4 -
    // 2 = 2.
    void dropPositions_data() {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("sent");
        // Entries 0 and 1 are rooms, 2 to 4 zones of the rooms menu.
        QTest::newRow("zone onto the entry at 4: zones count from the first zone")
            << 3 << 4 << true << QStringList{"zdrag:3:2"};
        QTest::newRow("room onto the entry at 1: its own position")
            << 0 << 1 << true << QStringList{"rdrag:0:1"};
        QTest::newRow("room onto a zone: refused") << 0 << 4 << false << QStringList{};
    }
    void dropPositions() {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(bool, taken);
        QFETCH(QStringList, sent);
        Menu m;
        ChoralinkItemList list;
        for (int i = 0; i < 5; ++i) {
            const bool isZone = i >= 2;
            // A zone's action starts with its room's id and has "menu:zone:" further in, whereas a
            // room's starts with "menu:room:". The dragAction ends in a colon so that the position
            // can follow directly.
            Entry e{.action = (isZone ? u"#R0123456789ABA:menu:zone:#Z"_qs : u"menu:room:#R"_qs) +
                              QString::number(i),
                    .caption = QString::number(i),
                    .dragAction =
                        (isZone ? u"zdrag:"_qs : u"rdrag:"_qs) + QString::number(i) + u":"_qs};
            list << item(e);
        }
        // The test keeps the list because the state marks the published items themselves, and
        // their checked value is read back through it below.
        m.publish("1", list);
        m.state->show(u"1"_qs, true, true);
        m.state->dragStarted(dragged);
        QCOMPARE(m.state->draggedEntry(), dragged);
        QCOMPARE(m.state->dragEntered(target), taken);
        // 2 marks a target that would take the drop, while the drag is over it; a refused target
        // stays at 0.
        QCOMPARE(list.at(target)->checked, taken ? 2 : 0);
        // Called for the refused row too, where it must send nothing and leave the target
        // unmarked.
        m.state->dropped(target);
        m.state->dragEnded();
        QCOMPARE(m.sent, sent);
        // The drop turns the hover mark 2 into 1, which remains after the drag has ended.
        QCOMPARE(list.at(target)->checked, taken ? 1 : 0);
        QCOMPARE(m.state->draggedEntry(), -1);
        if (taken) {
            // The log names the position in the whole list, 4 for the zone row, while the action
            // sent for the same drop carries 2.
            QCOMPARE(m.lines(), QStringList{u"onAccept "_qs + list.at(dragged)->toString() +
                                            u" index="_qs + QString::number(target)});
        }
    }

    // The rooms window holds a user as entry 2 here, so the refusal comes from the kinds of the
    // two entries and not from different windows.
    void userOntoRoomIsRefusedRoomOntoRoomTaken() {
        Menu m;
        m.publish("1", items({room(kA, "Kitchen"), room(kB, "Office"), user("1", "Anna")}));
        m.state->show(u"1"_qs, true, false);
        m.state->dragStarted(2);
        QVERIFY(!m.state->dragEntered(0));
        QCOMPARE(m.entry(0).item->checked, 0);
        m.state->dragLeft(0);
        // Ends the refused drag before another entry is picked up, so the second drag starts
        // clean.
        m.state->dragEnded();
        m.state->dragStarted(1);
        QVERIFY(m.state->dragEntered(0));
        QCOMPARE(m.entry(0).item->checked, 2);
        m.state->dragLeft(0);
        // Leaving without a drop takes the mark back to 0, unlike a drop, which leaves 1.
        QCOMPARE(m.entry(0).item->checked, 0);
    }

    void longListsStopAtTheScreensBottom() {
        Menu m;
        ChoralinkItemList list;
        for (int i = 0; i < 30; ++i) {
            // The number is padded to two digits, so each id is distinct and as long as kA: 7
            // gives "0123456789A07".
            list << item(room(QStringLiteral("0123456789A%1").arg(i, 2, 10, QLatin1Char('0')),
                              QString::number(i)));
        }
        m.publish("1", list);
        m.state->show(u"1"_qs, true, false);
        m.state->setTopOffset(50);
        // 30 rows of 42 make 1260, unlimited as long as no screen height is set.
        QCOMPARE(m.state->listHeight(), 30.0 * 42); // the screen's height not yet known
        m.state->setScreenHeight(800);
        // 800 less the offset of 50 and the panel's other 39 leaves 711 for the list, less than
        // the 1260 it wants; the panel then takes the full 750 below the offset.
        QCOMPARE(m.state->listHeight(), 800.0 - 50 - 39);
        QCOMPARE(m.state->panelHeight(), 800.0 - 50);
        // Three rows need 126 and fit, so list and panel shrink to their content on the publish
        // alone, without another show().
        m.publish("1", ChoralinkItemList(list.mid(0, 3)));
        QCOMPARE(m.state->listHeight(), 3.0 * 42);
        QCOMPARE(m.state->panelHeight(), 3.0 * 42 + 39);
    }

    // The panel opens below the caption that opened it, inside the screen's edge margins (48 at
    // the left for the users, 12 at the right for rooms and zones).
    void panelOpensUnderItsCaption_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<double>("screenWidth");
        // An empty rectangle stands for a caption that is not there.
        QTest::addColumn<QRectF>("users");
        QTest::addColumn<QRectF>("rooms");
        QTest::addColumn<double>("x");
        const QRectF user(48, 0, 150, 50);
        const QRectF room(300, 0, 150, 50);
        const QRectF none;
        QTest::newRow("users, wide") << "0" << 1400.0 << user << room << 48.0;
        QTest::newRow("users, caption further in")
            << "0" << 1400.0 << QRectF(90, 0, 150, 50) << room << 90.0;
        // The caption's left edge of 10 lies inside the margin, so the panel is held at 48.
        QTest::newRow("users, caption left of the margin")
            << "0" << 1400.0 << QRectF(10, 0, 150, 50) << room << 48.0;
        QTest::newRow("users, no caption") << "0" << 1400.0 << none << none << 48.0;
        QTest::newRow("rooms, wide") << "1" << 1400.0 << user << room << 300.0;
        QTest::newRow("rooms, very wide") << "1" << 2560.0 << user << room << 300.0;
        // Zones have no caption of their own and open under the rooms caption.
        QTest::newRow("zones from the room caption") << "9" << 1400.0 << user << room << 300.0;
        // Under its caption the panel would end at 190 + 224 = 414, past 400 - 12 = 388, so it
        // moves left to 164.
        QTest::newRow("rooms, phone: at the right edge")
            << "1" << 400.0 << user << QRectF(190, 0, 110, 50) << 400.0 - 224 - 12;
        QTest::newRow("rooms, no caption") << "1" << 1400.0 << user << none << 1400.0 - 224 - 12;
        // 200 - 224 - 12 would be -36; the position stops at 0, which keeps the panel's left side
        // visible.
        QTest::newRow("rooms, screen narrower than the panel")
            << "1" << 200.0 << user << room << 0.0;
    }
    void panelOpensUnderItsCaption() {
        QFETCH(QString, window);
        QFETCH(double, screenWidth);
        QFETCH(QRectF, users);
        QFETCH(QRectF, rooms);
        QFETCH(double, x);
        Menu m;
        m.publish("0", items({user("1", "Anna", "1")}));
        m.publish("1", items({room(kA, "Kitchen", "1")}));
        m.publish("9", items({zone("1", "Ground")}));
        m.state->show(window, true, true);
        // Set up after show(), so that only the signals of the three setters count. At least one
        // must come, or a view would keep the old position; how many is left open.
        QSignalSpy changed(m.state.get(), &ChoralinkPopupMenuState::changed);
        m.state->setScreenWidth(screenWidth);
        m.state->setUsersAnchor(users);
        m.state->setRoomsAnchor(rooms);
        QCOMPARE(m.state->panelX(), x);
        QVERIFY(!changed.isEmpty());
    }

    void keyboard() {
        Menu m;
        m.publish("1", items({room(kA, "Kitchen", {}, "Success"), directButton(kA)}));
        m.state->show(u"1"_qs, true, false);
        // -1 means no entry is current yet, and a step forward lands on the first.
        QCOMPARE(m.state->nextEntry(-1, 1), 0);
        // With the button not listed there is just one entry, so a step forward stays on it.
        QCOMPARE(m.state->nextEntry(0, 1), 0);
        // The order matters: the loop below activates the controls in turn, and the actions
        // expected in sent follow it.
        QCOMPARE(m.state->keyControls(0), (QStringList{"entry", "update", "direct", "power"}));
        for (const QString& control : m.state->keyControls(0)) {
            m.state->activate(0, control);
        }
        // Of the four controls only "entry" reaches chosen; the other three are in sent, with the
        // same actions their taps give.
        QCOMPARE(m.chosen.size(), 1);
        QCOMPARE(m.sent, (QStringList{u"#R"_qs + kA + u":reboot"_qs, u"menu:direct:#R"_qs + kA,
                                      u"menu:room:#R"_qs + kA + u":power"_qs}));
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestPopupMenuState)
#include "tst_popupmenustate.moc"
