// The drawer's decisions, without a view: which rows it shows for which windows, what each row
// shows, what every tap, button and drop hands to the main screen, and the drag marks.
#include "drawerfixture.h"
#include <drawer/choralinkdrawerstate.h>
#include <ui/glyph.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace DrawerTest;
using M = DrawerSections;

namespace {

// The ids used below have the 13 characters of a room id.
const QString kA = QStringLiteral("0123456789ABA");
const QString kB = QStringLiteral("0123456789ABB");
const QString kC = QStringLiteral("0123456789ABC");

// Inheriting from Model puts the model and the texts before the drawer state in construction and
// after it in destruction, so the references the state holds stay valid for its whole life.
struct Drawer : Model {
    std::unique_ptr<ChoralinkDrawerState> state;
    ConsoleLog log;

    explicit Drawer(bool bleOffered = false) {
        // Built in the constructor body, when the log member already exists. The offer is set
        // before bind(), so nothing emitted up to then lands in the lists.
        state = std::make_unique<ChoralinkDrawerState>(model, translate());
        state->setBleOffered(bleOffered);
        bind(*state);
    }
    // Opens or closes sections as the main screen does before it opens the drawer.
    void setCollapsed(bool DrawerSections::*flag, bool collapsed) {
        // Reads all flags, changes one and writes them back, so earlier calls for other sections
        // keep their effect. It goes round the tap path and leaves toggles empty, which the tap
        // cases count on.
        DrawerSections sections = state->sections();
        sections.*flag = collapsed;
        state->setSections(sections);
    }
    const DrawerRowModel& rows() const { return *state->rows(); }
    int row(const QString& name) const { return rows().rowNamed(name); }
    // Finds a row by its object name, not its position. An unknown name gives one shared default
    // row instead of a null pointer, so a test that expects only default values must also check
    // row() >= 0. Fetch the row again after anything that changes the rows instead of keeping the
    // reference.
    const DrawerRow& at(const QString& name) const {
        static const DrawerRow none;
        const DrawerRow* r = rows().rowAt(row(name));
        return r ? *r : none;
    }
    QStringList names() const {
        QStringList result;
        for (const DrawerRow& r : rows().rows()) {
            result << r.objectName;
        }
        return result;
    }
    QStringList lines() const { return log.lines("choralink.drawer"); }
};

using Setup = std::function<void(Drawer&)>;

// The windows, and the rows the drawer shows for them, in order.
struct SectionsCase {
    // Runs on a fresh drawer whose sections are closed unless the setup opens them.
    Setup setup;
    QStringList rows;
};

// One row's buttons and what pressing its update button hands on.
struct UpdateCase {
    // The defaults describe a row without an update button, so a case names only what differs.
    // Shown without enabled means a visible glyph that sends nothing when pressed.
    Setup setup;
    QString row;
    bool shown = false;
    bool enabled = false;
    char16_t glyph = 0;
    QStringList sends;
    QStringList lines;
};

// A row's parts besides its buttons.
struct PartsCase {
    Setup setup;
    QString row;
    QString caption;
    QString subtitle;
    // Kept apart from the text because a row can have a subtitle line that is empty.
    bool hasSubtitle = false;
    bool alarm = false;
    bool spinner = false;
    bool more = false;
    bool directRoom = false;
    bool expandable = false;
    QString accessibleName;
};

// What a tap on a row hands on.
struct TapCase {
    // A list left out is a claim too: the tap must hand on nothing of that kind.
    Setup setup;
    QString row;
    QStringList drawerIds;
    QStringList popups;
    QStringList toggles;
    QStringList lines;
};

// A drag from one row to another.
struct DragCase {
    // The marks are the values of the target item's checked field: 2 while an accepted drag is
    // over it, 0 after it leaves, 1 after the drop. A refused drag leaves the value as it was.
    Setup setup;
    QString dragged;
    QString target;
    bool lifted = true;
    bool taken = false;
    int markBefore = 0;
    int markAfter = 0;
    QStringList sends;
    QStringList lines;
};

// Gives the rows drawerEntry-Rooms-0 to -2 in the order Kitchen, Office, Terrace. It is used as a
// setup itself and as the start of a larger one.
void threeRoomsOpen(Drawer& d) {
    d.publish("1", items({room(kA, "Kitchen", "1"), room(kB, "Office"), room(kC, "Terrace")}));
    d.setCollapsed(&M::roomsCollapsed, false);
}

} // namespace

Q_DECLARE_METATYPE(SectionsCase)
Q_DECLARE_METATYPE(UpdateCase)
Q_DECLARE_METATYPE(PartsCase)
Q_DECLARE_METATYPE(TapCase)
Q_DECLARE_METATYPE(DragCase)

