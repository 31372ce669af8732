/*
 * Turns the current state of the installation into the entry lists of the menu windows, and into
 * the player line and artwork. A builder creates a MenuWindow for its window id, adds ServerLine
 * entries numbered by w.next() and returns it by value; sending it is the caller's job. The action
 * texts are commands the client sends back, put together from the markers of users, rooms and
 * zones, so changing one also means changing the code that parses it. Small helpers keep covers,
 * icons and captions the same across windows.
 */
#include "windowbuilder.h"

namespace {
// Window ids as used below: 0 users, 1 rooms, 2 mixer, 3 queue, 4 browser lists, 5 timers, 6
// popups, 7 group volume, 8 settings, 9 zones, 10 Bluetooth, 11 favourites, 12 devices.
const QString kWin0 = QStringLiteral("0");
const QString kWin1 = QStringLiteral("1");
const QString kWin2 = QStringLiteral("2");
const QString kWin3 = QStringLiteral("3");
const QString kWin4 = QStringLiteral("4");
const QString kWin5 = QStringLiteral("5");
const QString kWin6 = QStringLiteral("6");
const QString kWin7 = QStringLiteral("7");
const QString kWin8 = QStringLiteral("8");
const QString kWin9 = QStringLiteral("9");
const QString kWin10 = QStringLiteral("10");
const QString kWin11 = QStringLiteral("11");
const QString kWin12 = QStringLiteral("12");

// Booleans travel as one character, which lets player() join several of them into a single string.
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// "a/b/c" gives "a/b"; a path without a slash has no parent and gives a null string.
QString parentPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// Picture names are lower case while types are not: "ALBUM" becomes "types/album.png".
QString typePicture(const QString& type) {
    return QStringLiteral("types/%1.png").arg(type.toLower());
}

// Names can carry the literal text "\alarm", a backslash and the word; it is cut out wherever it
// occurs, so "Kitchen \alarm" becomes "Kitchen". The parameter is a copy because remove() works in
// place.
QString stripAlarm(QString caption) {
    return caption.remove(QStringLiteral("\\alarm")).trimmed();
}
} // namespace

// True when the selected locale option is de_DE: "en_US;de_DE" with selected 1 is German, with 0
// it is not. Empty parts are skipped, so a trailing ';' adds no option. An index outside the list
// counts as not German.
bool WindowBuilder::german() const {
    const Scenario::Choice& locale = m_inst.settings().locale;
    const QStringList options = locale.choice.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return locale.selected >= 0 && locale.selected < options.size() &&
           options.at(locale.selected) == QLatin1String("de_DE");
}

// Translates by comparing the exact English text. A caller that changes its wording must change it
// here as well, or the caption silently stays English.
QString WindowBuilder::localized(const QString& english) const {
    if (!german())
        return english;
    if (english == QLatin1String("Search"))
        return QStringLiteral("Suche");
    if (english == QLatin1String("My Favorites"))
        return QStringLiteral("Meine Favoriten");
    return english;
}

// playing matters only when the power is on: green while playing, gray while idle. The switch has
// no default, so a compiler can warn about a new Power value; Off leaves it and takes the return
// at the end.
QString WindowBuilder::powerIcon(Installation::Power power, bool playing) {
    switch (power) {
    case Installation::Power::On:
        return playing ? QStringLiteral("icons/power_green.png")
                       : QStringLiteral("icons/power_gray.png");
    case Installation::Power::Standby:
        return QStringLiteral("icons/power_blue.png");
    case Installation::Power::Off:
        break;
    }
    return QStringLiteral("icons/power_off.png");
}

// Falls back from the node's own picture to its parent's and then to the default cover, so the
// result is never empty. Only the direct parent is asked: a track "music/album/1" can borrow the
// picture of "music/album", but not that of "music".
QString WindowBuilder::coverOf(const Scenario::Node& node) const {
    if (!node.image.isEmpty())
        return node.image;
    if (const Scenario::Node* parent = m_inst.scenario().node(parentPath(node.path))) {
        if (!parent->image.isEmpty())
            return parent->image;
    }
    return QStringLiteral("covers/default.png");
}

// The subtitle travels inside the action text behind ":!:". "menu:device:7" with the subtitle
// "Idle" becomes "menu:device:7:!:Idle"; without a subtitle the action is unchanged.
QString WindowBuilder::subtitleSuffix(const QString& subtitle) {
    return subtitle.isEmpty() ? QString() : QStringLiteral(":!:") + subtitle;
}

