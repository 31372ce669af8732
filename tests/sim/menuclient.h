/*
 * Bytes from the socket are cut into lines, and each line runs through one chain of checks that
 * either records a single error and drops it or updates the stored state. Entries gather per
 * window in one map and reach a second map when that window's publish line arrives, so tests never
 * look at a half-sent update. A test connects, authorizes and then sends commands; reception hangs
 * on readyRead, so the socket must get to process events before the fields are read.
 */
#pragma once

// A plain client of the menu protocol for the simulator tests. It checks every line it
// receives against the protocol (one JSON object per line, string values only, the required
// members of each opcode, item_id inside the prepared count, publish only after prepare) and
// keeps what was published, so tests read windows the way a real client sees them.

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSignalSpy>
#include <QStringList>
#include <QTcpSocket>

// There is no Q_OBJECT here: the connect by member function pointer works without it, so
// onReadyRead need not be declared a slot.
class MenuClient : public QObject {

public:
    struct Window {
        int count = 0;
        int popup = 0;
        QString scrollId;
        QMap<int, QJsonObject> entries; // by item_id; a paged window may have gaps
        // Counts since the last prepare, which resets the whole struct: prepare, publish, publish
        // gives 2, and another prepare and publish gives 1 again.
        int publishes = 0;
    };

    explicit MenuClient(QObject* parent = nullptr) : QObject(parent) {
        connect(&socket, &QTcpSocket::readyRead, this, &MenuClient::onReadyRead);
    }

    // Blocks for up to five seconds; false means that no connection came about in that time.
    bool connectTo(quint16 port) {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return socket.waitForConnected(5000);
    }
    void send(const QByteArray& command) { socket.write(command + '\n'); }
    // Puts "request_authorize\n\n" on the wire: the request line and an empty line after it.
    void authorize() {
        send("request_authorize");
        send("");
    }

    // Members every line of an opcode must carry, besides "window" and "opcode".
    static const QHash<QString, QStringList>& required() {
        // Also the list of known opcodes, so one without required members, such as busy, still
        // needs its row. Only presence is checked here; a member may be an empty string.
        static const QHash<QString, QStringList> table{
            {"prepare", {"item_count", "url"}},
            {"path", {"caption"}},
            {"favorite_path", {"caption"}},
            {"artwork", {"image"}},
            {"busy", {}},
            {"publish", {"popup", "scroll_id"}},
            {"scroll", {"item_id"}},
            {"action",
             {"item_id", "action", "image", "caption", "state", "info", "icon", "icon_action",
              "popup_action", "drag_action"}},
            {"image", {"item_id", "image"}},
            {"text", {"item_id", "caption"}},
            {"slider", {"item_id", "action", "min", "max", "pos", "unit", "caption"}},
            {"event", {"item_id", "action", "mode", "days", "time", "volume"}},
            {"choice", {"item_id", "action", "choice", "selected"}},
            {"button", {"item_id", "action", "caption"}},
            {"edit", {"item_id", "action", "caption", "state"}},
            {"caption", {"item_id", "caption"}},
            {"spacer", {"item_id"}},
            {"rocker", {"item_id", "action", "caption"}},
            {"login", {"item_id", "caption", "action", "username", "password"}},
            {"check", {"item_id", "caption", "action", "checked"}},
            {"url", {"item_id", "caption", "action", "url"}},
            {"player",
             {"action", "enabled", "checked", "duration", "position", "line_1", "line_2"}},
        };
        return table;
    }
    // Accepts whole numbers that fit 64 bits, so "-5" passes while "" and "1.5" fail.
    static bool isNumber(const QString& text) {
        bool ok = false;
        text.toLongLong(&ok);
        return ok;
    }

    QTcpSocket socket;
    QList<QByteArray> rawLines;      // every line as received, without the line end
    QList<QJsonObject> lines;        // every menu line (not the two special lines)
    QStringList errors;              // protocol violations seen
    QStringList publishOrder;        // window of every publish, in order
    QHash<QString, Window> building; // entries since the last prepare
    // Copies taken at each publish; entries that arrive later stay in `building` until the window
    // is published again.
    QHash<QString, Window> published;
    QList<QJsonObject> players;
    QStringList paths;
    int keepAliveAnswers = 0;
    int partialReads = 0; // reads that ended inside a line
    bool authorized = false;