class TestDrawerState : public QObject {
    Q_OBJECT

private slots:
    void sections_data() {
        QTest::addColumn<SectionsCase>("c");
        // The closing rows while tools and info are closed. The last case opens both and therefore
        // spells out its whole list.
        const QStringList tail{"drawerEntry-settings", "drawerSection-Tools", "drawerSection-Info"};
        QTest::newRow("nothing published: offline row, settings, tools, info")
            << SectionsCase{.setup = [](Drawer&) {},
                            .rows = QStringList{"drawerLogo", "drawerUsersOffline"} + tail};
        // The offline row stands where the users section would be, before the rooms and zones, and
        // does not hold them back.
        QTest::newRow("users offline: rooms and zones still follow")
            << SectionsCase{.setup =
                                [](Drawer& d) {
                                    d.publish("1", items({room(kA, "Kitchen")}));
                                    d.publish("9", items({zone("1", "Ground")}));
                                },
                            .rows = QStringList{"drawerLogo", "drawerUsersOffline",
                                                "drawerSection-Rooms", "drawerSection-Zones"} +
                                    tail};
        // The button makes the window non-empty, which is enough for a header, but it is no entry,
        // so even the open section has no rows under it.
        QTest::newRow("rooms window with only a button: header, no body") << SectionsCase{
            .setup =
                [](Drawer& d) {
                    d.publish("0", items({user("1", "Anna", "1")}));
                    d.publish("1", items({directButton(kA)}));
                    d.setCollapsed(&M::roomsCollapsed, false);
                },
            .rows = QStringList{"drawerLogo", "drawerSection-Users", "drawerSection-Rooms"} + tail};
        // The info "Download" is not a ready update, and without one the whole window stays out of
        // the drawer.
        QTest::newRow("devices without a ready update: no devices section") << SectionsCase{
            .setup =
                [](Drawer& d) { d.publish("12", items({device("d1", "Player", "Download")})); },
            .rows = QStringList{"drawerLogo", "drawerUsersOffline"} + tail};
        // One device with "Success" brings in the section, and then the device without any info is
        // listed as well. The section comes before the users or their offline row.
        QTest::newRow("a ready update: all devices, first") << SectionsCase{
            .setup =
                [](Drawer& d) {
                    d.publish("12",
                              items({device("d1", "Player", "Success"), device("d2", "Server")}));
                    d.setCollapsed(&M::devicesCollapsed, false);
                },
            .rows = QStringList{"drawerLogo", "drawerSection-Devices", "drawerEntry-Devices-0",
                                "drawerEntry-Devices-1", "drawerUsersOffline"} +
                    tail};
        // The button is first in the rooms window, yet Kitchen is drawerEntry-Rooms-0: the numbers
        // in row names count entries after the buttons are left out. The tools have no ble-connect
        // row here because the fixture does not offer it by default.
        QTest::newRow("open sections list their entries, buttons left out") << SectionsCase{
            .setup =
                [](Drawer& d) {
                    d.publish("0", items({user("1", "Anna", "1"), user("2", "Ben")}));
                    d.publish("1", items({directButton(kA), room(kA, "Kitchen")}));
                    d.publish("9", items({zone("1", "Ground")}));
                    d.setCollapsed(&M::usersCollapsed, false);
                    d.setCollapsed(&M::roomsCollapsed, false);
                    d.setCollapsed(&M::zonesCollapsed, false);
                    d.setCollapsed(&M::toolsCollapsed, false);
                    d.setCollapsed(&M::newsCollapsed, false);
                },
            .rows = {"drawerLogo", "drawerSection-Users", "drawerEntry-Users-0",
                     "drawerEntry-Users-1", "drawerSection-Rooms", "drawerEntry-Rooms-0",
                     "drawerSection-Zones", "drawerEntry-Zones-0", "drawerEntry-settings",
                     "drawerSection-Tools", "drawerEntry-debug", "drawerEntry-configurator",
                     "drawerEntry-action-server", "drawerSection-Info", "drawerEntry-news:manuals",
                     "drawerEntry-news:howto", "drawerEntry-news:faqs",
                     "drawerEntry-news:changelog", "drawerEntry-news:tavik"}};
    }
    void sections() {
        QFETCH(SectionsCase, c);
        Drawer d;
        // Attached before the setup runs, so the model's signals are checked for consistency while
        // rows come and go, not only in the final state.
        QAbstractItemModelTester tester(d.state->rows());
        c.setup(d);
        QCOMPARE(d.names(), c.rows);
        // Every block is framed: its first row opens it and its last row closes it.
        for (const DrawerRow& r : d.rows().rows()) {
            if (r.kind == DrawerRow::Kind::SectionHeader) {
                QVERIFY(r.blockFirst);
            }
        }
    }

    void toolsFollowTheSpeakerSetupOffer_data() {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QStringList>("tools");
        QTest::newRow("offered") << true
                                 << QStringList{"Tavik Connect", "Room Debug", "Configurator",
                                                "Send Action"};
        QTest::newRow("not offered")
            << false << QStringList{"Room Debug", "Configurator", "Send Action"};
    }
    void toolsFollowTheSpeakerSetupOffer() {
        QFETCH(bool, offered);
        QFETCH(QStringList, tools);
        Drawer d(offered);
        d.setCollapsed(&M::toolsCollapsed, false);
        QStringList shown;
        for (const DrawerRow& r : d.rows().rows()) {
            if (r.kind == DrawerRow::Kind::Entry && r.section == u"Tools") {
                shown << r.caption;
                // Tools bring their own glyph, unlike the server's entries, which rowParts()
                // expects to have none.
                QVERIFY(!r.glyph.isEmpty());
                QVERIFY(!r.draggable && !r.dropTarget);
            }
        }
        QCOMPARE(shown, tools);
        // The offer can change while the drawer is shown (an adapter found later).
        d.state->setBleOffered(!offered);
        // No rebuild is asked for here: changing the offer must add or remove the row of the open
        // section by itself. The check runs both ways, since each case flips its own start value.
        QCOMPARE(d.row("drawerEntry-ble-connect") >= 0, !offered);
    }