MenuWindow WindowBuilder::users(const Installation::User& active) const {
    MenuWindow w(kWin0);
    if (m_usersOffline)
        return w;
    for (const Installation::User& u : m_inst.users()) {
        ServerLine::Action a;
        a.action = QStringLiteral("menu:user:") + u.marker();
        a.caption = u.name;
        // Compared by id, so two users with the same name are still told apart.
        a.state = flag(u.id == active.id);
        a.icon = QStringLiteral("icons/user.png");
        a.popupAction = a.action + QStringLiteral(":popup");
        // Unlike the other commands of this entry, the drag command ends in ':' and is left open
        // for what the drop adds.
        a.dragAction = QStringLiteral("menu:user:drag:") + u.marker() + QLatin1Char(':');
        w.add(ServerLine::action(kWin0, w.next(), a));
    }
    return w;
}

MenuWindow WindowBuilder::rooms(const QString& activeMarker) const {
    MenuWindow w(kWin1);
    for (const Installation::Target& t : m_inst.rooms()) {
        ServerLine::Action a;
        a.action = QStringLiteral("menu:room:") + t.marker();
        a.caption = t.name;
        a.state = flag(t.marker() == activeMarker);
        a.info = t.info;
        a.icon = powerIcon(t.power, m_inst.isPlaying(t));
        a.iconAction = a.action + QStringLiteral(":power");
        a.popupAction = a.action + QStringLiteral(":popup");
        a.dragAction = QStringLiteral("menu:room:drag:") + t.marker() + QLatin1Char(':');
        // Must come after the icon and popup commands are derived from a.action; otherwise the
        // subtitle would end up in the middle of them.
        a.action += subtitleSuffix(t.subtitle);
        w.add(ServerLine::action(kWin1, w.next(), a));
    }
    // The direct-room button ends in the same room marker as its room entry; that is how the
    // client finds the room it belongs to.
    if (const Installation::Target* direct = m_inst.directRoom()) {
        w.add(ServerLine::button(kWin1, w.next(), QStringLiteral("menu:direct:") + direct->marker(),
                                 m_inst.scenario().directCaption));
    }
    return w;
}

MenuWindow WindowBuilder::zones(const QString& activeMarker) const {
    MenuWindow w(kWin9);
    for (const Installation::Target& t : m_inst.zones()) {
        ServerLine::Action a;
        a.action = QStringLiteral("menu:zone:") + t.marker();
        a.caption = t.name;
        a.state = flag(t.marker() == activeMarker);
        // A zone's power is asked from the installation through powerOf(), where rooms() reads the
        // power stored in the room itself.
        a.icon = powerIcon(m_inst.powerOf(t), m_inst.isPlaying(t));
        a.iconAction = a.action + QStringLiteral(":power");
        a.popupAction = a.action + QStringLiteral(":popup");
        a.dragAction = QStringLiteral("menu:zone:drag:") + t.marker() + QLatin1Char(':');
        // As in rooms(), the subtitle goes on last so that the commands derived above stay free of
        // it.
        a.action += subtitleSuffix(t.subtitle);
        w.add(ServerLine::action(kWin9, w.next(), a));
    }
    return w;
}

// Serves rooms and zones alike, since the commands are built on the target's marker. The volume
// entry comes first and the mute entry second.
MenuWindow WindowBuilder::mixer(const Installation::Target& target) const {
    MenuWindow w(kWin2);
    const QString volume = target.marker() + QStringLiteral(":volume:");
    // A rocker line has no range or position, so for such a target the current volume is not part
    // of the window.
    if (target.rocker)
        w.add(ServerLine::rocker(kWin2, w.next(), volume, QStringLiteral("Volume")));
    else
        w.add(ServerLine::slider(kWin2, w.next(), volume, 0, 100, target.volume,
                                 QStringLiteral("%"), QStringLiteral("Volume")));
    // While muted the mute entry's command switches muting off: the client reads the muted
    // state from that ":off".
    ServerLine::Action mute;
    mute.action =
        target.marker() + (target.muted ? QStringLiteral(":mute:off") : QStringLiteral(":mute:on"));
    mute.caption = QStringLiteral("Mute");
    // The muted state is sent twice, here and in the command, and both come from target.muted so
    // that they agree.
    mute.state = flag(target.muted);
    mute.icon =
        target.muted ? QStringLiteral("icons/muted.png") : QStringLiteral("icons/speaker.png");
    w.add(ServerLine::action(kWin2, w.next(), mute));
    return w;
}

// Lists the player's queue and closes with the playlist button. The window's scroll target is the
// current entry.
MenuWindow WindowBuilder::queue(const Installation::Target& target) const {
    MenuWindow w(kWin3);
    const Installation::Player& p = target.player;
    for (int i = 0; i < p.queue.size(); ++i) {
        const Scenario::Node* n = p.queue.at(i);
        ServerLine::Action a;
        // Queue positions in commands count from 0, unlike favourites and timers, which count from
        // 1.
        a.action = target.marker() + QStringLiteral(":queue:play:") + QString::number(i);
        a.caption = n->caption;
        // A station has a description where other nodes have an artist.
        a.info = n->kind == Scenario::Node::Kind::Station ? n->info : n->artist;
        a.image = coverOf(*n);
        a.icon = i == p.index ? QStringLiteral("icons/queue_white.png")
                              : QStringLiteral("icons/queue.png");
        a.type = n->type;
        w.add(ServerLine::action(kWin3, w.next(), a));
    }
    // Stays behind the queue entries: item ids start at 0, so an entry's id equals its queue
    // position, which the scroll id below relies on. A button in front would shift them by one.
    w.add(ServerLine::button(kWin3, w.next(), target.marker() + QStringLiteral(":queue:playlist"),
                             QStringLiteral("Playlist")));
    // A negative index means that nothing is current, and the window then names no scroll target.
    w.scrollId = p.index >= 0 ? QString::number(p.index) : QString();
    return w;
}

