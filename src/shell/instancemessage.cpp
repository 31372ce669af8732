/*
 * Turns a start's request into one compact JSON line and back. An absent server is simply left
 * out, and decoding refuses the whole line at the first member it does not accept.
 */
#include "instancemessage.h"

#include <core/ipaddress.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kServer = QStringLiteral("server");
} // namespace

QByteArray InstanceMessage::encode(const InstanceRequest& request) {
    QJsonObject object;
    if (request.server) {
        object.insert(kServer, *request.server);
    }
    // Compact output holds no raw line feed, since JSON escapes those inside strings, so the one
    // added here surely ends the line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<InstanceRequest> InstanceMessage::decode(QByteArrayView line) {
    if (line.size() > maxBytes) {
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    InstanceRequest request;
    // An empty object skips the loop and gives a valid request without a server.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.key() != kServer || !it.value().isString() || !isValidIp(it.value().toString())) {
            return std::nullopt;
        }
        request.server = it.value().toString();
    }
    return request;
}
