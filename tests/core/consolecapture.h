#pragma once

#include "../common/consolelog.h"

#include <QString>
#include <QStringList>

#include <algorithm>

// Records every log message, of every category, for as long as it exists; the connection's
// console lines are its messages in the category "choralink.connection".
class ConsoleCapture : public ConsoleLog {
public:
    // The connection's console lines, in order.
    QStringList connectionLines() const { return lines("choralink.connection"); }
    // Every message of every category.
    QStringList allMessages() const { return all(); }
    int count(const QString& line) const { return int(connectionLines().count(line)); }
    int countStartingWith(const QString& start) const {
        const QStringList lines = connectionLines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const QString& l) { return l.startsWith(start); }));
    }
};