// The queue shown in the browser window, without the playlist button. It uses the same play
// commands and positions as queue(), so a change to one command has to be made in both.
MenuWindow WindowBuilder::queueAsBrowseList(const Installation::Target& target) const {
    MenuWindow w(kWin4);
    const Installation::Player& p = target.player;
    for (int i = 0; i < p.queue.size(); ++i) {
        const Scenario::Node* n = p.queue.at(i);
        ServerLine::Action a;
        a.action = target.marker() + QStringLiteral(":queue:play:") + QString::number(i);
        a.caption = n->caption;
        a.info = n->artist;
        a.image = coverOf(*n);
        a.icon = i == p.index ? QStringLiteral("icons/queue_white.png")
                              : QStringLiteral("icons/queue.png");
        a.type = n->type;
        w.add(ServerLine::action(kWin4, w.next(), a));
    }
    w.scrollId = p.index >= 0 ? QString::number(p.index) : QString();
    return w;
}

// One volume control per group member, with the same command mixer() uses for that target. There
// is no command for the group as a whole here, so a change reaches one member at a time.
MenuWindow WindowBuilder::group(const Installation::User& user) const {
    MenuWindow w(kWin7);
    if (user.group.isEmpty())
        return w; // no group: the client does not open the group dialog
    w.add(ServerLine::caption(kWin7, w.next(), QStringLiteral("Group volume")));
    for (const QString& key : user.group) {
        const Installation::Target* t = m_inst.target(key);
        // A member key that no longer names a target is left out; the other members are still
        // listed.
        if (!t)
            continue;
        const QString action = t->marker() + QStringLiteral(":volume:");
        const QString caption = stripAlarm(t->name);
        if (t->rocker)
            w.add(ServerLine::rocker(kWin7, w.next(), action, caption));
        else
            w.add(ServerLine::slider(kWin7, w.next(), action, 0, 100, t->volume,
                                     QStringLiteral("%"), caption));
    }
    return w;
}

// Choices and checks use commands that end in ':' and are completed by the chosen value; the
// buttons at the end carry complete commands. german() reads the same locale choice, so a new
// language shows in the captions of windows built afterwards.
MenuWindow WindowBuilder::settings() const {
    MenuWindow w(kWin8);
    const Scenario::Settings& s = m_inst.settings();
    // The language choice comes first: the client reads its language from entry 0.
    w.add(ServerLine::choice(kWin8, w.next(), QStringLiteral("menu:setting:locale:"),
                             s.locale.choice, s.locale.selected));
    w.add(ServerLine::choice(kWin8, w.next(), QStringLiteral("menu:setting:wlan_latency:"),
                             s.wlanLatency.choice, s.wlanLatency.selected));
    w.add(ServerLine::choice(kWin8, w.next(), QStringLiteral("menu:setting:lan_latency:"),
                             s.lanLatency.choice, s.lanLatency.selected));
    w.add(ServerLine::check(kWin8, w.next(), QStringLiteral("WiFi multicast"),
                            QStringLiteral("menu:setting:multicast:"), s.multicast));
    w.add(ServerLine::choice(kWin8, w.next(), QStringLiteral("menu:setting:device:"),
                             s.device.choice, s.device.selected));
    w.add(ServerLine::choice(kWin8, w.next(), QStringLiteral("menu:setting:users:"), s.users.choice,
                             s.users.selected));
    w.add(ServerLine::choice(kWin8, w.next(), QStringLiteral("menu:setting:zones:"), s.zones.choice,
                             s.zones.selected));
    w.add(ServerLine::check(kWin8, w.next(), QStringLiteral("Remote access"),
                            QStringLiteral("menu:setting:rport:"), s.remoteAccess));
    // Only displayed: a caption has no command.
    w.add(ServerLine::caption(kWin8, w.next(), m_inst.scenario().clientId));
    w.add(ServerLine::check(kWin8, w.next(), QStringLiteral("Bluetooth setup"),
                            QStringLiteral("menu:setting:ble:"), s.bluetooth));
    w.add(ServerLine::check(kWin8, w.next(), QStringLiteral("Automatic client update"),
                            QStringLiteral("menu:setting:client_update:"), s.clientUpdate));
    w.add(ServerLine::button(kWin8, w.next(), QStringLiteral("menu:device:restart"),
                             QStringLiteral("Restart")));
    w.add(ServerLine::button(kWin8, w.next(), QStringLiteral("menu:debug:factory:reset"),
                             QStringLiteral("Factory reset")));
    w.add(ServerLine::button(kWin8, w.next(), QStringLiteral("menu:debug:erase:wlan"),
                             QStringLiteral("Erase WLAN")));
    w.add(ServerLine::button(kWin8, w.next(), QStringLiteral("menu:debug:erase:eeprom"),
                             QStringLiteral("Erase manifest")));
    return w;
}

