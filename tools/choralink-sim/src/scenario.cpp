/*
 * Reads the simulated installation from a JSON file into plain structures and answers lookups in
 * its browse tree. load() fills the parts one after another; readNode() builds the tree
 * recursively, and index() then maps each path to its node. node(), playable() and allPlayable()
 * hand out pointers into that tree, so they are valid only until the tree changes or load() runs
 * again.
 */
#include "scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// A missing value or one that is not an array gives an empty list; an entry that is not a string
// becomes an empty string.
QStringList strings(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& v : value.toArray())
        out.append(v.toString());
    return out;
}

// Missing fields give an empty choice and index 0.
Scenario::Choice readChoice(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    return Scenario::Choice{o.value(QStringLiteral("choice")).toString(),
                            o.value(QStringLiteral("selected")).toInt()};
}

// Builds one node and everything below it. The path must be set before the children are read,
// because they extend it.
Scenario::Node readNode(const QJsonObject& o, const QString& parentPath) {
    Scenario::Node node;
    const QString id = o.value(QStringLiteral("id")).toString();
    // A source "radio" has the path "radio", and its child "jazz" has "radio/jazz". Sources are
    // read with an empty parent path, so no path starts with a slash.
    node.path = parentPath.isEmpty() ? id : parentPath + QLatin1Char('/') + id;
    node.caption = o.value(QStringLiteral("caption")).toString();
    node.info = o.value(QStringLiteral("info")).toString();
    node.type = o.value(QStringLiteral("type")).toString();
    node.icon = o.value(QStringLiteral("icon")).toString();
    node.image = o.value(QStringLiteral("image")).toString();
    node.artist = o.value(QStringLiteral("artist")).toString();
    node.popup = o.value(QStringLiteral("popup")).toString();
    node.link = o.value(QStringLiteral("link")).toString();
    node.duration = o.value(QStringLiteral("duration")).toInt();
    node.grid = o.value(QStringLiteral("grid")).toBool();
    node.slow = o.value(QStringLiteral("slow")).toBool();
    node.needsLogin = o.value(QStringLiteral("login")).toBool();
    const QJsonObject account = o.value(QStringLiteral("account")).toObject();
    node.loginUser = account.value(QStringLiteral("user")).toString();
    node.loginPassword = account.value(QStringLiteral("password")).toString();

    // The first match decides: search beats station, and station beats folder. A type from the
    // file is kept, while a search node without one stays without a type.
    if (o.value(QStringLiteral("search")).toBool()) {
        node.kind = Scenario::Node::Kind::Search;
    } else if (o.value(QStringLiteral("station")).toBool()) {
        node.kind = Scenario::Node::Kind::Station;
        if (node.type.isEmpty())
            node.type = QStringLiteral("RADIO");
    } else if (o.contains(QStringLiteral("children")) || o.contains(QStringLiteral("generate")) ||
               !node.link.isEmpty()) {
        // The key alone makes a folder, so an empty "children" list gives an empty folder, whereas
        // an entry without any of these keys becomes a track.
        node.kind = Scenario::Node::Kind::Folder;
        if (node.type.isEmpty())
            node.type = QStringLiteral("FOLDER");
    } else {
        node.kind = Scenario::Node::Kind::Track;
        if (node.type.isEmpty())
            node.type = QStringLiteral("TRACK");
    }

    for (const QJsonValue& child : o.value(QStringLiteral("children")).toArray())
        node.children.append(readNode(child.toObject(), node.path));

    // A long list is written as a rule instead of hundreds of entries.
    const QJsonObject gen = o.value(QStringLiteral("generate")).toObject();
    // Without a "generate" object the count is 0 and the loop does nothing. Generated tracks
    // follow the children that are written out.
    const int count = gen.value(QStringLiteral("count")).toInt();
    for (int i = 1; i <= count; ++i) {
        Scenario::Node track;
        // The number is padded to three digits, so 7 gives "007" and the path ends in "/g007";
        // 1000 simply takes four digits.
        const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        track.kind = Scenario::Node::Kind::Track;
        track.path = node.path + QStringLiteral("/g") + number;
        track.caption = gen.value(QStringLiteral("caption")).toString() + QLatin1Char(' ') + number;
        track.artist = gen.value(QStringLiteral("artist")).toString();
        // Generated tracks last 120 unless the rule says otherwise, while a written node without a
        // duration gets 0.
        track.duration = gen.value(QStringLiteral("duration")).toInt(120);
        track.type = QStringLiteral("TRACK");
        node.children.append(track);
    }
    return node;
}

