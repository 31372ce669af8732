// Scenario files: the built-in one, another one given by path, and broken ones.

#include "scenario.h"
#include "simtestconfig.h"
#include "simulator.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns the path of the written file, or an empty string if it cannot be opened. The QFile is
// closed as it goes out of scope, so the content is on disk before the caller loads it. The
// directory must outlive each use of the path, since QTemporaryDir removes it on destruction.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

// A very small scenario that still starts: one user whose target is the key of the one room, a
// room id of the required 13 characters, and a source with a single track. It has no zones.
const QByteArray kSmall = R"({
    "users": [ { "id": "7", "name": "Solo", "target": "den" } ],
    "rooms": [ { "key": "den", "id": "0000000000001", "name": "Den", "alias": "$den",
                 "power": "gray", "volume": 10 } ],
    "sources": [ { "id": "local", "caption": "Local", "children": [
        { "id": "t1", "caption": "Only Track", "artist": "Someone", "duration": 60 } ] } ]
})";
} // namespace

class TestScenario : public QObject {
    Q_OBJECT

private slots:
    void builtInScenario() {
        Scenario scenario;
        QString error;
        QVERIFY2(scenario.load(testConfig().scenarioPath, &error), qPrintable(error));
        QCOMPARE(scenario.users.size(), 3);
        QCOMPARE(scenario.rooms.size(), 5);
        QCOMPARE(scenario.zones.size(), 2);
        // Nodes are looked up by full id, in which a child's id contains its parent's, as in
        // "local/all".
        QVERIFY(scenario.node(QStringLiteral("airable.tidal"))->needsLogin);
        QCOMPARE(scenario.node(QStringLiteral("local/all"))->children.size(), 180);
        // playable is asked for an album here and yields a list of three entries.
        QCOMPARE(scenario.playable(QStringLiteral("local/albums/city-walk")).size(), 3);
        QCOMPARE(scenario.node(QStringLiteral("local/albums"))->kind, Scenario::Node::Kind::Folder);
        QCOMPARE(scenario.node(QStringLiteral("airable.radio/wave"))->kind,
                 Scenario::Node::Kind::Station);
    }

    void brokenFiles_data() {
        QTest::addColumn<QByteArray>("content");
        // The rows stream plain string literals into this QString column; Qt Test converts them to
        // QString.
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{ users: ") << "not a JSON object";
        // A user is present and rooms are absent, which is enough for the message that names both.
        QTest::newRow("no rooms") << QByteArray(R"({"users":[{"id":"1","name":"A"}]})")
                                  << "at least one user and one room";
        // This row has both a user and a room, so loading gets past the previous check and fails
        // on the id, which has 3 characters.
        QTest::newRow("short room id")
            << QByteArray(R"({"users":[{"id":"1"}],"rooms":[{"key":"k","id":"123"}]})")
            << "13 characters";
    }
    void brokenFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        Scenario scenario;
        QString error;
        QVERIFY(!scenario.load(writeFile(dir, content), &error));
        // The reason matters as much as the failure: if writeFile returned an empty path, load
        // would fail as well, but with another message.
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void missingFileStopsTheSimulator() {
        SimConfig config = testConfig();
        config.scenarioPath = QStringLiteral("/nonexistent/scenario.json");
        Simulator sim(config);
        QString error;
        // The bad path is reported by start, not by the constructor, and the menu port stays 0
        // after the failure.
        QVERIFY(!sim.start(&error));
        QVERIFY(error.contains(QStringLiteral("cannot open")));
        QCOMPARE(sim.menuPort(), quint16(0));
    }

    void simulatorPlaysAnotherFile() {
        // Declared before the simulator, so the scenario file is still there for as long as the
        // simulator lives.
        QTemporaryDir dir;
        SimConfig config = testConfig();
        config.scenarioPath = writeFile(dir, kSmall);
        Simulator sim(config);
        QString error;
        QVERIFY2(sim.start(&error), qPrintable(error));
        QTcpSocket socket;
        QByteArray received;
        connect(&socket, &QTcpSocket::readyRead, this, [&] { received += socket.readAll(); });
        socket.connectToHost(QStringLiteral("127.0.0.1"), sim.menuPort());
        // Blocking is fine for the connection itself, as the system completes it for a listening
        // port. The replies need the event loop, hence QTRY below.
        QVERIFY(socket.waitForConnected(5000));
        socket.write("request_authorize\n\n");
        // The user and the source may arrive in separate reads, so each is awaited in the
        // accumulated text.
        QTRY_VERIFY(received.contains("\"caption\":\"Solo\""));
        QTRY_VERIFY(received.contains("\"caption\":\"Local\""));
        // Checked after both replies have arrived; on an empty buffer it would pass without
        // proving anything. The name does not occur in kSmall.
        QVERIFY(!received.contains("Anna"));
    }
};

QTEST_GUILESS_MAIN(TestScenario)
#include "tst_scenario.moc"