    // Lines whose opcode is `opcode`, optionally of one window.
    QList<QJsonObject> withOpcode(const QString& opcode, const QString& window = {}) const {
        QList<QJsonObject> out;
        for (const QJsonObject& o : lines) {
            if (o.value("opcode").toString() == opcode &&
                (window.isEmpty() || o.value("window").toString() == window))
                out.append(o);
        }
        return out;
    }
    // Entry of a published window whose "action" contains `text`.
    QJsonObject entryWithAction(const QString& window, const QString& text) const {
        // Entries are walked in item_id order, so the lowest matching id wins. A window never
        // published, or one without a match, gives an empty object.
        for (const QJsonObject& o : published.value(window).entries) {
            if (o.value("action").toString().contains(text))
                return o;
        }
        return {};
    }
    // Drops the received history but keeps the protocol state: windows, errors, counters and the
    // authorization stay, so a later publish needs no new prepare.
    void clearReceived() {
        rawLines.clear();
        lines.clear();
        publishOrder.clear();
        players.clear();
        paths.clear();
    }

private:
    void onReadyRead() {
        m_buffer.append(socket.readAll());
        qsizetype end;
        // One read may hold several lines or end inside one. With "a\nb\nc" the loop checks "a"
        // and "b", and "c" waits in the buffer for its line end.
        while ((end = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + 1);
            check(line);
        }
        if (!m_buffer.isEmpty())
            ++partialReads;
    }

    void error(const QString& text, const QByteArray& line) {
        errors.append(text + QStringLiteral(": ") + QString::fromUtf8(line.left(200)));
    }

    void check(const QByteArray& line) {
        rawLines.append(line);
        // Must come before the string check, which would reject the null, and before the
        // authorization check, so this answer is accepted at any time.
        if (line == "{\"echo_alive\":null}") {
            ++keepAliveAnswers;
            return;
        }
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
        if (!doc.isObject())
            return error(QStringLiteral("not a JSON object"), line);
        const QJsonObject o = doc.object();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!it.value().isString())
                return error(QStringLiteral("member %1 is no string").arg(it.key()), line);
        }
        // The first line other than a keep-alive answer has to carry "authorized". It is consumed
        // here and appears in `rawLines` but not in `lines`.
        if (!authorized) {
            if (!o.contains("authorized"))
                return error(QStringLiteral("first line is no authorization"), line);
            authorized = true;
            return;
        }
        const QString window = o.value("window").toString();
        const QString opcode = o.value("opcode").toString();
        if (window.isEmpty() || opcode.isEmpty())
            return error(QStringLiteral("no window or opcode"), line);
        if (!required().contains(opcode))
            return error(QStringLiteral("unknown opcode"), line);
        for (const QString& member : required().value(opcode)) {
            if (!o.contains(member))
                return error(QStringLiteral("missing %1").arg(member), line);
        }
        for (const char* number : {"item_count", "item_id", "min", "max", "pos", "selected",
                                   "volume", "checked", "duration", "position", "popup"}) {
            // The "checked" of a player line is exempt and may hold any string; in a check line it
            // must be a number.
            if (o.contains(number) && !(opcode == "player" && qstrcmp(number, "checked") == 0) &&
                !isNumber(o.value(number).toString()))
                return error(QStringLiteral("%1 is no number").arg(QLatin1String(number)), line);
        }
        if (opcode == "prepare") {
            Window& w = building[window];
            // Starts the window afresh, so entries of an earlier, longer list cannot linger. The
            // published copy stays as it was until the next publish.
            w = Window();
            w.count = o.value("item_count").toString().toInt();
        } else if (opcode == "publish") {
            if (!building.contains(window))
                return error(QStringLiteral("publish before prepare"), line);
            Window& w = building[window];
            w.popup = o.value("popup").toString().toInt();
            w.scrollId = o.value("scroll_id").toString();
            ++w.publishes;
            published[window] = w;
            publishOrder.append(window);
        } else if (opcode == "player") {
            players.append(o);
        } else if (opcode == "path") {
            // A scroll line also has an item_id but is no entry: it needs no prepare, and its id
            // is not held against the count.
            paths.append(o.value("caption").toString());
        } else if (o.contains("item_id") && opcode != "scroll") {
            if (!building.contains(window))
                return error(QStringLiteral("entry before prepare"), line);
            const int id = o.value("item_id").toString().toInt();
            Window& w = building[window];
            // Ids start at 0: after a prepare with item_count 3, the ids 0 to 2 are accepted and 3
            // is an error.
            if (id < 0 || id >= w.count)
                return error(QStringLiteral("item_id outside the prepared count"), line);
            // A repeated id replaces the earlier entry as a whole; members are not merged.
            w.entries.insert(id, o);
        }
        lines.append(o); // only lines that passed every check
    }

    QByteArray m_buffer;
};
