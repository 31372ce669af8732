#pragma once

#include "room.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <optional>

// Reads the debug console's lines: which rule a line falls under, the room a room list line
// names, and the values a statistics line carries. Pure functions of the line's text; the views
// they return point into that text.
class DebugLineParser {
public:
    enum class Kind {
        StatusOff,  // the end of the console's menu: the console takes commands now
        RoomList,   // one room of the room list
        Statistics, // one room's audio statistics
        Other,      // anything else the console says
    };
    static Kind kind(QStringView line);

    struct ListedRoom {
        QString alias;
        QString name; // empty when the line has no name column
    };
    // The room a room list line names; nothing when its match has no two columns.
    static std::optional<ListedRoom> listedRoom(QStringView line);
    // The part of a room list line that names the room, as the pattern
    // \$(.+)[\s]+[^\s]+.[^\s]+ matches it: from the first "$" to the end of the last word that
    // fits. Found in one pass over the line; a backtracking search of the pattern takes time
    // that grows with the square of the line's length. Empty when the line has no match.
    static QStringView roomListMatch(QStringView line);

    // The statistics fields, in the order the line is read.
    enum class Field {
        Inserts,
        Requests,
        Interrupts,
        Lost,
        Latency,
        LatencyUs,
        LatencyOffset,
        PllFrequency,
        State,
        TimeInterval,
        Multicast,
        Fill,
        Wlan,
        Strength,
    };
    static constexpr int fieldCount = int(Field::Strength) + 1;
    static QLatin1StringView keyWord(Field field);

    // A value the line carries in the right form that still cannot be read.
    struct Rejected {
        enum class Reason { BeyondInt64, MoreThanOneMinus };
        Field field;
        Reason reason;
        QStringView text; // the value as written
    };
    struct Statistics {
        QStringView alias; // the line up to its first ":"; empty when there is none
        std::array<std::optional<qint64>, fieldCount> values;
        QVarLengthArray<Rejected, 2> rejected;
    };
    static Statistics statistics(QStringView line);
    // Stores the line's values in the room; keys the line does not carry leave their fields as
    // they were. True when a field changed.
    static bool apply(const Statistics& line, Room& room);
};
