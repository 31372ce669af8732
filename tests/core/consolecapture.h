#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

// Records every log message, of every category, for as long as it exists; the connection's
// console lines are its messages in the category "choralink.connection".
class ConsoleCapture {
public:
    ConsoleCapture() {
        entries().clear();
        m_previous = qInstallMessageHandler(&ConsoleCapture::record);
    }
    ~ConsoleCapture() { qInstallMessageHandler(m_previous); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // The connection's console lines, in order.
    QStringList connectionLines() const {
        QStringList lines;
        for (const Entry& e : entries()) {
            if (e.category == QLatin1StringView("choralink.connection")) {
                lines << e.text;
            }
        }
        return lines;
    }
    // Every message of every category.
    QStringList allMessages() const {
        QStringList lines;
        for (const Entry& e : entries()) {
            lines << e.text;
        }
        return lines;
    }
    int count(const QString& line) const { return int(connectionLines().count(line)); }
    int countStartingWith(const QString& start) const {
        const QStringList lines = connectionLines();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const QString& l) { return l.startsWith(start); }));
    }

private:
    struct Entry {
        QString category;
        QString text;
    };
    static QList<Entry>& entries() {
        static QList<Entry> list;
        return list;
    }
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
        entries().append({QString::fromLatin1(context.category ? context.category : ""), message});
    }

    QtMessageHandler m_previous = nullptr;
};
