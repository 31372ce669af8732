/*
 * Classifies one reply object against the command last written. The result is first turned into
 * text, on which the error tests work; after the command names have matched, a helper for that
 * command takes the partly filled reply by value, sets its kind and fills the fields that belong
 * to it. Fields of other commands stay empty. Nothing is kept between calls, so the caller must
 * pass the right last command each time.
 */
#include "blereplyrouter.h"

#include "blelogging.h"
#include "bleprotocol.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// A missing member gives an empty text, so an absent field and an empty one look the same to the
// callers.
QString member(const QJsonObject& object, QStringView key) {
    return BleReplyRouter::textOf(object.value(key));
}

void log(const QString& line) {
    qCInfo(lcBle).noquote() << line;
}

BleReply statusReply(BleReply reply, const QJsonValue& result) {
    // The test runs on the whole text form, so an object counts as an error too when one of its
    // values contains the word, as in {"State":"error"}.
    if (BleReplyRouter::isError(reply.result)) {
        reply.kind = BleReply::Kind::StatusError;
        log(QStringLiteral("bleReceiveHandler: error get device info: ") + reply.result);
        return reply;
    }
    // A result that is not an object gives an empty one here: the kind is still Status, with type,
    // state and technology empty.
    const QJsonObject status = result.toObject();
    reply.kind = BleReply::Kind::Status;
    reply.type = member(status, BleProtocol::type);
    reply.state = member(status, BleProtocol::state);
    reply.technology = member(status, BleProtocol::technology);
    log(reply.type);
    log(reply.state);
    log(reply.technology);
    return reply;
}

BleReply scanReply(BleReply reply, const QJsonValue& result) {
    // Tested before any text comparison, so a network whose name is "error" is still reported as a
    // network.
    if (result.isObject()) {
        const QJsonObject network = result.toObject();
        reply.kind = BleReply::Kind::Network;
        reply.networkName = member(network, BleProtocol::networkName);
        reply.strength = member(network, BleProtocol::strength);
        reply.networkPath = member(network, BleProtocol::networkPath);
        reply.security = member(network, BleProtocol::security);
    } else if (reply.result == BleProtocol::ok) {
        reply.kind = BleReply::Kind::ScanDone;
    } else {
        // Neither a network nor the end of the list: the scan failed on the device.
        reply.kind = BleReply::Kind::ScanError;
        log(QStringLiteral("bleReceiveHandler: wifi scan failed: ") + reply.result);
    }
    return reply;
}

BleReply connectReply(BleReply reply, const QJsonObject& object) {
    log(reply.result);
    reply.ssid = member(object, BleProtocol::ssid);
    // The already-connected text contains "error" itself, so it must be tested before the general
    // error check decides. Any result without that word, an empty one included, counts as joined.
    if (reply.result == BleProtocol::alreadyConnected || !BleReplyRouter::isError(reply.result)) {
        reply.kind = BleReply::Kind::Joined;
    } else if (reply.result == BleProtocol::wrongPassword) {
        reply.kind = BleReply::Kind::WrongPassphrase;
    } else {
        reply.kind = BleReply::Kind::JoinFailed;
    }
    return reply;
}

} // namespace

// An exact comparison: an empty technology, or one in other letter case, is not wired.
bool BleReply::isWired() const {
    return technology == BleProtocol::ethernet;
}

// A device that sends no security leaves the field empty, and such a network does not count as
// open.
bool BleReply::isOpenNetwork() const {
    return security == BleProtocol::openSecurity;
}

// The search is case-sensitive: "error-password" is an error, "Error" is not.
bool BleReplyRouter::isError(QStringView resultText) {
    return resultText.contains(BleProtocol::error);
}

QString BleReplyRouter::textOf(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Double:
        // Numbers become plain text, 70 giving "70", so a device may send a strength as a number
        // or as a text.
        return value.toVariant().toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

BleReply BleReplyRouter::route(const QJsonObject& object, QStringView lastCommand) {
    BleReply reply;
    reply.cmd = member(object, BleProtocol::cmd);
    // Kept beside its text form, because the status and scan helpers read the members of the
    // original object.
    const QJsonValue result = object.value(BleProtocol::result);
    reply.result = textOf(result);
    // On a mismatch the kind keeps its default, Unexpected, while cmd and result are already
    // filled in.
    if (reply.cmd != lastCommand) {
        log(QStringLiteral("bleReceiveHandler: received unexpected cmd: ") + reply.cmd);
        return reply;
    }
    if (reply.cmd == BleProtocol::deviceStatus) {
        return statusReply(reply, result);
    }
    if (reply.cmd == BleProtocol::wifiScan) {
        return scanReply(reply, result);
    }
    if (reply.cmd == BleProtocol::wifiConnect) {
        return connectReply(reply, object);
    }
    // Both start commands share their two kinds; the cmd field still tells which one was answered.
    if (reply.cmd == BleProtocol::startServer || reply.cmd == BleProtocol::startClient) {
        if (isError(reply.result)) {
            reply.kind = BleReply::Kind::StartFailed;
            log(QStringLiteral("Error start-lumenod - error reply"));
        } else {
            reply.kind = BleReply::Kind::Started;
        }
        return reply;
    }
    // A command this client never writes, though it was the last one: nothing to do with it.
    log(QStringLiteral("bleReceiveHandler: received unexpected cmd: ") + reply.cmd);
    return reply;
}
