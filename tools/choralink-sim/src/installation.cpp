/*
 * Holds the rooms, zones and users built from a scenario and carries out the player, power and
 * volume commands on them. load() fills the lists and starts a timer, whose ticks move the playing
 * titles on and call next() when one ends. The public commands change a target and then emit
 * changed() with its marker; setPower() is the exception and leaves the announcement to its
 * caller. A zone has its own player and volume, but its power is derived from its member rooms.
 */
#include "installation.h"

namespace {
// Two colours mean On, and a text that is not known here counts as Off.
Installation::Power powerFromText(const QString& text) {
    if (text == QLatin1String("green") || text == QLatin1String("gray"))
        return Installation::Power::On;
    if (text == QLatin1String("blue"))
        return Installation::Power::Standby;
    return Installation::Power::Off;
}
} // namespace

Installation::Installation(const SimTimings& timings, QObject* parent)
    : QObject(parent), m_timings(timings) {
    // At least 1 ms, since 0 would keep the timer firing without pause. A tick counts as one
    // second of playing time whatever the interval is, so a short interval plays faster.
    m_playerTimer.setInterval(qMax(1, m_timings.playerTickMs));
    connect(&m_playerTimer, &QTimer::timeout, this, &Installation::tick);
}

bool Installation::load(const QString& scenarioFile, QString* error) {
    if (!m_scenario.load(scenarioFile, error))
        return false;

    // The lists are rebuilt only after the scenario has loaded. Pointers that target(), user() or
    // directRoom() returned earlier are invalid from here on.
    m_rooms.clear();
    for (const Scenario::Room& r : m_scenario.rooms) {
        Target t;
        t.key = r.key;
        t.id = r.id;
        t.name = r.name;
        t.alias = r.alias;
        t.info = r.info;
        t.subtitle = r.subtitle;
        t.power = powerFromText(r.power);
        t.volume = r.volume;
        t.rocker = r.rocker;
        t.wlan = r.wlan;
        t.alarms.append(Alarm());
        for (const QString& path : r.queue)
            t.player.queue.append(m_scenario.playable(path));
        // Without a title the index stays -1 and current() returns null.
        if (!t.player.queue.isEmpty())
            t.player.index = 0;
        // Needs the power, queue and index set above: a room starts playing only if it is on and
        // has a current title.
        t.player.playing = r.playing && t.power == Power::On && t.player.current();
        m_rooms.append(t);
    }
    m_zones.clear();
    for (const Scenario::Zone& z : m_scenario.zones) {
        Target t;
        t.key = z.key;
        t.id = z.id;
        t.name = z.name;
        // marker() depends on this flag: "#Z" and the id for a zone, "#R" and the id for a room.
        t.zone = true;
        t.volume = z.volume;
        t.rooms = z.rooms;
        t.subtitle = z.subtitle;
        t.alarms.append(Alarm());
        m_zones.append(t);
    }
    m_users.clear();
    for (const Scenario::User& u : m_scenario.users)
        m_users.append(User{u.id, u.name, u.target, u.group, m_scenario.favourites, false});
    // Each user above starts with an own list of the scenario's favourites, so a change for one
    // does not reach the others.
    m_devices = m_scenario.devices;
    m_settings = m_scenario.settings;
    m_playerTimer.start();
    return true;
}

const Installation::Target* Installation::directRoom() const {
    for (const Target& t : m_rooms) {
        if (t.key == m_scenario.directRoom)
            return &t;
    }
    return nullptr;
}

// Rooms are searched before zones, so a key used by both finds the room. Returns null when nothing
// fits.
Installation::Target* Installation::target(const QString& markerOrKey) {
    for (QList<Target>* list : {&m_rooms, &m_zones}) {
        for (Target& t : *list) {
            if (t.marker() == markerOrKey || t.key == markerOrKey)
                return &t;
        }
    }
    return nullptr;
}

Installation::User* Installation::user(const QString& idOrMarker) {
    for (User& u : m_users) {
        // The plain id, the "#U" marker and the "#Y" favourites marker all lead to the same user.
        if (u.id == idOrMarker || u.marker() == idOrMarker || u.favouritesMarker() == idOrMarker)
            return &u;
    }
    return nullptr;
}

// Keeps the order of the zone's list and leaves out keys without a room. The pointers lead into
// m_rooms and are for immediate use.
QList<Installation::Target*> Installation::membersOf(const Target& target) {
    QList<Target*> out;
    for (const QString& key : target.rooms) {
        for (Target& room : m_rooms) {
            if (room.key == key)
                out.append(&room);
        }
    }
    return out;
}

Installation::Power Installation::powerOf(const Target& target) const {
    if (!target.zone)
        return target.power;
    // Relies on the enum's order Off, Standby, On. Rooms in Off and Standby give Standby; a zone
    // without known rooms is Off.
    Power best = Power::Off;
    for (const QString& key : target.rooms) {
        for (const Target& room : m_rooms) {
            if (room.key == key && room.power > best)
                best = room.power;
        }
    }
    return best;
}

