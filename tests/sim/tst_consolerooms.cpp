// The debug console's own rooms: the scenario's rooms that come and go, lose packets, sit on a
// weak wireless link or walk through the states; many generated rooms; and the rooms and
// connections a test takes away.
#include "simtestconfig.h"
#include "simulator.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <optional>

namespace {

// Drives the simulator's debug console over a loopback socket and checks which rooms it lists and
// what their statistics say. ConsoleClient splits the incoming bytes into lines; the tests send
// commands and poll these lines until the answer is there. valueOf() reads one "key=number" pair
// from a statistics line, so "strength=-80" gives -80, and gives no value when the key is missing.
// A test must see the last menu line, "9 = status:off", before it calls roomList(), which discards
// all lines collected so far.
std::optional<qint64> valueOf(const QString& line, const QString& key) {
    const QRegularExpression pattern(u"(?:^|\\s)"_qs + key + u"=(-?\\d+)"_qs);
    const QRegularExpressionMatch m = pattern.match(line);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    return m.captured(1).toLongLong();
}

// A console client that reads lines.
struct ConsoleClient {
    QTcpSocket socket;
    QByteArray buffer;
    QStringList lines;
    bool ended = false;

    // The handlers are connected before connectToHost(), so the first bytes of the menu cannot be
    // missed. They capture "this", so the client has to stay where it was created.
    explicit ConsoleClient(quint16 port) {
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] {
            buffer += socket.readAll();
            qsizetype end;
            // One read may bring several lines or only part of one. From "a\r\nb" the line "a" is
            // taken, and "b" stays in the buffer until the rest arrives.
            while ((end = buffer.indexOf("\r\n")) >= 0) {
                lines.append(QString::fromUtf8(buffer.left(end)));
                buffer.remove(0, end + 2);
            }
        });
        QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [this] { ended = true; });
        socket.connectToHost(u"127.0.0.1"_qs, port);
    }
    void send(const QByteArray& command) { socket.write(command + "\r\n"); }
    QStringList containing(const QString& text) const { return lines.filter(text); }
    // The room list as asked for now: the aliases in order.
    QStringList roomList() {
        lines.clear();
        send("2");
        send("6"); // its answer marks the end of the list
        // qWaitFor() runs the event loop, so the handler above goes on filling "lines" meanwhile.
        // If the marker never comes, the result is an empty list.
        if (!QTest::qWaitFor([this] { return !containing(u"version"_qs).isEmpty(); })) {
            return {};
        }
        QStringList aliases;
        for (const QString& line : containing(u"#R"_qs)) {
            // The alias is the text before the first two blanks.
            aliases << line.section(u"  "_qs, 0, 0);
        }
        return aliases;
    }
};

} // namespace

