#pragma once

#include "consolelog.h"

#include <QString>
#include <QStringList>

// Records the console lines of one logging category for as long as it exists.
class ViewConsole {
public:
    explicit ViewConsole(const char* category) : m_category(category) {}

    QStringList all() const { return m_log.lines(m_category); }
    void clear() { m_log.clear(); }
    bool contains(const QString& line) const { return all().contains(line); }

private:
    ConsoleLog m_log;
    const char* m_category;
};
