/*
 * Swaps Qt's message handler for its own while an object lives and keeps the matching messages in
 * a static list, since the handler is a plain function with no object to write to; so use one
 * object at a time.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records the console lines of one logging category for as long as it exists.
class ViewConsole {
public:
    explicit ViewConsole(const char* category) : m_category(QString::fromLatin1(category)) {
        // The list and the filter are set before the handler goes in, so that the first message
        // meets them ready.
        lines().clear();
        filter() = m_category;
        m_previous = qInstallMessageHandler(&ViewConsole::record);
    }
    ~ViewConsole() { qInstallMessageHandler(m_previous); }
    ViewConsole(const ViewConsole&) = delete;
    ViewConsole& operator=(const ViewConsole&) = delete;

    const QStringList& all() const { return lines(); }
    void clear() { lines().clear(); }
    bool contains(const QString& line) const { return lines().contains(line); }

private:
    static QStringList& lines() {
        static QStringList list;
        return list;
    }
    static QString& filter() {
        static QString name;
        return name;
    }
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (context.category && filter() == QLatin1StringView(context.category)) {
            lines().append(message);
        }
    }

    QString m_category;
    QtMessageHandler m_previous = nullptr;
};
