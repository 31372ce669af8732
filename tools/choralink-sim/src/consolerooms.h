#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

// Rooms that only the debug console knows: devices that report their audio statistics without
// being offered in the menus, each with a way of misbehaving that an installer looks for on the
// room diagnostics screen.
struct ConsoleRoom {
    enum class Behaviour {
        Steady,       // streams quietly
        ComesAndGoes, // leaves the room list for a while and comes back
        RisingLost,   // loses packets with every report
        WeakWifi,     // on a wireless link with a poor signal
        CyclingState, // walks through every streaming state
    };
    QString alias, name, id;
    Behaviour behaviour = Behaviour::Steady;

    // The "consoleRooms" array of a scenario file; an entry without an alias is left out.
    static QList<ConsoleRoom> read(const QJsonArray& array);
    static Behaviour behaviourFromText(const QString& text);
};

// Which rooms the debug console lists besides the installation's.
struct ConsoleRoomOptions {
    bool scenarioRooms = true; // the scenario's console rooms, after the installation's
    int generatedRooms = 0;    // more than 0: this many streaming rooms instead of all others
};