class TestConsoleRooms : public QObject {
    Q_OBJECT

private slots:
    void scenarioRoomsAndTheirWays() {
        SimConfig config = testConfig();
        config.consoleRooms.scenarioRooms = true;
        // Short periods, so that the garage both appears and vanishes well within the 10 seconds
        // allowed below.
        config.timings.consoleRoomPresentMs = 300;
        config.timings.consoleRoomAbsentMs = 300;
        config.timings.consoleStateStepMs = 20;
        Simulator sim(config);
        QString error;
        QVERIFY2(sim.start(&error), qPrintable(error));
        ConsoleClient client(sim.consolePort());
        QTRY_VERIFY(client.lines.contains(u"9 = status:off"_qs));

        // The garage comes and goes; the others stay after the installation's rooms.
        const QStringList installation{u"$living"_qs, u"$kitchen"_qs, u"$bedroom"_qs, u"$office"_qs,
                                       u"$terrace"_qs};
        // These flags live outside the lambda because the macro runs it again on each try, and
        // every run sees just one room list.
        bool sawWith = false;
        bool sawWithout = false;
        bool othersStay = true;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QStringList rooms = client.roomList();
                // One bad list keeps this false for good. An empty list after a timeout counts as
                // bad too, so it cannot pass for a list without the garage.
                othersStay = othersStay && rooms.mid(0, 5) == installation &&
                             rooms.contains(u"$cellar"_qs) && rooms.contains(u"$garden"_qs) &&
                             rooms.contains(u"$studio"_qs);
                (rooms.contains(u"$garage"_qs) ? sawWith : sawWithout) = true;
                return sawWith && sawWithout;
            }(),
            10000);
        QVERIFY(othersStay);

        for (const char* alias : {"$cellar", "$garden", "$studio"}) {
            client.send(QByteArray(alias) + ":debug:audio:on");
        }
        // The cellar loses packets with every report.
        QTRY_VERIFY(client.containing(u"$cellar:debug:audio:"_qs).size() >= 3);
        // The wait above ensures that reports 1 and 2 exist. "lost" is a running total, so it must
        // be higher in the later one.
        const QStringList cellar = client.containing(u"$cellar:debug:audio:"_qs);
        QVERIFY(valueOf(cellar.at(2), u"lost"_qs).value_or(0) >
                valueOf(cellar.at(1), u"lost"_qs).value_or(0));
        // The garden is on a weak wireless link.
        QTRY_VERIFY(!client.containing(u"$garden:debug:audio:"_qs).isEmpty());
        const QString garden = client.containing(u"$garden:debug:audio:"_qs).last();
        QCOMPARE(valueOf(garden, u"wlan"_qs), std::optional<qint64>(1));
        // A missing key becomes 0, which is above -80 and fails the check.
        QVERIFY(valueOf(garden, u"strength"_qs).value_or(0) <= -80);
        // The studio walks through the states.
        QTRY_VERIFY([&] {
            // Collects the different states over all reports so far; the order in which they came
            // does not matter.
            QSet<qint64> states;
            for (const QString& line : client.containing(u"$studio:debug:audio:"_qs)) {
                states.insert(valueOf(line, u"state"_qs).value_or(-1));
            }
            return states.size() >= 3;
        }());
    }

    void manyRoomsWithdrawnRoomsAndEndedConnections() {
        SimConfig config = testConfig();
        config.consoleRooms.generatedRooms = 64;
        Simulator sim(config);
        QString error;
        QVERIFY2(sim.start(&error), qPrintable(error));
        ConsoleClient client(sim.consolePort());
        QTRY_VERIFY(client.lines.contains(u"9 = status:off"_qs));
        QStringList rooms = client.roomList();
        // Exactly 64: the generated rooms take the place of the installation's five and are not
        // added to them.
        QCOMPARE(rooms.size(), 64);
        QCOMPARE(rooms.first(), u"$room01"_qs);
        QCOMPARE(rooms.last(), u"$room64"_qs);
        client.send("$room64:debug:audio:on");
        QTRY_VERIFY(!client.containing(u"$room64:debug:audio:"_qs).isEmpty());
        QCOMPARE(valueOf(client.containing(u"$room64:debug:audio:"_qs).last(), u"state"_qs),
                 std::optional<qint64>(5));

        sim.withdrawConsoleRoom(u"$room02"_qs);
        // Reports of $room64 keep arriving during this list, but they carry no "#R" id and so are
        // not taken for rooms.
        rooms = client.roomList();
        QCOMPARE(rooms.size(), 63);
        QVERIFY(!rooms.contains(u"$room02"_qs));
        sim.restoreConsoleRoom(u"$room02"_qs);
        QCOMPARE(client.roomList().size(), 64);

        // Ends the connection from the simulator's side; the client learns of it through its
        // disconnected signal.
        sim.closeConsoleConnections();
        QTRY_VERIFY(client.ended);
        // The console still listens.
        ConsoleClient again(sim.consolePort());
        QTRY_VERIFY(again.lines.contains(u"9 = status:off"_qs));
    }
};

QTEST_GUILESS_MAIN(TestConsoleRooms)
#include "tst_consolerooms.moc"
