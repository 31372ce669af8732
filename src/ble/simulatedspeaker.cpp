/*
 * Gathers written bytes until they form a JSON document, runs it as a command and sends the answer
 * back in pieces. Control goes from receive() to handle(), which answers through reply(), for a
 * join by way of wifiConnect(). reply() cuts the text into pieces and appends them to the outbox;
 * the send timer then lets sendNext() emit one piece per shot. The setup is read while commands
 * run, so a change made through setup() counts from the next command on. linkLost() must be called
 * when the link ends, to empty both directions.
 */
#include "simulatedspeaker.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QString kCmd = QStringLiteral("cmd");
const QString kUartService = QStringLiteral("6e400001-b5a3-f393-e0a9-e50e24dcca9e");
const QString kUartRx = QStringLiteral("6e400002-b5a3-f393-e0a9-e50e24dcca9e");
const QString kUartTx = QStringLiteral("6e400003-b5a3-f393-e0a9-e50e24dcca9e");
const QString kFff0Service = QStringLiteral("0000fff0-0000-1000-8000-00805f9b34fb");
const QString kFff1 = QStringLiteral("0000fff1-0000-1000-8000-00805f9b34fb");
const QString kResult = QStringLiteral("result");

// The command text has the members in the order the devices read them.
bool inDeviceOrder(const QByteArray& text) {
    const qsizetype cmd = text.indexOf("\"cmd\": ");
    const qsizetype ssid = text.indexOf("\"ssid\": ");
    const qsizetype pw = text.indexOf("\"pw\": ");
    const qsizetype path = text.indexOf("\"path\": ");
    return cmd == 1 && cmd < ssid && ssid < pw && pw < path;
}

} // namespace

QList<SimulatedNetwork> SimulatedSpeaker::demoNetworks() {
    return {
        {QStringLiteral("Living Room"), 82,
         QStringLiteral("/net/connman/service/wifi_5cf370a1b2c3_4c6976696e67_managed_psk")},
        {QStringLiteral("Café Münster"), 64,
         QStringLiteral("/net/connman/service/wifi_5cf370a1b2c3_436166e9_managed_psk")},
        {QStringLiteral("Guest"), 41,
         QStringLiteral("/net/connman/service/wifi_5cf370a1b2c3_4775657374_managed_none"),
         QStringLiteral("[none]")},
    };
}

QString SimulatedSpeaker::genericAccessService() {
    return QStringLiteral("00001800-0000-1000-8000-00805f9b34fb");
}

QString SimulatedSpeaker::setupService() const {
    return m_setup.name == u"TERRAPHONIC" ? kFff0Service : kUartService;
}

QList<BleCharacteristicInfo> SimulatedSpeaker::setupCharacteristics() const {
    if (setupService() == kFff0Service) {
        return {{kFff1, true, true}};
    }
    return {{kUartRx, false, true}, {kUartTx, true, false}};
}

SimulatedSpeaker::SimulatedSpeaker(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)) {
    // Single-shot, because the wait before the next piece differs: sendNext() sets it anew for
    // each one.
    m_sendTimer.setSingleShot(true);
    connect(&m_sendTimer, &QTimer::timeout, this, &SimulatedSpeaker::sendNext);
}

QStringList SimulatedSpeaker::commandNames() const {
    QStringList names;
    for (const QByteArray& text : m_commandTexts) {
        // A text without a command name adds an empty string, so the names keep the same positions
        // as commandTexts().
        names << QJsonDocument::fromJson(text).object().value(kCmd).toString();
    }
    return names;
}

void SimulatedSpeaker::receive(const QByteArray& bytes) {
    m_writes.append(bytes);
    m_incoming += bytes;
    QJsonParseError error;
    // Parsing the whole buffer after each write is what detects the end of a command. The slice
    // {"cmd": "wi fails to parse but begins with a brace, so it waits for the next write.
    QJsonDocument::fromJson(m_incoming, &error);
    if (error.error == QJsonParseError::NoError) {
        const QByteArray text = m_incoming;
        m_incoming.clear();
        handle(text);
    } else if (!m_incoming.startsWith('{')) {
        // Bytes that cannot begin a command are thrown away, or they would spoil the one that
        // follows.
        m_incoming.clear();
    }
}

// Half a command must not be glued to the first write of the next connection. The joined network,
// the started program, the recorded writes and a cut already used up outlast the link.
void SimulatedSpeaker::linkLost() {
    m_outbox.clear();
    m_sendTimer.stop();
    m_incoming.clear();
}

