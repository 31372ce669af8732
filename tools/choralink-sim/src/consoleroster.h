#pragma once

#include "consolerooms.h"
#include "installation.h"
#include "roomstatistics.h"
#include "simtimings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>
#include <QSet>

#include <optional>

// Which rooms the debug console lists at this moment, and how each one's statistics behave:
// the installation's rooms, then the scenario's console rooms (some of which come and go), or
// instead a number of generated rooms that all stream, for load measurements.
class ConsoleRoster {
public:
    using Options = ConsoleRoomOptions;
    struct Entry {
        QByteArray alias;
        QByteArray name;
        QByteArray marker; // "#R" and the 13-character id
        ConsoleRoom::Behaviour behaviour = ConsoleRoom::Behaviour::Steady;
        bool wlan = false;
        bool installationRoom = false;
    };

    ConsoleRoster(Installation& installation, const SimTimings& timings, Options options);

    // The rooms listed now, in list order.
    QList<Entry> listed() const;
    // A room listed now, by alias.
    std::optional<Entry> find(const QByteArray& alias) const;
    bool isStreaming(const Entry& entry) const;
    // After a report period's advance: the room's own way of misbehaving.
    void shape(const Entry& entry, RoomStatistics& statistics, QRandomGenerator& random) const;

    // A room taken off the list (as a device that was unplugged) until it is restored.
    void withdraw(const QByteArray& alias) { m_withdrawn.insert(alias); }
    void restore(const QByteArray& alias) { m_withdrawn.remove(alias); }

private:
    QList<Entry> all() const;
    bool isPresent(const Entry& entry) const;

    Installation& m_inst;
    SimTimings m_timings;
    Options m_options;
    QElapsedTimer m_clock;
    QSet<QByteArray> m_withdrawn;
};
