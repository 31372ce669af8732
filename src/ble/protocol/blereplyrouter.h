#pragma once

#include "blereply.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>

// Sorts a complete reply by its "cmd" and result, and writes the console lines that go with
// it. A reply to another command than the last one written is dropped.
class BleReplyRouter {
public:
    static BleReply route(const QJsonObject& reply, QStringView lastCommand);

    // A result is an error when its text form contains "error" anywhere.
    static bool isError(QStringView resultText);
    // The text form of a result: a text as it is, anything else as compact JSON.
    static QString textOf(const QJsonValue& value);
};
