#pragma once

// Records every console line (log message) while it exists, with its category, so that tests
// can check the exact lines of a flow and that a password never reaches any of them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class ConsoleLog {
public:
    ConsoleLog() {
        entries().clear();
        m_previous = qInstallMessageHandler(&ConsoleLog::record);
    }
    ~ConsoleLog() { qInstallMessageHandler(m_previous); }
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    // The lines of one category ("choralink.mainwidget", ...), in order.
    QStringList lines(const char* category) const {
        QStringList result;
        for (const Entry& e : entries()) {
            if (e.category == QLatin1StringView(category)) {
                result << e.text;
            }
        }
        return result;
    }
    QStringList all() const {
        QStringList result;
        for (const Entry& e : entries()) {
            result << e.text;
        }
        return result;
    }
    bool anyContains(const QString& text) const {
        for (const Entry& e : entries()) {
            if (e.text.contains(text)) {
                return true;
            }
        }
        return false;
    }
    void clear() { entries().clear(); }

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