// One entry per device, or an empty window when the devices window is switched off.
MenuWindow WindowBuilder::devices() const {
    MenuWindow w(kWin12);
    if (!m_devicesWindow)
        return w;
    for (const Scenario::Device& d : m_inst.devices()) {
        ServerLine::Action a;
        a.action = QStringLiteral("menu:device:") + d.id;
        a.caption = d.name;
        a.info = d.info;
        a.icon = QStringLiteral("icons/device.png");
        a.iconAction = a.action + QStringLiteral(":update");
        // Appended after the update command is derived, so that ":update" directly follows the
        // device id.
        a.action += subtitleSuffix(d.subtitle);
        w.add(ServerLine::action(kWin12, w.next(), a));
    }
    return w;
}

// Describes the target's current title for the player controls. The lines below it are the caption
// and either the artist or, for a station, its info text.
ServerLine WindowBuilder::player(const Installation::Target& target) const {
    const Installation::Player& p = target.player;
    ServerLine::Player line;
    line.action = target.marker() + QStringLiteral(":player:");
    const Scenario::Node* current = p.current();
    // Nothing is current: all five controls are off, the target's name stands in for the title,
    // and duration and position keep their default 0.
    if (!current) {
        line.enabled = QStringLiteral("00000");
        line.checked = QStringLiteral("00000");
        line.line1 = stripAlarm(target.name);
        return ServerLine::player(line);
    }
    const bool station = current->kind == Scenario::Node::Kind::Station;
    // Flags per control: play/pause (also the seek flag), next, previous, shuffle, repeat.
    line.enabled = station ? QStringLiteral("10000") : QStringLiteral("11111");
    const bool playing = m_inst.isPlaying(target);
    // The first flag is inverted: it is set while the target is not playing. Next and previous are
    // never checked. Playing with shuffle on and repeat off gives "00010"; paused with both off
    // gives "10000".
    line.checked = flag(!playing) + QStringLiteral("00") + flag(p.shuffle) + flag(p.repeat);
    line.duration = current->duration;
    line.position = p.position;
    line.line1 = current->caption;
    line.line2 = station ? current->info : current->artist;
    return ServerLine::player(line);
}

// Uses coverOf() like the queue rows, so the artwork matches the picture of the current row. Empty
// when nothing is current.
QString WindowBuilder::artwork(const Installation::Target& target) const {
    const Scenario::Node* current = target.player.current();
    return current ? coverOf(*current) : QString();
}

// folder is a zero-based index into the top level, and anything outside the list, such as -1,
// means the top level itself. favourites() applies the same test, so caption and list agree about
// what is open.
QString WindowBuilder::favouritesCaption(const Installation::User& user, int folder) const {
    const QString top = localized(QStringLiteral("My Favorites"));
    if (folder < 0 || folder >= user.favourites.size())
        return top;
    // " - " tells the client that a folder is open, where folder drops are refused.
    return top + QStringLiteral(" - ") + user.favourites.at(folder).caption;
}

MenuWindow WindowBuilder::favourites(const Installation::User& user, int folder,
                                     const Installation::Target& target) const {
    MenuWindow w(kWin11);
    const bool inFolder = folder >= 0 && folder < user.favourites.size();
    // Both sides are lists inside user, so this binds a reference without copying; it is valid as
    // long as user is.
    const QList<Scenario::Favourite>& list =
        inFolder ? user.favourites.at(folder).children : user.favourites;
    const Scenario::Node* playing = target.player.current();
    const QString y = user.favouritesMarker();
    for (int i = 0; i < list.size(); ++i) {
        const Scenario::Favourite& f = list.at(i);
        // Positions in commands count from 1; inside a folder they read folder "." entry.
        const QString pos =
            inFolder ? QStringLiteral("%1.%2").arg(folder + 1).arg(i + 1) : QString::number(i + 1);
        ServerLine::Action a;
        // A folder opens as a page, any other favourite starts playing.
        a.action = y + (f.folder ? QStringLiteral(":browse:") : QStringLiteral(":stream:")) + pos;
        a.caption = f.caption;
        a.type = f.type;
        a.typeImage = typePicture(f.type);
        a.popupAction = y + QStringLiteral(":popup:") + pos;
        a.dragAction = y + QStringLiteral(":menu:drag:") + pos + QLatin1Char(':');
        // The node can be missing from the scenario. Such a favourite is still listed, only
        // without info and picture.
        const Scenario::Node* node = m_inst.scenario().node(f.node);
        if (f.folder) {
            a.info = QStringLiteral("%1 entries").arg(f.children.size());
            a.image = QStringLiteral("covers/folder.png");
        } else if (node) {
            a.info = node->kind == Scenario::Node::Kind::Station ? node->info : node->artist;
            a.image = coverOf(*node);
        }
        // Comparing pointers is enough, as the queue points at scenario nodes too. The null test
        // is needed: with nothing playing, a favourite without a node would otherwise equal the
        // null current title and be marked.
        const bool isPlaying = node && node == playing;
        a.icon = isPlaying ? QStringLiteral("icons/favourite_white.png")
                           : QStringLiteral("icons/favourite.png");
        w.add(ServerLine::action(kWin11, w.next(), a));
    }
    return w;
}

