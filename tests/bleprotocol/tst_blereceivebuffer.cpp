/*
 * Feeds a receive buffer one notification at a time and checks the replies it returns in order,
 * the console lines it writes and the bytes it still holds. The table behind feed() covers finding
 * where replies start and end and recovering from garbage or cut text; the other two tests deal
 * with the size limit. The buffer carries text from one call to the next, so each run builds its
 * own and the order of notifications matters.
 */
#include "../common/consolelog.h"
#include <bleprotocol/blereceivebuffer.h>

#include <QJsonDocument>
#include <QTest>

// Notifications collected into replies: one reply over one, two or three notifications, garbage,
// a character split between notifications, replies running into each other, and the bound.

namespace {

// One case: the notifications in order and all that must be seen afterwards. A field left out
// expects none of its kind, so a row without partialLines also demands that no such line appears.
struct BufferRow {
    QList<QByteArray> notifications;
    // Each reply as compact JSON, in order.
    QList<QByteArray> replies;
    // How many "not a valide json: " lines, and the partial texts they show.
    QStringList partialLines;
    // Lines of garbage ("... bytes before a reply dropped") and of cut replies dropped.
    int droppedLines = 0;
    // Bytes still held after the last notification. The default of 0 means that trailing white
    // space may not stay behind either.
    qsizetype leftBytes = 0;
};

// QJsonObject keeps its keys sorted, so the text depends on the content and not on the order on
// the wire. That is why statusCompact has State, Technology, Type while statusReply starts with
// Type.
QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

const QByteArray statusReply = "{\"cmd\": \"device-status\", \"result\": {\"Type\": \"wifi\", "
                               "\"State\": \"idle\", \"Technology\": \"wifi\"}}";
const QByteArray statusCompact = "{\"cmd\":\"device-status\",\"result\":{\"State\":\"idle\","
                                 "\"Technology\":\"wifi\",\"Type\":\"wifi\"}}";

} // namespace

Q_DECLARE_METATYPE(BufferRow)