// Favourites refer to browse nodes by path; the path is stored as text and not checked against the
// tree here.
Scenario::Favourite readFavourite(const QJsonObject& o) {
    Scenario::Favourite fav;
    fav.caption = o.value(QStringLiteral("caption")).toString();
    fav.type = o.value(QStringLiteral("type")).toString();
    fav.node = o.value(QStringLiteral("node")).toString();
    // The key "folder" holds the children and overrides any type given in the file. Folders may
    // contain folders, since each child is read the same way.
    if (o.contains(QStringLiteral("folder"))) {
        fav.folder = true;
        fav.type = QStringLiteral("FOLDER");
        for (const QJsonValue& child : o.value(QStringLiteral("folder")).toArray())
            fav.children.append(readFavourite(child.toObject()));
    }
    return fav;
}
} // namespace

// Missing sections and fields mostly fall back to empty, 0 or false. A false return can come after
// some parts were replaced, so the object is to be used only after true. `error` must not be null.
bool Scenario::load(const QString& fileName, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // This catches both a parse error, which leaves the document null, and valid JSON whose top
    // level is an array.
    if (!doc.isObject()) {
        *error =
            QStringLiteral("%1 is not a JSON object: %2").arg(fileName, parseError.errorString());
        return false;
    }
    const QJsonObject top = doc.object();

    const QJsonObject server = top.value(QStringLiteral("server")).toObject();
    serverName = server.value(QStringLiteral("name")).toString();
    clientId = server.value(QStringLiteral("clientId")).toString();

    // The lists are emptied before they are filled, so a second load does not add to the first.
    users.clear();
    for (const QJsonValue& v : top.value(QStringLiteral("users")).toArray()) {
        const QJsonObject o = v.toObject();
        users.append(User{o.value(QStringLiteral("id")).toString(),
                          o.value(QStringLiteral("name")).toString(),
                          o.value(QStringLiteral("target")).toString(),
                          strings(o.value(QStringLiteral("group")))});
    }

    rooms.clear();
    for (const QJsonValue& v : top.value(QStringLiteral("rooms")).toArray()) {
        const QJsonObject o = v.toObject();
        Room room;
        room.key = o.value(QStringLiteral("key")).toString();
        room.id = o.value(QStringLiteral("id")).toString();
        room.name = o.value(QStringLiteral("name")).toString();
        room.alias = o.value(QStringLiteral("alias")).toString();
        // A room without a power entry starts as "off".
        room.power = o.value(QStringLiteral("power")).toString(QStringLiteral("off"));
        room.info = o.value(QStringLiteral("info")).toString();
        room.volume = o.value(QStringLiteral("volume")).toInt();
        room.rocker = o.value(QStringLiteral("control")).toString() == QLatin1String("rocker");
        room.wlan = o.value(QStringLiteral("wlan")).toBool();
        room.playing = o.value(QStringLiteral("playing")).toBool();
        room.queue = strings(o.value(QStringLiteral("queue")));
        room.subtitle = o.value(QStringLiteral("subtitle")).toString();
        // One room with a wrong id fails the whole load; rooms read before it are already in the
        // list.
        if (room.id.size() != 13) {
            // Clients cut the room id as "#R" and 13 characters for ":reboot".
            *error = QStringLiteral("room %1: the id must have 13 characters").arg(room.key);
            return false;
        }
        rooms.append(room);
    }

    const QJsonObject direct = top.value(QStringLiteral("directRoom")).toObject();
    directRoom = direct.value(QStringLiteral("room")).toString();
    directCaption = direct.value(QStringLiteral("caption")).toString();

    zones.clear();
    for (const QJsonValue& v : top.value(QStringLiteral("zones")).toArray()) {
        const QJsonObject o = v.toObject();
        zones.append(Zone{
            o.value(QStringLiteral("key")).toString(), o.value(QStringLiteral("id")).toString(),
            o.value(QStringLiteral("name")).toString(), strings(o.value(QStringLiteral("rooms"))),
            o.value(QStringLiteral("volume")).toInt()});
        zones.last().subtitle = o.value(QStringLiteral("subtitle")).toString();
    }

    // A fresh root discards the old tree, and with it the targets of all pointers handed out
    // earlier.
    root = Node();
    for (const QJsonValue& v : top.value(QStringLiteral("sources")).toArray())
        root.children.append(readNode(v.toObject(), QString()));
    // The index holds addresses of nodes inside the lists, and appending to a list can move its
    // elements. It is therefore built after the whole tree is complete, and nothing may be added
    // to the tree later without rebuilding it.
    m_nodes.clear();
    // The root has no path of its own and is not indexed; the walk starts at the sources.
    for (const Node& source : root.children)
        index(source);

    favourites.clear();
    for (const QJsonValue& v : top.value(QStringLiteral("favourites")).toArray())
        favourites.append(readFavourite(v.toObject()));

    devices.clear();
    for (const QJsonValue& v : top.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject o = v.toObject();
        devices.append(Device{o.value(QStringLiteral("id")).toString(),
                              o.value(QStringLiteral("name")).toString(),
                              o.value(QStringLiteral("info")).toString(),
                              o.value(QStringLiteral("subtitle")).toString()});
    }

    consoleRooms = ConsoleRoom::read(top.value(QStringLiteral("consoleRooms")).toArray());

    const QJsonObject s = top.value(QStringLiteral("settings")).toObject();
    settings.locale = readChoice(s.value(QStringLiteral("locale")));
    settings.wlanLatency = readChoice(s.value(QStringLiteral("wlanLatency")));
    settings.lanLatency = readChoice(s.value(QStringLiteral("lanLatency")));
    settings.device = readChoice(s.value(QStringLiteral("device")));
    settings.users = readChoice(s.value(QStringLiteral("users")));
    settings.zones = readChoice(s.value(QStringLiteral("zones")));
    settings.multicast = s.value(QStringLiteral("multicast")).toBool();
    settings.remoteAccess = s.value(QStringLiteral("remoteAccess")).toBool();
    settings.bluetooth = s.value(QStringLiteral("bluetooth")).toBool();
    settings.clientUpdate = s.value(QStringLiteral("clientUpdate")).toBool();
    settings.remoteUser = s.value(QStringLiteral("remoteAccessUser")).toString();
    settings.remotePassword = s.value(QStringLiteral("remoteAccessPassword")).toString();

    // Only users and rooms are required; zones, sources, favourites and devices may be empty.
    if (users.isEmpty() || rooms.isEmpty()) {
        *error = QStringLiteral("%1 needs at least one user and one room").arg(fileName);
        return false;
    }
    return true;
}

// With two nodes of the same path the one met later replaces the earlier in the index, though both
// remain in the tree.
void Scenario::index(const Node& node) {
    m_nodes.insert(node.path, &node);
    for (const Node& child : node.children)
        index(child);
}

// Returns null for an unknown path, so callers must check the result.
const Scenario::Node* Scenario::node(const QString& path) const {
    return m_nodes.value(path, nullptr);
}

// Walks depth first with a node before its children, which keeps the order of the file. The start
// node counts too, so the path of a track yields that track. Links are not followed: a folder that
// has only a link adds nothing.
void Scenario::collect(const Node& node, QList<const Node*>& out) {
    if (node.kind == Node::Kind::Track || node.kind == Node::Kind::Station)
        out.append(&node);
    for (const Node& child : node.children)
        collect(child, out);
}

// An unknown path gives an empty list, the same as a folder without tracks.
QList<const Scenario::Node*> Scenario::playable(const QString& path) const {
    QList<const Node*> out;
    if (const Node* n = node(path))
        collect(*n, out);
    return out;
}

// Starts at the root, so the sources follow one another in file order.
QList<const Scenario::Node*> Scenario::allPlayable() const {
    QList<const Node*> out;
    collect(root, out);
    return out;
}