// Shared by home(), browse() and searchResults(), so a node looks and behaves the same in all
// three. The node's kind decides whether the command opens a page or starts playback.
ServerLine::Action WindowBuilder::nodeEntry(const Installation::User& user,
                                            const Scenario::Node& node, bool grid) const {
    const QString u = user.marker();
    ServerLine::Action a;
    // The caption of a search node is fixed and translated; the caption from the scenario is not
    // used for it.
    a.caption = node.kind == Scenario::Node::Kind::Search ? localized(QStringLiteral("Search"))
                                                          : node.caption;
    a.type = node.type;
    a.state = flag(grid); // a list whose first entry has state "1" is shown as cover grid
    switch (node.kind) {
    case Scenario::Node::Kind::Folder:
    case Scenario::Node::Kind::Search:
        a.action = u + QStringLiteral(":browse:") + node.path;
        a.info = node.info;
        // Without a picture the icon takes its place. The popup below depends on the real picture,
        // so an entry showing only its icon gets none.
        a.image = node.image.isEmpty() ? node.icon : node.image;
        if (!node.image.isEmpty())
            a.popupAction = u + QStringLiteral(":popup:") + node.path;
        break;
    case Scenario::Node::Kind::Track:
    case Scenario::Node::Kind::Station:
        // Playing opens no new page: ":stream:" keeps the browser where it is.
        a.action = u + QStringLiteral(":stream:") + node.path;
        a.info = node.kind == Scenario::Node::Kind::Station ? node.info : node.artist;
        // Unlike folders, playable entries always have a picture, since coverOf() ends in the
        // default cover.
        a.image = coverOf(node);
        a.popupAction = u + QStringLiteral(":popup:") + node.path;
        break;
    }
    a.icon = node.icon;
    return a;
}

// The start page: the scenario's top-level sources as a plain list, then the dialogs entry, then
// the benchmark entry if one is configured.
MenuWindow WindowBuilder::home(const Installation::User& user) const {
    MenuWindow w(kWin4);
    for (const Scenario::Node& source : m_inst.scenario().root.children)
        w.add(ServerLine::action(kWin4, w.next(), nodeEntry(user, source, false)));
    // A page of every dialog the installation has.
    ServerLine::Action dialogs;
    dialogs.action = user.marker() + QStringLiteral(":browse:dialogs");
    dialogs.caption = QStringLiteral("Dialogs");
    dialogs.info = QStringLiteral("every kind of entry");
    dialogs.type = QStringLiteral("FOLDER");
    dialogs.image = QStringLiteral("sources/dialogs.png");
    w.add(ServerLine::action(kWin4, w.next(), dialogs));
    // Offered only when a size is configured. The page behind it is made by bigWindow().
    if (m_bigWindowEntries > 0) {
        ServerLine::Action a;
        a.action = user.marker() + QStringLiteral(":browse:bench");
        a.caption = QStringLiteral("Benchmark (%1 entries)").arg(m_bigWindowEntries);
        a.type = QStringLiteral("FOLDER");
        w.add(ServerLine::action(kWin4, w.next(), a));
    }
    return w;
}

// Lists the children of a node. A node with a link shows the children of the node it points to
// instead.
MenuWindow WindowBuilder::browse(const Installation::User& user, const Scenario::Node& node) const {
    MenuWindow w(kWin4);
    const Scenario::Node* shown = &node;
    if (!node.link.isEmpty()) {
        // A link that names no node falls back to the node's own children. Only one step is
        // followed: a link on the linked node is ignored.
        if (const Scenario::Node* linked = m_inst.scenario().node(node.link))
            shown = linked;
    }
    // grid comes from the opened node, not from the linked one, so the same children can appear as
    // a list in one place and as a cover grid in another.
    for (const Scenario::Node& child : shown->children)
        w.add(ServerLine::action(kWin4, w.next(), nodeEntry(user, child, node.grid)));
    return w;
}