class TestBleReceiveBuffer : public QObject {
    Q_OBJECT

private slots:
    void feed_data() {
        QTest::addColumn<BufferRow>("row");
        const QByteArray okReply = "{\"cmd\": \"wifi-scan\", \"result\": \"ok\"}";
        const QByteArray okCompact = "{\"cmd\":\"wifi-scan\",\"result\":\"ok\"}";
        QTest::newRow("one notification")
            << BufferRow{.notifications = {statusReply}, .replies = {statusCompact}};
        // The first 30 bytes lack the closing braces, so they give no reply and one partial line.
        // The second call completes the object and logs nothing.
        QTest::newRow("two notifications")
            << BufferRow{.notifications = {statusReply.first(30), statusReply.sliced(30)},
                         .replies = {statusCompact},
                         .partialLines = {QString::fromUtf8(statusReply.first(30))}};
        // Each partial line shows all the text collected so far and not just the new piece: 20
        // bytes after the first call, 40 after the second.
        QTest::newRow("three notifications: the partial text logged twice, handled once")
            << BufferRow{.notifications = {statusReply.first(20), statusReply.sliced(20, 20),
                                           statusReply.sliced(40)},
                         .replies = {statusCompact},
                         .partialLines = {QString::fromUtf8(statusReply.first(20)),
                                          QString::fromUtf8(statusReply.first(40))}};
        // Empty input comes both before and after the reply, and neither may add a line or disturb
        // the buffer.
        QTest::newRow("an empty notification is ignored") << BufferRow{
            .notifications = {QByteArray(), okReply, QByteArray()}, .replies = {okCompact}};
        // The # also ends the hex escape before it, which would otherwise take in any hex digit
        // that follows.
        QTest::newRow("garbage before a reply in the same notification")
            << BufferRow{.notifications = {"\x01\xff#garbage" + okReply},
                         .replies = {okCompact},
                         .droppedLines = 1};
        // One dropped line is expected over both calls together, and no partial line, since text
        // without an opening brace is not the start of a reply.
        QTest::newRow("garbage alone, then a reply") << BufferRow{
            .notifications = {"AT+OK\r\n", okReply}, .replies = {okCompact}, .droppedLines = 1};
        QTest::newRow("white space between replies is no garbage")
            << BufferRow{.notifications = {"\r\n" + okReply + "\n"}, .replies = {okCompact}};
        // "é" is C3 A9; the notification ends after C3.
        const QByteArray named = QStringLiteral("{\"cmd\": \"wifi-scan\", \"result\": {\"Name\": "
                                                "\"Café\", \"Strength\": 70, \"Path\": \"0\"}}")
                                     .toUtf8();
        // One past the lead byte, so first(cut) ends with C3 and A9 opens the next notification.
        // The buffer must join raw bytes: decoding each notification by itself would lose the
        // character.
        const qsizetype cut = named.indexOf('\xc3') + 1;
        QTest::newRow("a character split between two notifications")
            << BufferRow{.notifications = {named.first(cut), named.sliced(cut)},
                         .replies = {QStringLiteral("{\"cmd\":\"wifi-scan\",\"result\":{\"Name\":"
                                                    "\"Café\",\"Path\":\"0\",\"Strength\":70}}")
                                         .toUtf8()},
                         .partialLines = {QString::fromUtf8(named.first(cut))}};
        QTest::newRow("two replies in one notification") << BufferRow{
            .notifications = {okReply + statusReply}, .replies = {okCompact, statusCompact}};
        // The second notification closes one reply and opens another. Its partial line shows only
        // the 9 new bytes, so the finished reply must already be out of the buffer.
        QTest::newRow("the end of one reply and the start of the next") << BufferRow{
            .notifications = {okReply.first(10), okReply.sliced(10) + statusReply.first(9),
                              statusReply.sliced(9)},
            .replies = {okCompact, statusCompact},
            .partialLines = {QString::fromUtf8(okReply.first(10)),
                             QString::fromUtf8(statusReply.first(9))}};
        // The name is a}"{b. Counting braces without regard to texts would close the object too
        // early, and the escaped quotation mark must not end the text.
        QTest::newRow("braces and quotation marks inside texts") << BufferRow{
            .notifications = {"{\"cmd\": \"wifi-scan\", \"result\": {\"Name\": \"a}\\\"{b\", ",
                              "\"Strength\": \"1\", \"Path\": \"[x\"}}"},
            .replies = {"{\"cmd\":\"wifi-scan\",\"result\":{\"Name\":\"a}\\\"{b\",\"Path\":\"[x\","
                        "\"Strength\":\"1\"}}"},
            .partialLines = {
                QStringLiteral("{\"cmd\": \"wifi-scan\", \"result\": {\"Name\": \"a}\\\"{b\", ")}};
        // The braces balance but the content does not parse. It is reported with the partial-text
        // line and not as dropped garbage, and reading goes on behind its closing brace.
        QTest::newRow("a closed object that is no JSON is dropped, the next reply read")
            << BufferRow{.notifications = {"{not json}" + okReply},
                         .replies = {okCompact},
                         .partialLines = {QStringLiteral("{not json}")}};
        // The first 12 bytes stop inside a text, at {"cmd": "wif, so simply appending the next
        // reply would never give a valid object. The whole reply in the new notification wins and
        // the old piece is dropped with one line.
        QTest::newRow("a cut reply followed by a whole one")
            << BufferRow{.notifications = {okReply.first(12), okReply},
                         .replies = {okCompact},
                         .partialLines = {QString::fromUtf8(okReply.first(12))},
                         .droppedLines = 1};
        // The inner object of a network reply starts a notification of its own: it is no
        // reply (it has no "cmd"), so the reply around it is kept.
        const QByteArray network = "{\"cmd\": \"wifi-scan\", \"result\": {\"Name\": \"x\", "
                                   "\"Strength\": 5, \"Path\": \"0\"}}";
        // Searching from 1 skips the outer brace and finds the one that opens the result. The
        // second notification is then a complete object by itself, and the last is only the outer
        // closing brace.
        const qsizetype inner = network.indexOf('{', 1);
        QTest::newRow("an inner object starting a notification") << BufferRow{
            .notifications = {network.first(inner),
                              network.sliced(inner, network.size() - inner - 1), network.last(1)},
            .replies = {"{\"cmd\":\"wifi-scan\",\"result\":{\"Name\":\"x\",\"Path\":\"0\","
                        "\"Strength\":5}}"},
            .partialLines = {QString::fromUtf8(network.first(inner)),
                             QString::fromUtf8(network.first(network.size() - 1))}};
        // Replies are objects, so a complete array in front of one counts as garbage.
        QTest::newRow("an array is no reply") << BufferRow{
            .notifications = {"[1, 2]" + okReply}, .replies = {okCompact}, .droppedLines = 1};
        QTest::newRow("an unfinished reply stays")
            << BufferRow{.notifications = {okReply.first(5)},
                         .partialLines = {QString::fromUtf8(okReply.first(5))},
                         .leftBytes = 5};
    }

