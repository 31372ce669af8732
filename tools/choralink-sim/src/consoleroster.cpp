/*
 * Builds the debug console's list of rooms and bends their statistics to match each room's
 * behaviour. all() assembles the entries afresh on each call, listed() and find() pass them
 * through isPresent(), and shape() alters the figures of one entry. Presence and the cycling state
 * are worked out from one shared clock, so no timer or stored state is needed for them.
 */
#include "consoleroster.h"

using Behaviour = ConsoleRoom::Behaviour;

ConsoleRoster::ConsoleRoster(Installation& installation, const SimTimings& timings, Options options)
    : m_inst(installation), m_timings(timings), m_options(options) {
    // isPresent() and shape() read this clock, and elapsed() means nothing before start().
    m_clock.start();
}

QList<ConsoleRoster::Entry> ConsoleRoster::all() const {
    QList<Entry> out;
    // Generated rooms replace all others, whatever scenarioRooms says.
    if (m_options.generatedRooms > 0) {
        for (int i = 1; i <= m_options.generatedRooms; ++i) {
            // Padding only widens: 7 becomes "07", while 100 stays "100", so aliases remain
            // distinct.
            const QByteArray number = QByteArray::number(i).rightJustified(2, '0');
            Entry e;
            e.alias = "$room" + number;
            e.name = "Room " + number;
            e.marker = "#Rb827eb1" + QByteArray::number(i).rightJustified(5, '0');
            out.append(e);
        }
        return out;
    }
    for (const Installation::Target& room : std::as_const(m_inst).rooms()) {
        Entry e;
        e.alias = room.alias.toUtf8();
        // The alarm mark of a name is the menu's, not the console's.
        e.name = QString(room.name).remove(QStringLiteral("\\alarm")).simplified().toUtf8();
        e.marker = room.marker().toUtf8();
        e.wlan = room.wlan;
        e.installationRoom = true;
        out.append(e);
    }
    if (m_options.scenarioRooms) {
        for (const ConsoleRoom& room : m_inst.scenario().consoleRooms) {
            Entry e;
            e.alias = room.alias.toUtf8();
            e.name = room.name.toUtf8();
            e.marker = "#R" + room.id.toUtf8();
            e.behaviour = room.behaviour;
            e.wlan = room.behaviour == Behaviour::WeakWifi;
            out.append(e);
        }
    }
    return out;
}

// A withdrawn alias is hidden whatever its behaviour.
bool ConsoleRoster::isPresent(const Entry& entry) const {
    if (m_withdrawn.contains(entry.alias))
        return false;
    if (entry.behaviour != Behaviour::ComesAndGoes)
        return true;
    // With 20000 ms present and 10000 ms absent, the cycle is 30000: at 65000 the remainder 5000
    // means present, at 85000 it is 25000 and the room is gone. The lower bound of 1 avoids a
    // division by zero.
    const qint64 present = qMax(1, m_timings.consoleRoomPresentMs);
    const qint64 cycle = present + qMax(1, m_timings.consoleRoomAbsentMs);
    return m_clock.elapsed() % cycle < present;
}

QList<ConsoleRoster::Entry> ConsoleRoster::listed() const {
    QList<Entry> out;
    for (const Entry& e : all()) {
        if (isPresent(e))
            out.append(e);
    }
    return out;
}

std::optional<ConsoleRoster::Entry> ConsoleRoster::find(const QByteArray& alias) const {
    for (const Entry& e : all()) {
        if (e.alias == alias && isPresent(e))
            return e;
    }
    return std::nullopt;
}

// Rooms known only to the console always stream; an installation room follows its player, and
// counts as silent once its alias is no longer found.
bool ConsoleRoster::isStreaming(const Entry& entry) const {
    if (!entry.installationRoom)
        return true;
    for (const Installation::Target& room : m_inst.rooms()) {
        if (room.alias.toUtf8() == entry.alias)
            return m_inst.isPlaying(room);
    }
    return false;
}

// Lost packets and interrupts are added to what s already holds; the other fields are overwritten.
void ConsoleRoster::shape(const Entry& entry, RoomStatistics& s, QRandomGenerator& random) const {
    switch (entry.behaviour) {
    case Behaviour::Steady:
    case Behaviour::ComesAndGoes:
        break;
    case Behaviour::RisingLost:
        s.lost += 1 + random.bounded(3);
        s.interrupts += random.bounded(10) == 0 ? 1 : 0;
        break;
    case Behaviour::WeakWifi:
        s.wlan = 1;
        s.multicast = 0;
        // Gives -80 down to -88.
        s.strength = -80 - static_cast<qint64>(random.bounded(9));
        s.lost += random.bounded(4) == 0 ? 1 : 0;
        // A poor link drifts far from its latency, out of the good band now and then.
        s.latencyOffset = static_cast<qint64>(random.bounded(201)) - 150;
        break;
    case Behaviour::CyclingState: {
        const qint64 step = qMax(1, m_timings.consoleStateStepMs);
        // Runs through 0 to 5, one step at a time, then starts again.
        s.state = (m_clock.elapsed() / step) % 6;
        break;
    }
    }
}