// Generates its entries instead of reading the scenario, so the size is free to choose; 0 gives an
// empty window.
MenuWindow WindowBuilder::bigWindow(const Installation::User& user) const {
    MenuWindow w(kWin4);
    for (int i = 0; i < m_bigWindowEntries; ++i) {
        ServerLine::Action a;
        a.action = user.marker() + QStringLiteral(":stream:bench/") + QString::number(i);
        // Captions count from 1, while commands and cover names count from 0: the first entry is
        // "Benchmark entry 1" with the path "bench/0".
        a.caption = QStringLiteral("Benchmark entry %1").arg(i + 1);
        a.info = QStringLiteral("Generated");
        // With own covers the picture paths all differ, so a client cannot serve the whole list
        // from one cached picture.
        a.image = m_bigWindowOwnCovers ? QStringLiteral("covers/bench-%1.png").arg(i)
                                       : QStringLiteral("covers/bench.png");
        a.icon = QStringLiteral("icons/queue.png");
        a.type = QStringLiteral("TRACK");
        a.popupAction = user.marker() + QStringLiteral(":popup:bench/") + QString::number(i);
        w.add(ServerLine::action(kWin4, w.next(), a));
    }
    return w;
}

// Searches the scenario tree for text in caption or artist, ignoring case. filter narrows the
// result to one type of node; any other value, an empty one included, looks for tracks and
// stations. An empty text matches every node the filter lets through.
MenuWindow WindowBuilder::searchResults(const Installation::User& user, const QString& text,
                                        const QString& filter) const {
    MenuWindow w(kWin4);
    QList<const Scenario::Node*> found;
    // The lambda receives itself as self because it cannot refer to its own name while its type is
    // still being deduced. A node is tested before its children, so results come in tree order
    // with a parent ahead of its content. Links are not followed, so a linked page adds no
    // duplicates.
    const auto visit = [&](const auto& self, const Scenario::Node& n) -> void {
        bool wanted = false;
        if (filter == QLatin1String("albums"))
            wanted = n.type == QLatin1String("ALBUM");
        else if (filter == QLatin1String("artists"))
            wanted = n.type == QLatin1String("ARTIST");
        else if (filter == QLatin1String("playlists"))
            wanted = n.type == QLatin1String("PLAYLIST");
        else
            wanted =
                n.kind == Scenario::Node::Kind::Track || n.kind == Scenario::Node::Kind::Station;
        if (wanted && (n.caption.contains(text, Qt::CaseInsensitive) ||
                       n.artist.contains(text, Qt::CaseInsensitive)))
            found.append(&n);
        for (const Scenario::Node& child : n.children)
            self(self, child);
    };
    visit(visit, m_inst.scenario().root);
    for (const Scenario::Node* n : found)
        w.add(ServerLine::action(kWin4, w.next(), nodeEntry(user, *n, false)));
    return w;
}

// The settings popup of a room or zone. It mixes many kinds of entries, and the commands all start
// with the target's marker.
MenuWindow WindowBuilder::targetPopup(const Installation::Target& target) const {
    MenuWindow w(kWin6);
    const QString m = target.marker();
    w.add(ServerLine::caption(kWin6, w.next(), stripAlarm(target.name)));
    w.add(ServerLine::button(kWin6, w.next(), m + QStringLiteral(":popup:alarm"),
                             QStringLiteral("Timer")));
    w.add(ServerLine::button(kWin6, w.next(), m + QStringLiteral(":bluetooth"),
                             QStringLiteral("Bluetooth")));
    w.add(ServerLine::button(kWin6, w.next(), m + QStringLiteral(":entry:alias:popup"),
                             QStringLiteral("Rename")));
    // The range includes negative values: 0 is neutral, between -10 and 10 dB.
    w.add(ServerLine::slider(kWin6, w.next(), m + QStringLiteral(":bass:"), -10, 10, target.bass,
                             QStringLiteral("dB"), QStringLiteral("Bass")));
    // A rocker carries no position, so the current balance is written into its caption.
    w.add(ServerLine::rocker(kWin6, w.next(), m + QStringLiteral(":balance:"),
                             QStringLiteral("Balance %1").arg(target.balance)));
    w.add(ServerLine::check(kWin6, w.next(), QStringLiteral("Loudness"),
                            m + QStringLiteral(":loudness:"), target.loudness));
    w.add(ServerLine::spacer(kWin6, w.next()));
    w.add(ServerLine::text(kWin6, w.next(),
                           target.zone ? QStringLiteral("Zone of %1 rooms").arg(target.rooms.size())
                                       : QStringLiteral("Room id %1").arg(m)));
    // The page name is appended directly, so baseUrl has to be set beforehand and end in '/'.
    w.add(ServerLine::url(kWin6, w.next(), QStringLiteral("Manual"), m + QStringLiteral(":manual"),
                          baseUrl + QStringLiteral("manual.html")));
    return w;
}

