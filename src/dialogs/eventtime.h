#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The time of day of a timer entry. The server writes it as hours ":" minutes, not always with
// two digits each ("7:5"); commands carry it as HH:MM.
struct EventTime {
    int hours = 0;
    int minutes = 0;

    // Two whole numbers joined by ":" that name a time of day (0-23, 0-59); anything else
    // ("", "7", "7:", "25:00", "-1:30", "7:5:0") gives nothing.
    static std::optional<EventTime> parse(QStringView text);
    // HH:MM, two digits each.
    QString toString() const;

    bool operator==(const EventTime&) const = default;
};
