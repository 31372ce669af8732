#pragma once

// Records every console line (log message) while it exists, with its category, so that tests
// can check the exact lines of a flow and that a password never reaches any of them. Lines of
// every thread are recorded (the scene graph's render thread logs too), so the record is locked.

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class ConsoleLog {
public:
    ConsoleLog() {
        clear();
        m_previous = qInstallMessageHandler(&ConsoleLog::record);
    }
    ~ConsoleLog() { qInstallMessageHandler(m_previous); }
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    // The lines of one category ("choralink.mainwidget", ...), in order.
    QStringList lines(const char* category) const {
        QStringList result;
        const QMutexLocker lock(&guard());
        for (const Entry& e : entries()) {
            if (e.category == QLatin1StringView(category)) {
                result << e.text;
            }
        }
        return result;
    }
    QStringList all() const {
        QStringList result;
        const QMutexLocker lock(&guard());
        for (const Entry& e : entries()) {
            result << e.text;
        }
        return result;
    }
    bool anyContains(const QString& text) const {
        const QMutexLocker lock(&guard());
        for (const Entry& e : entries()) {
            if (e.text.contains(text)) {
                return true;
            }
        }
        return false;
    }
    void clear() {
        const QMutexLocker lock(&guard());
        entries().clear();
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
    static QMutex& guard() {
        static QMutex mutex;
        return mutex;
    }
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
        const QMutexLocker lock(&guard());
        entries().append({QString::fromLatin1(context.category ? context.category : ""), message});
    }

    QtMessageHandler m_previous = nullptr;
};