MenuWindow WindowBuilder::userPopup(const Installation::User& user) const {
    MenuWindow w(kWin6);
    w.add(ServerLine::caption(kWin6, w.next(), user.name));
    w.add(ServerLine::button(kWin6, w.next(), user.marker() + QStringLiteral(":entry:alias:popup"),
                             QStringLiteral("Rename")));
    // Counts the top level only: a folder is one favourite, however many entries it holds.
    w.add(ServerLine::text(kWin6, w.next(),
                           QStringLiteral("%1 favourites").arg(user.favourites.size())));
    return w;
}

MenuWindow WindowBuilder::itemPopup(const Installation::User& user,
                                    const Scenario::Node& node) const {
    // Such a node replaces the usual choices with the grid of stations.
    if (node.popup == QLatin1String("stations"))
        return stationsPopup(user);
    MenuWindow w(kWin6);
    const QString u = user.marker();
    w.add(ServerLine::caption(kWin6, w.next(), node.caption));
    // One Action is reused for the three entries. Only caption and action are replaced in between,
    // so the info line with the node's caption stays the same for all of them.
    ServerLine::Action a;
    a.caption = QStringLiteral("Play now");
    a.info = node.caption;
    a.action = u +
               (node.kind == Scenario::Node::Kind::Folder ? QStringLiteral(":play:")
                                                          : QStringLiteral(":stream:")) +
               node.path;
    w.add(ServerLine::action(kWin6, w.next(), a));
    a.caption = QStringLiteral("Add to queue");
    a.action = u + QStringLiteral(":queue:add:") + node.path;
    w.add(ServerLine::action(kWin6, w.next(), a));
    a.caption = QStringLiteral("Add to favourites");
    a.action = u + QStringLiteral(":fav:add:") + node.path;
    w.add(ServerLine::action(kWin6, w.next(), a));
    return w;
}

MenuWindow WindowBuilder::stationsPopup(const Installation::User& user) const {
    // Only pictures: the dialog shows such entries as a grid of image buttons.
    MenuWindow w(kWin6);
    w.add(ServerLine::caption(kWin6, w.next(), QStringLiteral("Stations")));
    // Entries get no caption, only a command and a picture; coverOf() makes sure that there is one
    // to show.
    for (const Scenario::Node* n : m_inst.scenario().playable(QStringLiteral("airable.radio"))) {
        ServerLine::Action a;
        a.action = user.marker() + QStringLiteral(":stream:") + n->path;
        a.image = coverOf(*n);
        w.add(ServerLine::action(kWin6, w.next(), a));
    }
    return w;
}

// position is the text used in the favourites commands, such as "3" or "2.1", and is copied
// unchanged into the commands here.
MenuWindow WindowBuilder::favouritePopup(const Installation::User& user, const QString& position,
                                         const Scenario::Favourite& favourite) const {
    MenuWindow w(kWin6);
    const QString y = user.favouritesMarker();
    w.add(ServerLine::caption(kWin6, w.next(), favourite.caption));
    // A folder gets no play entry, only renaming and deleting.
    if (!favourite.folder) {
        ServerLine::Action a;
        a.caption = QStringLiteral("Play now");
        a.info = favourite.caption;
        a.action = y + QStringLiteral(":stream:") + position;
        w.add(ServerLine::action(kWin6, w.next(), a));
    }
    w.add(ServerLine::button(kWin6, w.next(),
                             y + QStringLiteral(":fav:") + position +
                                 QStringLiteral(":entry:alias:popup"),
                             QStringLiteral("Rename")));
    // Deleting is a drag command with "delete" as its target: the same prefix favourites() gives
    // as the drag command, completed by that word.
    w.add(ServerLine::button(
        kWin6, w.next(), y + QStringLiteral(":menu:drag:") + position + QStringLiteral(":delete"),
        QStringLiteral("Delete")));
    return w;
}

// owner is whatever stands before ":entry:alias:" in the command that opened the dialog: a marker
// for a user or room, or a marker with ":fav:" and the position for a favourite. The field is
// filled with the present name, without its alarm mark.
MenuWindow WindowBuilder::renamePopup(const QString& owner, const QString& current) const {
    MenuWindow w(kWin6);
    w.add(ServerLine::caption(kWin6, w.next(), QStringLiteral("Rename")));
    w.add(ServerLine::edit(kWin6, w.next(), owner + QStringLiteral(":entry:alias:set:"),
                           stripAlarm(current), QString()));
    return w;
}

// Asks for the name of a folder to be made from two favourites. Both numbers go into the command
// as given: 3 and 5 produce ":menu:folder:create:3:5:name:", and the typed name follows the last
// colon.
MenuWindow WindowBuilder::folderNamePopup(const Installation::User& user, int dragged,
                                          int target) const {
    MenuWindow w(kWin6);
    w.add(ServerLine::caption(kWin6, w.next(), QStringLiteral("New folder")));
    w.add(ServerLine::edit(
        kWin6, w.next(),
        user.favouritesMarker() +
            QStringLiteral(":menu:folder:create:%1:%2:name:").arg(dragged).arg(target),
        QStringLiteral("New folder"), QString()));
    return w;
}