bool Installation::isPlaying(const Target& target) const {
    // The flag alone is not enough: switching off a zone's rooms one by one leaves the zone's own
    // flag set, and only the derived power shows that it is silent.
    return target.player.playing && powerOf(target) == Power::On;
}

void Installation::setPower(Target& target, Power power) {
    if (target.zone) {
        // Members are rooms, so this goes one level deep. Switching on never starts a player,
        // while any other state stops it.
        for (Target* room : membersOf(target))
            setPower(*room, power);
        target.player.playing = target.player.playing && power == Power::On;
        return;
    }
    target.power = power;
    if (power != Power::On)
        target.player.playing = false;
}

void Installation::togglePower(Target& target) {
    // A zone with a single room On counts as On, so toggling sends all its rooms to Standby.
    setPower(target, powerOf(target) == Power::On ? Power::Standby : Power::On);
    emit changed(Change::Rooms, target.marker());
    emit changed(Change::Player, target.marker());
}

void Installation::setVolume(Target& target, int volume) {
    target.volume = qBound(0, volume, 100);
    emit changed(Change::Mixer, target.marker());
}

void Installation::toggleMute(Target& target) {
    target.muted = !target.muted;
    emit changed(Change::Mixer, target.marker());
}

void Installation::play(Target& target, const QList<const Scenario::Node*>& queue, int index) {
    target.player.queue = queue;
    // An index past the end selects the last title: 9 in a queue of three becomes 2. An empty
    // queue gives 0, for which current() still returns null.
    target.player.index = qBound(0, index, qMax(0, queue.size() - 1));
    target.player.position = 0;
    // Playing something wakes the room up, as pressing play on a real player does.
    if (target.player.playing && powerOf(target) != Power::On)
        setPower(target, Power::On);
    target.player.playing = !queue.isEmpty();
    emit changed(Change::Queue, target.marker());
    emit changed(Change::Player, target.marker());
    emit changed(Change::Rooms, target.marker());
}

void Installation::playPause(Target& target) {
    if (!target.player.current())
        return;
    if (!target.player.playing && powerOf(target) != Power::On)
        setPower(target, Power::On);
    target.player.playing = !target.player.playing;
    emit changed(Change::Player, target.marker());
    emit changed(Change::Rooms, target.marker());
}

void Installation::next(Target& target) {
    Player& p = target.player;
    if (p.queue.isEmpty())
        return;
    // Shuffle steps on by 1 to size - 1 places, so the same title never follows itself: with 5
    // titles, index 3 and position 10, the step is 1 + 10 % 4 = 3 and the new index 1. The size
    // check also avoids a modulo by zero. Shuffle has no last title, so repeat matters only
    // without it or with a single title.
    if (p.shuffle && p.queue.size() > 1)
        p.index = (p.index + 1 + (p.position % (p.queue.size() - 1))) % p.queue.size();
    else if (p.index + 1 < p.queue.size())
        ++p.index;
    else if (p.repeat)
        p.index = 0;
    else
        p.playing = false;
    // Cleared only now because the shuffle step above is computed from the old position.
    p.position = 0;
    emit changed(Change::Queue, target.marker());
    emit changed(Change::Player, target.marker());
}

// Does not wrap around: at the first title it restarts that title, even with repeat on.
void Installation::previous(Target& target) {
    Player& p = target.player;
    if (p.queue.isEmpty())
        return;
    // Like a real player: "previous" restarts the title unless it has just begun.
    if (p.position < 3 && p.index > 0)
        --p.index;
    p.position = 0;
    emit changed(Change::Queue, target.marker());
    emit changed(Change::Player, target.marker());
}

void Installation::seek(Target& target, int seconds) {
    const Scenario::Node* current = target.player.current();
    if (!current)
        return;
    // Seeking to 500 in a title of 180 seconds gives 180, and if it is playing the next tick moves
    // on. Without a length the position goes to 0.
    target.player.position = current->duration > 0 ? qBound(0, seconds, current->duration) : 0;
    emit changed(Change::Player, target.marker());
}

void Installation::toggleShuffle(Target& target) {
    target.player.shuffle = !target.player.shuffle;
    emit changed(Change::Player, target.marker());
}

void Installation::toggleRepeat(Target& target) {
    target.player.repeat = !target.player.repeat;
    emit changed(Change::Player, target.marker());
}

// changed() is emitted while the lists are being walked, so a directly connected slot must not add
// or remove rooms or zones, nor call load().
void Installation::tick() {
    for (QList<Target>* list : {&m_rooms, &m_zones}) {
        for (Target& t : *list) {
            if (!isPlaying(t))
                continue;
            const Scenario::Node* current = t.player.current();
            if (!current)
                continue;
            ++t.player.position;
            // Stations have no length; their position simply runs.
            if (current->duration > 0 && t.player.position >= current->duration) {
                // next() announces the queue and the player itself, so the signal below is
                // skipped.
                next(t);
                continue;
            }
            emit changed(Change::Player, t.marker());
        }
    }
}