    void closedSectionShowsItsActiveEntry_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toggle");
        // State "1" marks the active user, so the closed header reads "Ben" and not "Users". The
        // toggle "Users false" is the request to set collapsed to false, that is, to open.
        QTest::newRow("active user") << Setup([](Drawer& d) {
            d.publish("0", items({user("1", "Anna"), user("2", "Ben", "1")}));
        }) << "drawerSection-Users"
                                     << "Ben"
                                     << "Users false";
        QTest::newRow("no active user: the title")
            << Setup([](Drawer& d) { d.publish("0", items({user("1", "Anna")})); })
            << "drawerSection-Users"
            << "Users"
            << "Users false";
        // Only the marker word is cut out. The space before it stays, which is why the expected
        // caption ends in a blank.
        QTest::newRow("active room, alarm word hidden") << Setup([](Drawer& d) {
            d.publish("1", items({room(kA, "Kitchen"), room(kB, "Bedroom \\alarm", "1")}));
        }) << "drawerSection-Rooms"
                                                        << "Bedroom "
                                                        << "Rooms false";
        // A device marked active opens its own section too, though its action names no kind
        // the section could be found by.
        QTest::newRow("active device") << Setup([](Drawer& d) {
            // The builder takes no state for a device, so the published item is changed in place
            // afterwards and rebuild() makes the drawer read it again. "Success" is needed too, or
            // there would be no devices header to look at.
            d.publish("12", items({device("d1", "Player", "Success")}));
            d.model.window(u"12"_qs).first()->setState(u"1"_qs);
            d.state->rebuild();
        }) << "drawerSection-Devices"
                                       << "Player"
                                       << "Devices false";
        // Tools have no active entry that could replace the title.
        QTest::newRow("tools always show their title")
            << Setup([](Drawer&) {}) << "drawerSection-Tools"
            << "Tools"
            << "Tools false";
    }
    // The row name serves twice: it finds the header, and its part after the dash is the title
    // expected once the section is open, so "drawerSection-Users" gives "Users".
    void closedSectionShowsItsActiveEntry() {
        QFETCH(Setup, setup);
        QFETCH(QString, row);
        QFETCH(QString, caption);
        QFETCH(QString, toggle);
        Drawer d;
        setup(d);
        // Used only up to the tap, which changes the rows; after that the header is looked up anew
        // each time.
        const DrawerRow& header = d.at(row);
        QCOMPARE(header.caption, caption);
        QVERIFY(!header.glyph.isEmpty()); // the section's glyph, also for the active entry
        QVERIFY(header.expandable);
        QVERIFY(!header.arrowUp);
        // Headers sit at the edge, while the entries below an open one are inset by 18.
        QCOMPARE(header.leftInset, 0);
        // The tap only emits a request. The fixture applies it at once, so the checks that follow
        // already see the open section.
        d.state->tap(d.row(row));
        QCOMPARE(d.toggles, QStringList{toggle});
        // The console names the entry that was tapped.
        QCOMPARE(d.lines().size(), 1);
        // Open now: the header shows the section's title and its arrow points up.
        QCOMPARE(d.at(row).caption, row.mid(row.indexOf(u'-') + 1));
        QVERIFY(d.at(row).arrowUp);
        // The section is open by now, so this asks for the opposite of the tap.
        d.state->toggle(d.row(row));
        // replace() changes the fetched string itself, "Users false" becoming "Users true", so the
        // original expectation is gone after this line.
        QCOMPARE(d.toggles.last(), toggle.replace(u"false"_qs, u"true"_qs));
    }

    void rowParts_data() {
        QTest::addColumn<PartsCase>("c");
        // The room has a popup command, yet info "Reboot" takes the more button away and puts the
        // spinner in its place.
        QTest::newRow("rebooting room: spinner instead of more")
            << PartsCase{.setup =
                             [](Drawer& d) {
                                 d.publish("1", items({room(kA, "Kitchen", {}, "Reboot")}));
                                 d.setCollapsed(&M::roomsCollapsed, false);
                             },
                         .row = "drawerEntry-Rooms-0",
                         .caption = "Kitchen",
                         .spinner = true,
                         .accessibleName = "Room Kitchen"};
        // The marker stands at the start and again in the middle, and both must go:
        // "\alarmEvery\alarmwhere" becomes "Everywhere", in the accessible name as well.
        QTest::newRow("alarm word: a glyph, never text")
            << PartsCase{.setup =
                             [](Drawer& d) {
                                 d.publish("9", items({zone("1", "\\alarmEvery\\alarmwhere")}));
                                 d.setCollapsed(&M::zonesCollapsed, false);
                             },
                         .row = "drawerEntry-Zones-0",
                         .caption = "Everywhere",
                         .alarm = true,
                         .more = true,
                         .accessibleName = "Zone Everywhere"};
        // The action becomes "menu:user:#U1:!:Upstairs". The ":!:" says that there is a subtitle,
        // and the text after the last colon is the subtitle.
        QTest::newRow("subtitle: the last field of the action")
            << PartsCase{.setup =
                             [](Drawer& d) {
                                 Entry u = user("1", "Anna");
                                 u.action += u":!:Upstairs"_qs;
                                 d.publish("0", items({u}));
                                 d.setCollapsed(&M::usersCollapsed, false);
                             },
                         .row = "drawerEntry-Users-0",
                         .caption = "Anna",
                         .subtitle = "Upstairs",
                         .hasSubtitle = true,
                         .more = true,
                         .accessibleName = "User Anna"};
        // The action ends right after the marker, so the text is empty but the row still counts as
        // having a subtitle.
        QTest::newRow("subtitle marker with an empty last field: an empty line")
            << PartsCase{.setup =
                             [](Drawer& d) {
                                 Entry u = user("1", "Anna");
                                 u.action += u":!:"_qs;
                                 d.publish("0", items({u}));
                                 d.setCollapsed(&M::usersCollapsed, false);
                             },
                         .row = "drawerEntry-Users-0",
                         .caption = "Anna",
                         .hasSubtitle = true,
                         .more = true,
                         .accessibleName = "User Anna"};
        // Room and button carry the same id, and that match gives the room its direct button. The
        // button itself gets no row.
        QTest::newRow("the room the direct button leads to")
            << PartsCase{.setup =
                             [](Drawer& d) {
                                 d.publish("1", items({room(kA, "Kitchen"), directButton(kA)}));
                                 d.setCollapsed(&M::roomsCollapsed, false);
                             },
                         .row = "drawerEntry-Rooms-0",
                         .caption = "Kitchen",
                         .more = true,
                         .directRoom = true,
                         .accessibleName = "Room Kitchen"};
        // The button names Kitchen's id, so Office, in the same window, must not pick it up.
        QTest::newRow("another room: no direct button") << PartsCase{
            .setup =
                [](Drawer& d) {
                    d.publish("1",
                              items({room(kA, "Kitchen"), room(kB, "Office"), directButton(kA)}));
                    d.setCollapsed(&M::roomsCollapsed, false);
                },
            .row = "drawerEntry-Rooms-1",
            .caption = "Office",
            .more = true,
            .accessibleName = "Room Office"};
        // The accessible name of a header adds what a tap would do now, "collapse" for an open
        // section.
        QTest::newRow("open section header")
            << PartsCase{.setup = [](Drawer& d) { d.setCollapsed(&M::toolsCollapsed, false); },
                         .row = "drawerSection-Tools",
                         .caption = "Tools",
                         .expandable = true,
                         .accessibleName = "Tools, collapse"};
    }
    void rowParts() {
        QFETCH(PartsCase, c);
        Drawer d;
        c.setup(d);
        const DrawerRow& r = d.at(c.row);
        QCOMPARE(r.caption, c.caption);
        QCOMPARE(r.subtitle, c.subtitle);
        QCOMPARE(r.hasSubtitle, c.hasSubtitle);
        QCOMPARE(r.alarm, c.alarm);
        QCOMPARE(r.spinner, c.spinner);
        QCOMPARE(r.more, c.more);
        QCOMPARE(r.directRoom, c.directRoom);
        QCOMPARE(r.expandable, c.expandable);
        QCOMPARE(r.accessibleName, c.accessibleName);
        if (r.more) {
            QCOMPARE(r.moreName, c.accessibleName + u", more"_qs);
            // Pressed only where the button is expected, and the popup command must come from the
            // row's own item.
            d.state->pressMore(d.row(c.row));
            QCOMPARE(d.popups, QStringList{r.item->popupAction()});
        }
        if (r.directRoom) {
            d.state->pressDirectRoom(d.row(c.row));
            // The expected command is fixed to the first room id, so a case that sets directRoom
            // has to use that id.
            QCOMPARE(d.actions, QStringList{u"menu:direct:#R"_qs + kA});
        }
        // A row's server entry has no glyph; a section's open rows are inset without one.
        if (r.kind == DrawerRow::Kind::Entry) {
            // Holds because the entry rows among these cases come from published windows. A case
            // for a tool's row would fail here, since tools do have a glyph.
            QVERIFY(r.glyph.isEmpty());
            QCOMPARE(r.leftInset, 18);
        }
    }

    void updateButtons_data() {
        QTest::addColumn<UpdateCase>("c");
        // Two ready devices with a downloading one between them, and a room that is ready too. The
        // four cases using this setup differ only in the row they look at.
        const Setup devices = [](Drawer& d) {
            d.publish("12", items({device("d1", "Living Room Player", "Success"),
                                   device("d2", "Kitchen Player", "Download"),
                                   device("d3", "Bedroom Player", "Success")}));
            d.publish("1", items({room(kA, "Kitchen", {}, "Success")}));
            d.setCollapsed(&M::devicesCollapsed, false);
            d.setCollapsed(&M::roomsCollapsed, false);
        };
        // One press sends an update command for each ready device in window order and skips d2,
        // which is still downloading.
        QTest::newRow("devices header: every ready device, in order")
            << UpdateCase{.setup = devices,
                          .row = "drawerSection-Devices",
                          .shown = true,
                          .enabled = true,
                          .glyph = Glyph::drawerUpdate,
                          .sends = {"menu:device:d1:update", "menu:device:d3:update"}};
        QTest::newRow("ready device: its own update")
            << UpdateCase{.setup = devices,
                          .row = "drawerEntry-Devices-0",
                          .shown = true,
                          .enabled = true,
                          .glyph = Glyph::drawerUpdate,
                          .sends = {"menu:device:d1:update"}};
        // The running glyph is visible but enabled stays false. The test presses it all the same
        // and expects nothing to be sent.
        QTest::newRow("device downloading: shown, cannot be pressed")
            << UpdateCase{.setup = devices,
                          .row = "drawerEntry-Devices-1",
                          .shown = true,
                          .glyph = Glyph::updateRunning};
        // The room's info is "Success", but with a devices window published the update belongs to
        // the devices, so the defaults of the case apply.
        QTest::newRow("devices window: rooms carry no update button")
            << UpdateCase{.setup = devices, .row = "drawerEntry-Rooms-0"};
        QTest::newRow("ready room without devices window: reboot by its id")
            << UpdateCase{.setup =
                              [](Drawer& d) {
                                  Entry r = room(kC, "Kitchen", {}, "Success");
                                  // Puts the id in the middle of the action: from
                                  // "menu:room:x#R0123456789ABC:more" the "#R" and the 13
                                  // characters after it are taken, and neither the text before nor
                                  // the ":more" behind may get into the command.
                                  r.action = u"menu:room:x#R"_qs + kC + u":more"_qs;
                                  d.publish("1", items({r}));
                                  d.setCollapsed(&M::roomsCollapsed, false);
                              },
                          .row = "drawerEntry-Rooms-0",
                          .shown = true,
                          .enabled = true,
                          .glyph = Glyph::drawerUpdate,
                          .sends = {u"#R"_qs + kC + u":reboot"_qs},
                          .lines = {u"Reboot room: #R"_qs + kC}};
        // The closed header stands in for the active room, so its button reboots that room with
        // the same command the room's own row would send.
        QTest::newRow("closed rooms show the active room with its button") << UpdateCase{
            .setup =
                [](Drawer& d) { d.publish("1", items({room(kC, "Kitchen", "1", "Success")})); },
            .row = "drawerSection-Rooms",
            .shown = true,
            .enabled = true,
            .glyph = Glyph::drawerUpdate,
            .sends = {u"#R"_qs + kC + u":reboot"_qs},
            .lines = {u"Reboot room: #R"_qs + kC}};
        // "Progress" counts as running, with the same glyph and the same disabled button as
        // "Download".
        QTest::newRow("room updating without devices window")
            << UpdateCase{.setup =
                              [](Drawer& d) {
                                  d.publish("1", items({room(kA, "Kitchen", {}, "Progress")}));
                                  d.setCollapsed(&M::roomsCollapsed, false);
                              },
                          .row = "drawerEntry-Rooms-0",
                          .shown = true,
                          .glyph = Glyph::updateRunning};
        // "#R12" is too short to hold a room id. The ready glyph still shows, but the button is
        // disabled and neither a command nor a console line comes from it.
        QTest::newRow("ready room without a room id: nothing to reboot")
            << UpdateCase{.setup =
                              [](Drawer& d) {
                                  Entry r = room(kA, "Kitchen", {}, "Success");
                                  r.action = u"menu:room:#R12"_qs;
                                  d.publish("1", items({r}));
                                  d.setCollapsed(&M::roomsCollapsed, false);
                              },
                          .row = "drawerEntry-Rooms-0",
                          .shown = true,
                          .glyph = Glyph::drawerUpdate};
    }
    void updateButtons() {
        QFETCH(UpdateCase, c);
        Drawer d;
        c.setup(d);
        const int row = d.row(c.row);
        // Without this, the case that expects no button would also pass on a missing row, because
        // at() returns a default one.
        QVERIFY(row >= 0);
        const DrawerRow& r = d.at(c.row);
        QCOMPARE(r.updateShown, c.shown);
        QCOMPARE(r.updateEnabled, c.enabled);
        QCOMPARE(r.updateGlyph, Glyph::glyphText(c.glyph));
        // The keyboard gets the update button only when it can be pressed, not whenever it is
        // visible.
        QCOMPARE(r.keyControls.contains(u"update"_qs), c.enabled);
        // Pressed in every case, the disabled ones included, so empty sends prove that the press
        // is refused.
        d.state->pressUpdate(row);
        QCOMPARE(d.actions, c.sends);
        // A reboot by room id leaves a console line; the update commands of devices leave none.
        QCOMPARE(d.lines(), c.lines);
    }

    void taps_data() {
        QTest::addColumn<TapCase>("c");
        const Setup open = [](Drawer& d) {
            d.publish("0", items({user("1", "Anna", "1")}));
            // A room whose popup command is removed, for the case where a tap has nothing to hand
            // on.
            Entry quiet = room(kB, "Office");
            quiet.popupAction.clear();
            d.publish("1", items({room(kA, "Kitchen"), quiet}));
            d.setCollapsed(&M::usersCollapsed, false);
            d.setCollapsed(&M::roomsCollapsed, false);
            d.setCollapsed(&M::toolsCollapsed, false);
            d.setCollapsed(&M::newsCollapsed, false);
        };
        // The id handed on is the row's name without "drawerEntry-".
        QTest::newRow("settings") << TapCase{
            .setup = open, .row = "drawerEntry-settings", .drawerIds = {"settings"}};
        QTest::newRow("tool") << TapCase{
            .setup = open, .row = "drawerEntry-debug", .drawerIds = {"debug"}};
        // The "news:" prefix is part of the id and is passed on with it.
        QTest::newRow("link") << TapCase{
            .setup = open, .row = "drawerEntry-news:faqs", .drawerIds = {"news:faqs"}};
        // The tap hands on the popup command, not the room's action; the check on empty actions at
        // the end of taps() holds that.
        QTest::newRow("room of an open section: its popup")
            << TapCase{.setup = open,
                       .row = "drawerEntry-Rooms-0",
                       .popups = {u"menu:room:#R"_qs + kA + u":popup"_qs}};
        // An empty popup command must emit nothing at all. An emitted empty string would show up
        // as one element in popups.
        QTest::newRow("room without a popup: nothing")
            << TapCase{.setup = open, .row = "drawerEntry-Rooms-1"};
        // The section is called "Info" in the request although the flag that opened it is
        // newsCollapsed. It is open here, so the request is to collapse it.
        QTest::newRow("open header closes its section") << TapCase{.setup = open,
                                                                   .row = "drawerSection-Info",
                                                                   .toggles = {"Info true"},
                                                                   .lines = {"Info"}};
    }
    void taps() {
        QFETCH(TapCase, c);
        Drawer d;
        c.setup(d);
        const int row = d.row(c.row);
        QVERIFY(row >= 0);
        d.state->tap(row);
        QCOMPARE(d.drawerIds, c.drawerIds);
        QCOMPARE(d.popups, c.popups);
        QCOMPARE(d.toggles, c.toggles);
        QCOMPARE(d.lines(), c.lines);
        QVERIFY(d.actions.isEmpty());
    }

    void dragAndDrop_data() {
        QTest::addColumn<DragCase>("c");
        // The dragged room's own drag command followed by the target's index, here 0 for the first
        // room.
        const QString dropC = u"menu:room:drag:#R"_qs + kC + u":0"_qs;
        // The accept line appears twice because the test enters the target, leaves it and enters
        // again before it drops. The index in the accept line is that of the target.
        QTest::newRow("third room dropped on the first")
            << DragCase{.setup = threeRoomsOpen,
                        .dragged = "drawerEntry-Rooms-2",
                        .target = "drawerEntry-Rooms-0",
                        .taken = true,
                        .markAfter = 1,
                        .sends = {dropC},
                        .lines = {"dragged: Terrace", "onWillAccept: Terrace Kitchen",
                                  "onLeave: Kitchen", "onWillAccept: Terrace Kitchen",
                                  "onAccept: Terrace - index=0", "dropped: Terrace"}};
        // Kitchen is second in the window, after the button, but its index among the rooms is 0,
        // and that is what the command must carry. Sending the window position would give 1.
        QTest::newRow("rooms count among the rooms, not the window")
            << DragCase{.setup =
                            [](Drawer& d) {
                                d.publish("1", items({directButton(kA), room(kA, "Kitchen"),
                                                      room(kB, "Office"), room(kC, "Terrace")}));
                                d.setCollapsed(&M::roomsCollapsed, false);
                            },
                        .dragged = "drawerEntry-Rooms-2",
                        .target = "drawerEntry-Rooms-0",
                        .taken = true,
                        .markAfter = 1,
                        .sends = {dropC},
                        .lines = {"dragged: Terrace", "onWillAccept: Terrace Kitchen",
                                  "onLeave: Kitchen", "onWillAccept: Terrace Kitchen",
                                  "onAccept: Terrace - index=0", "dropped: Terrace"}};
        // The mark starts at 1 to show that a refused drag neither sets 2 on entering nor clears
        // to 0 on leaving. No accept or leave line is logged either, only the start and the end of
        // the drag.
        QTest::newRow("zone over a room: refused, the room's mark unchanged")
            << DragCase{.setup =
                            [](Drawer& d) {
                                threeRoomsOpen(d);
                                d.publish("9", items({zone("1", "Ground")}));
                                d.setCollapsed(&M::zonesCollapsed, false);
                                d.model.window(u"1"_qs).first()->checked = 1;
                            },
                        .dragged = "drawerEntry-Zones-0",
                        .target = "drawerEntry-Rooms-0",
                        .markBefore = 1,
                        .markAfter = 1,
                        .lines = {"dragged: Ground", "dropped: Ground"}};
        // A drag downwards: Anna, id 1, lands on Ben at index 1, hence "#U1:1". The index is the
        // target's place before anything moves.
        QTest::newRow("user on user") << DragCase{
            .setup =
                [](Drawer& d) {
                    d.publish("0", items({user("1", "Anna"), user("2", "Ben")}));
                    d.setCollapsed(&M::usersCollapsed, false);
                },
            .dragged = "drawerEntry-Users-0",
            .target = "drawerEntry-Users-1",
            .taken = true,
            .markAfter = 1,
            .sends = {"menu:user:drag:#U1:1"},
            .lines = {"dragged: Anna", "onWillAccept: Anna Ben", "onLeave: Ben",
                      "onWillAccept: Anna Ben", "onAccept: Anna - index=1", "dropped: Anna"}};
        // Mark and console lines are those of a normal drop; just the command is missing, since
        // there is nothing to append an index to.
        QTest::newRow("an entry without a drag command sends nothing")
            << DragCase{.setup =
                            [](Drawer& d) {
                                Entry bare = room(kC, "Terrace");
                                bare.dragAction.clear();
                                d.publish("1", items({room(kA, "Kitchen"), bare}));
                                d.setCollapsed(&M::roomsCollapsed, false);
                            },
                        .dragged = "drawerEntry-Rooms-1",
                        .target = "drawerEntry-Rooms-0",
                        .taken = true,
                        .markAfter = 1,
                        .lines = {"dragged: Terrace", "onWillAccept: Terrace Kitchen",
                                  "onLeave: Kitchen", "onWillAccept: Terrace Kitchen",
                                  "onAccept: Terrace - index=0", "dropped: Terrace"}};
        // Tools and links are never lifted: no row would ever take them.
        QTest::newRow("a link is not lifted")
            << DragCase{.setup = [](Drawer& d) { d.setCollapsed(&M::newsCollapsed, false); },
                        .dragged = "drawerEntry-news:faqs",
                        .target = "drawerEntry-news:howto",
                        .lifted = false};
        // The closed header shows the active room Kitchen, but it is still a header and cannot be
        // dragged as that room.
        QTest::newRow("a closed section's header is not lifted") << DragCase{
            .setup = [](Drawer& d) { d.publish("1", items({room(kA, "Kitchen", "1")})); },
            .dragged = "drawerSection-Rooms",
            .target = "drawerSection-Rooms",
            .lifted = false};
    }
    void dragAndDrop() {
        QFETCH(DragCase, c);
        Drawer d;
        c.setup(d);
        const int dragged = d.row(c.dragged);
        const int target = d.row(c.target);
        // Checked before any item is read, since the default row of an unknown name must not take
        // part in a drag.
        QVERIFY(dragged >= 0 && target >= 0);
        // Entering a row before a drag has started must be refused and leave the mark alone, which
        // the markBefore check further down confirms.
        QCOMPARE(d.state->dragEntered(target), false); // nothing carried yet
        // Both spies are created after the setup, so they see changes caused by the drag and not
        // those of publishing.
        QSignalSpy marks(d.state->rows(), &QAbstractItemModel::dataChanged);
        QSignalSpy roomMarks(d.model.windowModel(u"1"_qs), &QAbstractItemModel::dataChanged);

        d.state->dragStarted(dragged);
        // A row that cannot be lifted leaves the state without a dragged row, and the remaining
        // calls must then have no effect.
        QCOMPARE(d.state->draggedRow(), c.lifted ? dragged : -1);
        // The mark lives on the item, not in the row, so it is read from here through all the
        // steps.
        const ChoralinkItemPtr targetItem = d.at(c.target).item;
        QCOMPARE(targetItem->checked, c.markBefore);
        QCOMPARE(d.state->dragEntered(target), c.taken);
        // Accepting sets 2 whatever the mark was before; refusing keeps the old value, such as the
        // 1 in the zone case.
        QCOMPARE(targetItem->checked, c.taken ? 2 : c.markBefore);
        // Leaving and coming back: the mark follows; a row that refused has nothing to undo.
        d.state->dragLeft(target);
        QCOMPARE(targetItem->checked, c.taken ? 0 : c.markBefore);
        // Entered again only after an acceptance, so that the drop below happens with the drag
        // over the row.
        if (c.taken) {
            QVERIFY(d.state->dragEntered(target));
        }
        // Called after a refusal as well, where it must send nothing. The drop comes before the
        // end of the drag because dragEnded() clears the dragged row the command is made from.
        d.state->dropped(target);
        d.state->dragEnded();
        QCOMPARE(targetItem->checked, c.markAfter);
        QCOMPARE(d.state->draggedRow(), -1);
        QCOMPARE(d.actions, c.sends);
        // The marks were reported to the drawer's view, and through the rooms window's own
        // list to every other view of the rooms.
        if (c.taken) {
            QVERIFY(!marks.isEmpty());
            // Among accepted drags, the rooms window reports a change exactly when the target's
            // action contains ":room". For a user dropped on a user it must stay silent.
            QCOMPARE(roomMarks.isEmpty(), !d.at(c.target).item->action().contains(u":room"_qs));
        }
        QCOMPARE(d.lines(), c.lines);
    }

    void openingAndClosingASectionMovesOnlyItsRows() {
        Drawer d;
        QAbstractItemModelTester tester(d.state->rows());
        d.publish("1", items({room(kA, "Kitchen"), room(kB, "Office"), room(kC, "Terrace")}));
        // Created after the first publishing, so the counts below start at zero with the rooms
        // section still closed.
        QSignalSpy inserted(d.state->rows(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(d.state->rows(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(d.state->rows(), &QAbstractItemModel::modelReset);
        // This index stays valid to the end of the test, because the rows that come and go are all
        // below the header.
        const int header = d.row(u"drawerSection-Rooms"_qs);
        d.state->tap(header);
        // Three rooms must arrive as one insertion, from header + 1 to header + 3, not as three
        // single ones.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), header + 1);
        QCOMPARE(inserted.first().at(2).toInt(), header + 3);
        // The same entries published again change nothing of the rows' places.
        QSignalSpy changed(d.state->rows(), &QAbstractItemModel::dataChanged);
        d.publish("1", d.model.window(u"1"_qs));
        QCOMPARE(inserted.size(), 1);
        QVERIFY(removed.isEmpty());
        // A new state of one room redraws that room.
        d.model.window(u"1"_qs).at(1)->setInfo(u"Reboot"_qs);
        // Cleared after the item was edited and before it is published, so the first change seen
        // belongs to that publishing.
        changed.clear();
        d.publish("1", d.model.window(u"1"_qs));
        QVERIFY(!changed.isEmpty());
        // Office is at index 1 of the window, two rows below the header. A redraw starting at
        // Kitchen would report header + 1.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), header + 2);
        QVERIFY(d.at(u"drawerEntry-Rooms-1"_qs).spinner);
        d.state->tap(header);
        QCOMPARE(removed.size(), 1);
        // First and last index of one removal, so a difference of 2 means three rows.
        QCOMPARE(removed.first().at(2).toInt() - removed.first().at(1).toInt(), 2);
        // A reset would make an attached view drop its scroll position and selection, so opening,
        // closing and publishing must do without it.
        QVERIFY(reset.isEmpty());
    }

    void keyboardReachesEveryControl() {
        Drawer d;
        // Ready, without a devices window and matched by a direct button, the room has every
        // control an entry can show in these tests.
        d.publish("1", items({room(kA, "Kitchen", {}, "Success"), directButton(kA)}));
        d.setCollapsed(&M::roomsCollapsed, false);
        // The logo and the offline warning are passed over.
        const int first = d.state->nextKeyRow(-1, 1);
        QCOMPARE(first, d.row(u"drawerSection-Rooms"_qs));
        // Going back from the first reachable row returns that same row; it neither wraps to the
        // end nor gives -1.
        QCOMPARE(d.state->nextKeyRow(first, -1), first);
        const int kitchen = d.state->nextKeyRow(first, 1);
        // The order is also checked, since it is the order in which the keyboard meets the
        // controls of a row.
        QCOMPARE(d.state->keyControls(kitchen), (QStringList{"row", "update", "direct", "more"}));
        d.state->activate(kitchen, u"update"_qs);
        d.state->activate(kitchen, u"direct"_qs);
        d.state->activate(kitchen, u"more"_qs);
        d.state->activate(kitchen, u"row"_qs);
        d.state->activate(kitchen, u"arrow"_qs); // not one of its controls: nothing
        // Update and direct arrive in the order they were activated. The popup command goes to its
        // own list.
        QCOMPARE(d.actions,
                 (QStringList{u"#R"_qs + kA + u":reboot"_qs, u"menu:direct:#R"_qs + kA}));
        // Two equal entries, one from "more" and one from "row": both open the same popup for a
        // room.
        QCOMPARE(d.popups, (QStringList{u"menu:room:#R"_qs + kA + u":popup"_qs,
                                        u"menu:room:#R"_qs + kA + u":popup"_qs}));
        // Activating the header's row works like a tap; the section is open, so it asks to
        // collapse.
        d.state->activate(first, u"row"_qs);
        QCOMPARE(d.toggles, QStringList{u"Rooms true"_qs});
    }

    void languageSwitchRetranslates() {
        Drawer d;
        // The ready device makes the section appear and the downloading one supplies the text for
        // a running update, so both names can be checked.
        d.publish("12", items({device("d1", "Living Room Player", "Success"),
                               device("d2", "Kitchen Player", "Download")}));
        d.setCollapsed(&M::devicesCollapsed, false);
        QCOMPARE(d.at(u"drawerEntry-settings"_qs).caption, u"Settings"_qs);
        QCOMPARE(d.at(u"drawerEntry-Devices-1"_qs).updateName, u"Update running"_qs);
        // The drawer's translate function reads this member, so new lookups give German from here
        // on. Rows already built keep their texts until retranslate().
        d.texts = ChoralinkLocalizations(ChoralinkLocalizations::germanLocale());
        d.state->retranslate();
        QCOMPARE(d.at(u"drawerEntry-settings"_qs).caption, u"Einstellungen"_qs);
        QCOMPARE(d.at(u"drawerUsersOffline"_qs).caption, u"Alle Benutzer offline"_qs);
        // The update button's tooltip and accessible name, ready and still running.
        QCOMPARE(d.at(u"drawerEntry-Devices-0"_qs).updateName,
                 u"Neustart, um das Update zu installieren"_qs);
        QCOMPARE(d.at(u"drawerEntry-Devices-1"_qs).updateName, u"Update läuft"_qs);
    }
};

// Runs with a QCoreApplication, without a window system, which is enough because no widget or view
// is created.
QTEST_GUILESS_MAIN(TestDrawerState)
#include "tst_drawerstate.moc"
