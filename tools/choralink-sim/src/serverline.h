/*
 * Value type for the lines of the menu protocol, held as one JSON object until it is sent. A
 * caller picks the static constructor of an opcode, can add members with set() and read them back
 * with value(), and toJson() gives the bytes. The line end is left to the sender. Window entries
 * take a window id and an item id first, so a builder has to number its entries itself. Three
 * answers outside that scheme are handed out directly as bytes.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// One line the menu server sends: a JSON object whose member values are all strings (numbers
// as decimal text). The named constructors give each opcode exactly its required members, so
// a line can never miss one.
class ServerLine {
public:
    ServerLine() = default;
    ServerLine(const QString& window, const QString& opcode);

    ServerLine& set(const QString& key, const QString& value);
    ServerLine& set(const QString& key, qint64 value);
    // A missing key and a member that is not a string both give a null string, so isEmpty() cannot
    // tell an absent member from an empty one.
    QString value(const QString& key) const { return m_object.value(key).toString(); }

    // Compact JSON without the line end.
    QByteArray toJson() const;

    static ServerLine prepare(const QString& window, int itemCount, const QString& url);
    static ServerLine publish(const QString& window, int popup, const QString& scrollId = {});
    static ServerLine path(const QString& caption);
    // A "path" line whose JSON text is `bytes` long (or as short as a path line can be).
    static ServerLine pathOfSize(qsizetype bytes);
    static ServerLine favoritePath(const QString& caption);
    static ServerLine artwork(const QString& image);
    static ServerLine busy(bool busy);
    static ServerLine scroll(const QString& window, int itemId);

    struct Action {
        // Fields a builder does not set stay empty strings, so it only fills in what its entry
        // shows.
        QString action, image, caption, state, info, icon, iconAction, popupAction, dragAction;
        QString type, typeImage; // optional members, left out when empty
    };
    static ServerLine action(const QString& window, int itemId, const Action& a);
    static ServerLine image(const QString& window, int itemId, const QString& image);
    static ServerLine text(const QString& window, int itemId, const QString& caption);
    static ServerLine slider(const QString& window, int itemId, const QString& action, int min,
                             int max, int pos, const QString& unit, const QString& caption);
    static ServerLine event(const QString& window, int itemId, const QString& action,
                            const QString& mode, const QString& days, const QString& time,
                            int volume);
    // choice holds the options separated by ';' and selected is the zero-based index into them:
    // "A;B;C" with 1 stands for B.
    static ServerLine choice(const QString& window, int itemId, const QString& action,
                             const QString& choice, int selected);
    static ServerLine button(const QString& window, int itemId, const QString& action,
                             const QString& caption);
    static ServerLine edit(const QString& window, int itemId, const QString& action,
                           const QString& caption, const QString& state);
    static ServerLine caption(const QString& window, int itemId, const QString& caption);
    static ServerLine spacer(const QString& window, int itemId);
    static ServerLine rocker(const QString& window, int itemId, const QString& action,
                             const QString& caption);
    // login, check and url take the caption before the action, while button, edit and rocker take
    // the action first. Both are strings, so swapped arguments still compile.
    static ServerLine login(const QString& window, int itemId, const QString& caption,
                            const QString& action);
    static ServerLine check(const QString& window, int itemId, const QString& caption,
                            const QString& action, bool checked);
    static ServerLine url(const QString& window, int itemId, const QString& caption,
                          const QString& action, const QString& url);

    struct Player {
        // enabled and checked are strings with one '0' or '1' per control, five characters long;
        // "10000" enables the first control only.
        QString action, enabled, checked, line1, line2;
        int duration = 0;
        int position = 0;
    };
    static ServerLine player(const Player& p);

    static QByteArray authorized();
    static QByteArray refused();
    static QByteArray keepAliveAnswer();

private:
    static ServerLine entry(const QString& window, const QString& opcode, int itemId);

    // QJsonObject keeps its keys sorted, so the member order in the JSON text does not follow the
    // order of the set() calls. It is implicitly shared, which keeps returning lines by value
    // cheap.
    QJsonObject m_object;
};