void SimulatedSpeaker::handle(const QByteArray& text) {
    m_commandTexts.append(text);
    const QJsonObject command = QJsonDocument::fromJson(text).object();
    const QString name = command.value(kCmd).toString();
    // Tested before the format, so even a badly formed command drops the link. The command is
    // recorded but gets no reply.
    if (name == m_setup.disconnectOn) {
        // Deferred to the event loop so that the write that brought the command returns before the
        // link goes.
        QTimer::singleShot(0, this, [this] {
            linkLost();
            emit dropLink();
        });
        return;
    }
    // The size check refuses additional members, which the order check alone would let through.
    if (!inDeviceOrder(text) || command.size() != 4) {
        reply(name, QStringLiteral("error-format"));
        return;
    }
    if (name == u"device-status") {
        if (m_setup.statusError) {
            reply(name, QStringLiteral("error-no-status"));
            return;
        }
        // The answer depends on the configured technology alone: a speaker set to "wifi" reports
        // "idle" even after it has joined a network.
        const bool wired = m_setup.technology == u"ethernet";
        reply(name, QJsonObject{{QStringLiteral("Type"),
                                 wired ? QStringLiteral("ethernet") : QStringLiteral("wifi")},
                                {QStringLiteral("State"),
                                 wired ? QStringLiteral("online") : QStringLiteral("idle")},
                                {QStringLiteral("Technology"), m_setup.technology}});
    } else if (name == u"wifi-scan") {
        if (!m_setup.scanError.isEmpty()) {
            reply(name, m_setup.scanError);
            return;
        }
        // Each network is a reply of its own and the "ok" marks the end of the list, so the three
        // demo networks give four replies and an empty list gives just the "ok".
        for (const SimulatedNetwork& network : std::as_const(m_setup.networks)) {
            reply(name, QJsonObject{{QStringLiteral("Name"), network.name},
                                    {QStringLiteral("Strength"), network.strength},
                                    {QStringLiteral("Path"), network.path},
                                    {QStringLiteral("Security"), network.security}});
        }
        reply(name, QStringLiteral("ok"));
    } else if (name == u"wifi-connect") {
        wifiConnect(command);
    } else if (name == u"start-server" || name == u"start-client") {
        if (!m_setup.startError.isEmpty()) {
            reply(name, m_setup.startError);
            return;
        }
        m_started = name;
        reply(name, QStringLiteral("ok"));
    } else {
        reply(name, QStringLiteral("error-unknown-command"));
    }
}

void SimulatedSpeaker::wifiConnect(const QJsonObject& command) {
    const QString name = command.value(kCmd).toString();
    const QString path = command.value(QStringLiteral("path")).toString();
    const SimulatedNetwork* network = nullptr;
    // For a "Q70" the path "1" means the second network; a "pi-lumeno" needs the full path. The
    // pointer refers into m_setup.networks, so that list must not change before this method ends.
    for (qsizetype i = 0; i < m_setup.networks.size(); ++i) {
        const SimulatedNetwork& candidate = m_setup.networks.at(i);
        // "pi-lumeno" devices name networks by path, the others by scan position.
        const bool byPath = m_setup.name == u"pi-lumeno";
        if (byPath ? candidate.path == path : QString::number(i) == path) {
            network = &candidate;
        }
    }
    // The name has to match as well, which catches a position that belongs to a different network.
    if (network == nullptr || network->name != command.value(QStringLiteral("ssid")).toString()) {
        reply(name, QStringLiteral("error-no-network"));
        return;
    }
    // The configured failure comes before the remaining checks, so it shows whatever passphrase
    // was sent.
    if (!m_setup.joinError.isEmpty()) {
        reply(name, m_setup.joinError, network->name);
        return;
    }
    // Joining the same network again is answered without looking at the passphrase.
    if (m_joined == network->name) {
        reply(name, QStringLiteral("error-already-connected"), network->name);
        return;
    }
    const bool open = network->security == u"[none]";
    if (!open && command.value(QStringLiteral("pw")).toString() != m_setup.passphrase) {
        reply(name, QStringLiteral("error-password"), network->name);
        return;
    }
    m_joined = network->name;
    reply(name, QStringLiteral("connected"), network->name);
}

void SimulatedSpeaker::reply(const QString& command, const QJsonValue& result,
                             const QString& ssid) {
    QJsonObject object{{kCmd, command}, {kResult, result}};
    if (!ssid.isEmpty()) {
        object.insert(QStringLiteral("ssid"), ssid);
    }
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // m_cut limits the fault to one reply, so a client that repeats the command gets the full
    // text. For wifi-scan the first network is the one cut short. A cutAt beyond the end changes
    // nothing but still uses up the fault.
    if (command == m_setup.cutReplyOf && m_setup.cutAt >= 0 && !m_cut) {
        m_cut = true;
        bytes.truncate(m_setup.cutAt);
    }
    if (m_setup.garbageBeforeReplies) {
        // The length is given explicitly because the text begins with a zero byte, where a plain C
        // string would end. This piece counts as the start of the reply, so the reply delay comes
        // before it and the JSON follows without another wait.
        m_outbox.append(Piece{QByteArray("\x00\xfe#AT+OK\r\n", 10), true});
    }
    bool first = !m_setup.garbageBeforeReplies;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // At 20 bytes per notification a reply of 45 bytes leaves as 20, 20 and 5.
        const bool full = i + 1 - start >= m_setup.notificationBytes;
        // A lead byte of a multi-byte character ends the notification: the character is split.
        const bool lead = m_setup.splitCharacters && (uchar(bytes.at(i)) & 0xC0) == 0xC0;
        // With splitCharacters the two bytes of "é" (C3 A9) land in different notifications: C3
        // ends one and A9 begins the next.
        if (full || lead || i + 1 == bytes.size()) {
            m_outbox.append(Piece{bytes.sliced(start, i + 1 - start), first});
            first = false;
            start = i + 1;
        }
    }
    // A running timer is already working through the outbox and will reach the new pieces;
    // restarting it would shift the delay of the piece it is waiting for.
    if (!m_sendTimer.isActive()) {
        m_sendTimer.start(m_outbox.isEmpty() || !m_outbox.first().startsReply
                              ? std::chrono::milliseconds(0)
                              : m_setup.replyDelay);
    }
}

void SimulatedSpeaker::sendNext() {
    if (m_outbox.isEmpty()) {
        return;
    }
    // Taken out before the signal, because a slot may write again or end the link and so change
    // the outbox. For the same reason the outbox is tested again afterwards.
    const Piece piece = m_outbox.takeFirst();
    emit notify(piece.bytes);
    if (!m_outbox.isEmpty()) {
        m_sendTimer.start(m_outbox.first().startsReply ? m_setup.replyDelay
                                                       : std::chrono::milliseconds(0));
    }
}
