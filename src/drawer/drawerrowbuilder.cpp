/*
 * Builds the drawer's column as one flat list of rows, top to bottom, from the app model, the open
 * or closed state of the sections and the caller's options. The build gathers what all rows need
 * into one context, then adds the blocks in display order. Each section appends its header and,
 * while open, its entries; both kinds of row run through the same decisions for captions, taps,
 * update button and keyboard controls. Those decisions read the row's item, section and collapsed
 * flag, so these must be filled in first. Nothing is kept between builds.
 */
#include "drawerrowbuilder.h"

#include "drawerid.h"
#include "drawersection.h"
#include "entryrules.h"
#include <core/protocol.h>
#include <ui/glyph.h>

namespace {

namespace Marker = Protocol::Marker;
namespace Window = Protocol::Window;
using S = DrawerSections;
using Row = DrawerRow;

// What differs between the sections. The collapsed flag is a pointer to member, so one function
// can read the right flag out of whichever DrawerSections it is given.
struct SectionSpec {
    QLatin1StringView id;
    char16_t glyph;
    int glyphSize;
    bool S::*collapsed;
};

constexpr SectionSpec kDevices{DrawerSection::devices, Glyph::device, 24, &S::devicesCollapsed};
constexpr SectionSpec kUsers{DrawerSection::users, Glyph::user, 24, &S::usersCollapsed};
constexpr SectionSpec kRooms{DrawerSection::rooms, Glyph::room, 25, &S::roomsCollapsed};
constexpr SectionSpec kZones{DrawerSection::zones, Glyph::zone, 25, &S::zonesCollapsed};
constexpr SectionSpec kToolsSection{DrawerSection::tools, Glyph::tools, 24, &S::toolsCollapsed};
constexpr SectionSpec kInfoSection{DrawerSection::info, Glyph::news, 24, &S::newsCollapsed};

// The client's own entries: the caption's text key and the id the entry hands on.
struct BuiltIn {
    QLatin1StringView id;
    const char16_t* textKey;
};
// Kept apart from the tools below because it is listed only when the options offer it.
constexpr BuiltIn kBleConnect{DrawerId::bleConnect, u"Tavik Connect"};
constexpr BuiltIn kTools[] = {{DrawerId::debug, u"Room Debug"},
                              {DrawerId::configurator, u"Configurator"},
                              {DrawerId::actionServer, u"Send Action"}};
constexpr BuiltIn kInfoLinks[] = {{DrawerId::manuals, u"Manuals"},
                                  {DrawerId::howTo, u"How-To Videos"},
                                  {DrawerId::faqs, u"FAQs"},
                                  {DrawerId::changelog, u"Changelog"},
                                  {DrawerId::makerHome, u"Info"}};
constexpr int kSettingsGlyphSize = 24;

// What an entry's action is tested for to find its glyph; the last match wins.
struct GlyphRule {
    // Matched as a substring, so a rule can be shorter than the id it serves: "news:faq" also
    // finds "news:faqs".
    QLatin1StringView contains;
    char16_t codePoint;
    int size;
};
constexpr GlyphRule kGlyphRules[] = {
    {DrawerId::bleConnect, Glyph::bluetooth, 22},
    {DrawerId::debug, Glyph::debug, 22},
    {DrawerId::actionServer, Glyph::send, 28},
    {DrawerId::configurator, Glyph::configurator, 22},
    {DrawerId::manuals, Glyph::manual, 22},
    {DrawerId::howTo, Glyph::video, 22},
    {QLatin1StringView("news:faq"), Glyph::faq, 22},
    {DrawerId::changelog, Glyph::changelog, 22},
    {DrawerId::makerHome, Glyph::info, 22},
};

// Compares whole ids, unlike the glyph rules. The settings id is not among them; its row sets its
// own tap.
bool isToolId(const QString& action) {
    return action == DrawerId::debug || action == DrawerId::configurator ||
           action == DrawerId::bleConnect || action == DrawerId::actionServer;
}

// Everything the rows of one build share.
struct Context {
    // The three references are borrowed from the arguments of build, so a context must not outlive
    // that call.
    const ChoralinkAppModel& model;
    const DrawerSections& sections;
    const DrawerRowBuilder::Options& options;
    bool hasDeviceWindow = false;
    bool hasUpdateDevice = false;
    ChoralinkItemPtr directButton;

