/*
 * Turns the scenario's JSON array into console rooms, leniently: missing or wrongly typed fields
 * become empty texts and an unknown behaviour falls back to Steady, so a faulty entry never stops
 * the rest from loading.
 */
#include "consolerooms.h"

#include <QJsonObject>

ConsoleRoom::Behaviour ConsoleRoom::behaviourFromText(const QString& text) {
    if (text == QLatin1String("comesAndGoes"))
        return Behaviour::ComesAndGoes;
    if (text == QLatin1String("risingLost"))
        return Behaviour::RisingLost;
    if (text == QLatin1String("weakWifi"))
        return Behaviour::WeakWifi;
    if (text == QLatin1String("cyclingState"))
        return Behaviour::CyclingState;
    // A misspelt or differently cased name also ends here, without any message.
    return Behaviour::Steady;
}

QList<ConsoleRoom> ConsoleRoom::read(const QJsonArray& array) {
    QList<ConsoleRoom> out;
    for (const QJsonValue& v : array) {
        const QJsonObject o = v.toObject();
        ConsoleRoom room;
        room.alias = o.value(QStringLiteral("alias")).toString();
        room.name = o.value(QStringLiteral("name")).toString();
        room.id = o.value(QStringLiteral("id")).toString();
        room.behaviour = behaviourFromText(o.value(QStringLiteral("behaviour")).toString());
        // Only the alias is required, as the roster finds rooms by it; duplicates are kept.
        if (!room.alias.isEmpty())
            out.append(room);
    }
    return out;
}