MenuWindow WindowBuilder::loginPopup(const Installation::User& user,
                                     const Scenario::Node& source) const {
    MenuWindow w(kWin6);
    // The path of the source is part of the prefix, so both ways to sign in name the source they
    // belong to.
    const QString prefix = user.marker() + QLatin1Char(':') + source.path;
    // The login entry comes first: the client treats the answer to it as carrying a password.
    w.add(ServerLine::login(kWin6, w.next(), QStringLiteral("Sign in to %1").arg(source.caption),
                            prefix + QStringLiteral(":login:")));
    w.add(ServerLine::url(kWin6, w.next(), QStringLiteral("Sign in with the browser"),
                          prefix + QStringLiteral(":oauth"),
                          baseUrl + QStringLiteral("oauth/") + source.path));
    return w;
}

// A single input field without a caption entry; the field's own caption serves as the prompt.
MenuWindow WindowBuilder::searchPrompt(const Installation::User& user) const {
    MenuWindow w(kWin6);
    w.add(ServerLine::edit(kWin6, w.next(), user.marker() + QStringLiteral(":search:"),
                           QStringLiteral("Search music.."), QString()));
    return w;
}

// Lists a target's timers as pairs of rows, the timer itself and its source, below a caption and
// the button that adds a new one.
MenuWindow WindowBuilder::alarms(const Installation::Target& target) const {
    MenuWindow w(kWin5);
    const QString m = target.marker();
    // Built once and shared by all calls. An alarm's source is a zero-based index into these
    // options, so reordering them changes what stored alarms mean.
    static const QString sources = QStringLiteral("Favourites;Radio;Local music;");
    w.add(
        ServerLine::caption(kWin5, w.next(), QStringLiteral("Timer - ") + stripAlarm(target.name)));
    w.add(ServerLine::button(kWin5, w.next(), m + QStringLiteral(":alarm:add:popup:alarm"),
                             QStringLiteral("New timer")));
    for (int i = 0; i < target.alarms.size(); ++i) {
        const Installation::Alarm& al = target.alarms.at(i);
        // Timers count from 1 in commands: the first one (i = 0) uses ":alarm:1:", and its source
        // row ":alarm:1:source:".
        const QString action = m + QStringLiteral(":alarm:%1:").arg(i + 1);
        w.add(ServerLine::event(kWin5, w.next(), action,
                                al.on ? QStringLiteral("on") : QStringLiteral("off"), al.days,
                                al.time, al.volume));
        w.add(ServerLine::choice(kWin5, w.next(), action + QStringLiteral("source:"), sources,
                                 al.source));
    }
    // The dialog puts a switch beside a choice that is second to last, bound to the last
    // entry's mode: repeating the last timer gives its source row that switch.
    if (!target.alarms.isEmpty()) {
        // size() is the number the loop gave the last timer, so this row repeats its command
        // exactly. With two timers the window has seven entries: caption, button, two pairs and
        // this row, which makes the second source row second to last.
        const Installation::Alarm& last = target.alarms.last();
        w.add(ServerLine::event(kWin5, w.next(),
                                m + QStringLiteral(":alarm:%1:").arg(target.alarms.size()),
                                last.on ? QStringLiteral("on") : QStringLiteral("off"), last.days,
                                last.time, last.volume));
    }
    return w;
}

MenuWindow WindowBuilder::bluetooth(const Installation::Target& target) const {
    MenuWindow w(kWin10);
    const QString m = target.marker();
    w.add(ServerLine::caption(kWin10, w.next(),
                              QStringLiteral("Bluetooth - ") + stripAlarm(target.name)));
    w.add(ServerLine::check(kWin10, w.next(), QStringLiteral("Bluetooth receiver"),
                            m + QStringLiteral(":bt:enable:"), target.bluetooth));
    w.add(ServerLine::text(
        kWin10, w.next(),
        target.pairing
            ? QStringLiteral("Pairing: look for %1 on your phone").arg(stripAlarm(target.name))
            : QStringLiteral("Not pairing")));
    // Starting and stopping share one command, so only the caption tells the user which of the two
    // a press will do.
    w.add(ServerLine::button(kWin10, w.next(), m + QStringLiteral(":bluetooth:pair"),
                             target.pairing ? QStringLiteral("Stop pairing")
                                            : QStringLiteral("Start pairing")));
    return w;
}

// Needs nothing from the installation, only the text. Adding a caption entry as the other popups
// do would break the one-entry rule below.
MenuWindow WindowBuilder::toast(const QString& text) {
    // Popup kind 3 with exactly one entry: the client shows it as a short notice.
    MenuWindow w(kWin6);
    w.popup = 3;
    w.add(ServerLine::text(kWin6, w.next(), text));
    return w;
}