    // Falls back to the key itself when there is no translate function or it returns an empty
    // text, so a caption is empty only if its key is.
    QString text(QStringView key) const {
        const QString t = options.translate ? options.translate(key) : QString();
        return t.isEmpty() ? key.toString() : t;
    }
};

// Makes a new item on each call, so two builds never share one; DrawerRow::looksLike therefore
// leaves the item out when both rows are made ones.
ChoralinkItemPtr madeEntry(const QString& caption, const QString& action) {
    ChoralinkItemPtr item = makeChoralinkItem();
    item->setCaption(caption);
    item->setAction(action);
    item->setState(QString(Marker::active));
    return item;
}

// The update button: whether it shows, its glyph, whether it may be pressed and what it sends.
void decideUpdate(Row& r, const Context& c) {
    const ChoralinkItem& e = *r.item;
    const QString a = e.action();
    // True only for a header that stands for the section itself. A closed devices section showing
    // its active device carries that device's action and is judged as a single entry.
    const bool devicesHeader = a == DrawerSection::devices;
    const bool readyHeader = devicesHeader && c.hasUpdateDevice;
    // Room entries show the button only while there is no device window, the section header only
    // while there is one and a device has an update. Device entries depend on their own info
    // alone.
    r.updateShown = (!c.hasDeviceWindow && a.contains(Marker::kindRoom) &&
                     EntryRules::hasUpdateState(e.info())) ||
                    (c.hasDeviceWindow && readyHeader) ||
                    (a.contains(Marker::kindDevice) && EntryRules::hasUpdateState(e.info()));
    if (!r.updateShown) {
        return;
    }
    // The header has no update info of its own, so a waiting device makes it count as ready.
    const bool ready = readyHeader || EntryRules::isUpdateReady(e.info());
    r.updateGlyph = Glyph::glyphText(ready ? Glyph::drawerUpdate : Glyph::updateRunning);
    const bool pressable =
        EntryRules::isUpdateReady(e.info()) || (c.hasDeviceWindow && readyHeader);
    // With a device window, the header acts for all ready devices and an entry for itself. Without
    // one, the only thing to send is a reboot, which needs a room id in the action. A running
    // update is shown but gets no press.
    if (pressable) {
        if (c.hasDeviceWindow) {
            r.updatePress =
                devicesHeader ? Row::UpdatePress::ReadyDevices : Row::UpdatePress::IconAction;
        } else if (EntryRules::rebootRoomId(a)) {
            r.updatePress = Row::UpdatePress::Reboot;
        }
    }
    // A room without a room id has nothing to reboot: its button is shown but cannot be pressed.
    r.updateEnabled = r.updatePress != Row::UpdatePress::Nothing;
    r.updateName = c.text(ready ? u"Reboot to apply update" : u"Update running");
}

// The parts every row of a section decides the same way, from its entry.
void decideEntry(Row& r, const Context& c) {
    const ChoralinkItem& e = *r.item;
    const QString a = e.action();
    r.caption = EntryRules::shownCaption(e.caption());
    r.hasSubtitle = EntryRules::hasSubtitle(a);
    r.subtitle = r.hasSubtitle ? EntryRules::lastField(a) : QString();
    r.alarm = EntryRules::hasAlarm(e.caption());
    decideUpdate(r, c);
    r.directRoom = EntryRules::showsDirectRoom(c.directButton, a);
    r.spinner = EntryRules::isRebootingRoom(e);
    r.more = !r.spinner && EntryRules::isDraggableKind(a);
    // An open section's header carries the section id and a closed one has the collapsed flag set,
    // so both get the arrow. Entry rows have neither: they exist only in open sections, and their
    // flag is false.
    r.expandable = DrawerSection::isSectionId(a) || r.sectionCollapsed;
    r.arrowUp = !r.sectionCollapsed;
    // The order matters: a closed section showing its active entry may have a popup action too,
    // but a tap must open the section first.
    if (r.expandable) {
        r.tap = Row::Tap::Toggle;
    } else if (isToolId(a) || a.contains(DrawerId::newsPrefix)) {
        r.tap = Row::Tap::DrawerId;
    } else if (!e.popupAction().isEmpty()) {
        r.tap = Row::Tap::Popup;
    }

    const QString name = EntryRules::entryName(e);
    const QString title = c.text(r.section);
    if (r.tap == Row::Tap::Toggle) {
        // "Rooms, expand"; a closed section that shows its active entry: "Room Kitchen, expand
        // Rooms".
        const QString verb =
            r.sectionCollapsed ? QStringLiteral("expand") : QStringLiteral("collapse");
        r.accessibleName = a == r.section
                               ? title + QStringLiteral(", ") + verb
                               : name + QStringLiteral(", ") + verb + QLatin1Char(' ') + title;
    } else {
        r.accessibleName = name;
    }
    r.moreName = name + QStringLiteral(", more");
    r.spinnerName = name + QStringLiteral(", rebooting");
    // The button is dereferenced here without a check of its own, so EntryRules::showsDirectRoom
    // must not say yes when there is no button.
    if (r.directRoom) {
        r.directName = c.directButton->caption().isEmpty()
                           ? name + QStringLiteral(", direct room")
                           : EntryRules::shownCaption(c.directButton->caption());
    }
    // Appended in the order the controls stand in the row, since the keyboard walks this list. It
    // has to come after the decisions above, whose results it reads; an update button that cannot
    // be pressed is skipped.
    if (r.tap != Row::Tap::Nothing) {
        r.keyControls << QStringLiteral("row");
    }
    if (r.updateShown && r.updateEnabled) {
        r.keyControls << QStringLiteral("update");
    }
    if (r.directRoom) {
        r.keyControls << QStringLiteral("direct");
    }
    if (r.more) {
        r.keyControls << QStringLiteral("more");
    }
}

void addSection(QList<Row>& rows, const Context& c, const SectionSpec& s,
                const ChoralinkItemList& entries, bool showsSelected) {
    const bool collapsed = c.sections.*s.collapsed;
    ChoralinkItemPtr shown;
    if (showsSelected && collapsed) {
        // A closed section shows its active entry, so that the user sees who and where.
        for (const ChoralinkItemPtr& e : entries) {
            if (e->state() == Marker::active) {
                shown = e;
                break;
            }
        }
    }
    // With no active entry, or in an open section, the header falls back to the section's own
    // title and id.
    const bool made = !shown;
    if (made) {
        shown = madeEntry(c.text(QString(s.id)), QString(s.id));
    }
    // A section without entries is laid out as a lone header even when its flag says open, so that
    // header also closes the block below.
    const bool open = !collapsed && !entries.isEmpty();

    Row header;
    header.kind = Row::Kind::SectionHeader;
    header.key = QStringLiteral("section:") + s.id;
    header.section = QString(s.id);
    header.sectionCollapsed = collapsed;
    header.item = shown;
    header.madeEntry = made;
    // Needs the section, collapsed flag and item set above. It leaves the glyph alone, so the
    // header takes the section's glyph even when it shows an entry.
    decideEntry(header, c);
    header.glyph = Glyph::glyphText(s.glyph);
    header.glyphSize = s.glyphSize;
    header.blockFirst = true;
    header.blockLast = !open;
    header.lighter = s.id == DrawerSection::devices;
    header.objectName = QStringLiteral("drawerSection-") + s.id;
    rows << header;
    if (!open) {
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const ChoralinkItemPtr& e = entries.at(i);
        const bool builtIn = s.id == DrawerSection::tools || s.id == DrawerSection::info;
        Row r;
        r.kind = Row::Kind::Entry;
        // Built-in entries are keyed by their id because their position can shift: the debug tool
        // is at 0, or at 1 when the connect entry precedes it, yet stays the same row. Other
        // entries are keyed by position, so a key names a place in the list and not a particular
        // item.
        r.key = s.id + (builtIn ? QStringLiteral(":") + e->action() : QStringLiteral(":%1").arg(i));
        r.section = QString(s.id);
        r.sectionIndex = i;
        r.sectionCollapsed = false;
        r.item = e;
        r.madeEntry = builtIn;
        decideEntry(r, c);
        const DrawerRowBuilder::EntryGlyph glyph = DrawerRowBuilder::entryGlyph(e->action());
        r.glyph = Glyph::glyphText(glyph.codePoint);
        r.glyphSize = glyph.size;
        // An entry that matched no glyph rule has code point 0 and is indented further, 18 instead
        // of 8.
        r.leftInset = glyph.codePoint != 0 ? 8 : 18;
        r.blockLast = i == entries.size() - 1;
        r.lighter = header.lighter;
        const QString a = e->action();
        r.dropTarget = !DrawerSection::isSectionId(a) && !isToolId(a);
        // Only rooms, zones and users are ever taken by another row; lifting anything else
        // would carry it nowhere.
        r.draggable = r.dropTarget && EntryRules::isDraggableKind(a);
        r.objectName = builtIn ? QStringLiteral("drawerEntry-") + a
                               : QStringLiteral("drawerEntry-%1-%2").arg(s.id).arg(i);
        rows << r;
    }
}

ChoralinkItemList builtIns(const Context& c, std::initializer_list<BuiltIn> list) {
    ChoralinkItemList items;
    for (const BuiltIn& b : list) {
        items << madeEntry(c.text(b.textKey), QString(b.id));
    }
    return items;
}

} // namespace