    void feed() {
        QFETCH(BufferRow, row);
        ConsoleLog log;
        BleReceiveBuffer buffer;
        QList<QByteArray> replies;
        for (const QByteArray& notification : std::as_const(row.notifications)) {
            // Replies are gathered over all calls, so a row fixes their order but not which
            // notification delivers them.
            const QList<QJsonObject> got = buffer.feed(notification);
            for (const QJsonObject& reply : got) {
                replies << compact(reply);
            }
        }
        QCOMPARE(replies, row.replies);
        QStringList partial;
        int garbage = 0;
        for (const QString& line : log.lines("choralink.ble")) {
            // The prefix is 19 characters long, which is the number cut off below. Its spelling is
            // part of the expected console text, so the three places must change together.
            if (line.startsWith(u"not a valide json: ")) {
                partial << line.mid(19);
            }
            garbage += line.contains(u"dropped") ? 1 : 0;
        }
        QCOMPARE(partial, row.partialLines);
        QCOMPARE(garbage, row.droppedLines);
        QCOMPARE(buffer.bufferedBytes(), row.leftBytes);
        // Rows use the default limit, and none of them may reach it.
        QCOMPARE(buffer.overflows(), 0);
    }

    // A buffer that never closes is dropped once it passes the limit, and the next reply is
    // read as usual.
    void bound_data() {
        // Three ways to stay open: an array, a text and bare braces. The filler of x bytes in
        // bound() closes none of them.
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("an opened object") << QByteArray("{\"cmd\": \"wifi-scan\", \"result\": [");
        QTest::newRow("an opened text") << QByteArray("{\"cmd\": \"wifi-scan\", \"result\": \"x");
        QTest::newRow("nested opening braces") << QByteArray("{{{{");
    }

    void bound() {
        QFETCH(QByteArray, start);
        ConsoleLog log;
        BleReceiveBuffer buffer(64);
        QVERIFY(buffer.feed(start).isEmpty());
        qsizetype fed = start.size();
        // The first row starts with 32 bytes and grows to 52 and then 72, which passes the limit
        // of 64.
        while (buffer.overflows() == 0) {
            QVERIFY(buffer.feed(QByteArray(20, 'x')).isEmpty());
            fed += 20;
            // The limit may be passed by at most the piece just added.
            QVERIFY(buffer.bufferedBytes() <= buffer.limit() + 20);
            // Ends the test with a failure if the overflow never comes, where the loop would
            // otherwise run on.
            QVERIFY(fed < 200);
        }
        // An overflow empties the whole buffer and not just the excess. The reply fed below is
        // read only if the open text or braces are forgotten too.
        QCOMPARE(buffer.bufferedBytes(), 0);
        QVERIFY(log.anyContains(QStringLiteral("bytes without a reply, dropped")));
        const QList<QJsonObject> replies =
            buffer.feed("{\"cmd\": \"start-client\", \"result\": \"ok\"}");
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().value(u"cmd").toString(), QStringLiteral("start-client"));
        QCOMPARE(buffer.bufferedBytes(), 0);
    }

    // A reply larger than the limit but arriving in one piece is still read.
    void completeReplyLargerThanTheLimit() {
        // statusReply has 91 bytes against a limit of 16. The limit therefore concerns text left
        // waiting for its end, not a reply that is complete when it arrives.
        BleReceiveBuffer buffer(16);
        const QList<QJsonObject> replies = buffer.feed(statusReply);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(buffer.overflows(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBleReceiveBuffer)
#include "tst_blereceivebuffer.moc"