// Runs through all the rules without stopping, which is what lets a later match replace an earlier
// one. Without a match the glyph keeps its defaults.
DrawerRowBuilder::EntryGlyph DrawerRowBuilder::entryGlyph(const QString& action) {
    EntryGlyph glyph;
    for (const GlyphRule& rule : kGlyphRules) {
        if (action.contains(rule.contains)) {
            glyph = {rule.codePoint, rule.size};
        }
    }
    return glyph;
}

QList<DrawerRow> DrawerRowBuilder::build(const ChoralinkAppModel& model,
                                         const DrawerSections& sections, const Options& options) {
    Context c{model, sections, options};
    c.hasDeviceWindow = model.hasDeviceWindow();
    c.hasUpdateDevice = model.hasUpdateDevice();
    c.directButton = model.getDirectRoomButton();

    QList<Row> rows;
    // This row and the offline row below carry no item, so a reader of the list has to look at the
    // kind before using one.
    Row logo;
    logo.kind = Row::Kind::Logo;
    logo.key = QStringLiteral("logo");
    logo.objectName = QStringLiteral("drawerLogo");
    rows << logo;

    if (c.hasUpdateDevice) {
        addSection(rows, c, kDevices, model.window(QString(Window::devices)), true);
    }
    const ChoralinkItemList& users = model.window(QString(Window::users));
    if (!users.isEmpty()) {
        addSection(rows, c, kUsers, users, true);
    } else {
        Row offline;
        offline.kind = Row::Kind::UsersOffline;
        offline.key = QStringLiteral("usersOffline");
        offline.caption = c.text(u"All users offline");
        offline.glyph = QStringLiteral("\u26A0");
        offline.accessibleName = offline.caption;
        offline.objectName = QStringLiteral("drawerUsersOffline");
        rows << offline;
    }
    // The rooms window decides whether the block appears, but the entries come from getRoomItems.
    // Should that list be empty, the header stands alone.
    if (!model.window(QString(Window::rooms)).isEmpty()) {
        addSection(rows, c, kRooms, model.getRoomItems(), true);
    }
    const ChoralinkItemList& zones = model.window(QString(Window::zones));
    if (!zones.isEmpty()) {
        addSection(rows, c, kZones, zones, true);
    }

    // Filled in by hand, without decideEntry, because it belongs to no section; tap, spoken name
    // and keyboard control must all be set here.
    Row settings;
    settings.kind = Row::Kind::Settings;
    settings.key = QStringLiteral("settings");
    settings.item = madeEntry(c.text(u"Settings"), QString(DrawerId::settings));
    settings.madeEntry = true;
    settings.caption = settings.item->caption();
    settings.glyph = Glyph::glyphText(Glyph::menu);
    settings.glyphSize = kSettingsGlyphSize;
    settings.tap = Row::Tap::DrawerId;
    settings.blockFirst = true;
    settings.blockLast = true;
    settings.accessibleName = settings.caption;
    settings.keyControls << QStringLiteral("row");
    settings.objectName = QStringLiteral("drawerEntry-settings");
    rows << settings;

    ChoralinkItemList tools;
    if (options.bleOffered) {
        tools << builtIns(c, {kBleConnect});
    }
    for (const BuiltIn& b : kTools) {
        tools << builtIns(c, {b});
    }
    // Made entries are all marked active, so passing true here would make the closed section show
    // its first tool in place of its title. The same holds for the links below.
    addSection(rows, c, kToolsSection, tools, false);
    ChoralinkItemList links;
    for (const BuiltIn& b : kInfoLinks) {
        links << builtIns(c, {b});
    }
    addSection(rows, c, kInfoSection, links, false);
    return rows;
}
