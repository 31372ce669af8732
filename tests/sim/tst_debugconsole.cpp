// The debug console over loopback: the menu, the room list as a client reads it, and the
// audio statistics of switched-on rooms.

#include "simtestconfig.h"
#include "simulator.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <optional>

namespace {
// The room list as the client reads it: the first "$" to the end of the last word, cut at
// two blanks for the alias and at three blanks for the name.
QPair<QString, QString> readRoom(const QString& line) {
    static const QRegularExpression pattern(QStringLiteral("\\$(.+)[\\s]+[^\\s]+.[^\\s]+"));
    const QRegularExpressionMatch m = pattern.match(line);
    if (!m.hasMatch())
        return {};
    const QString match = m.captured(0);
    const QStringList pieces = match.split(QStringLiteral("  "));
    if (pieces.size() < 2)
        return {};
    const QString alias = pieces.first().trimmed();
    const QStringList rest = match.mid(alias.size()).trimmed().split(QStringLiteral("   "));
    return {alias, rest.size() >= 2 ? rest.first() : QString()};
}

std::optional<qint64> valueOf(const QString& line, const QString& key) {
    const QRegularExpression pattern(QStringLiteral("(?:^|\\s)") + key +
                                     QStringLiteral("=(-?\\d+)"));
    const QRegularExpressionMatch m = pattern.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}
} // namespace

class TestDebugConsole : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Simulator> m_sim;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    QStringList m_lines;

    void send(const QByteArray& command) { m_socket.write(command + "\r\n"); }
    QStringList linesContaining(const QString& text) const {
        QStringList out;
        for (const QString& l : m_lines) {
            if (l.contains(text))
                out.append(l);
        }
        return out;
    }

private slots:
    void init() {
        m_sim = std::make_unique<Simulator>(testConfig());
        QString error;
        QVERIFY2(m_sim->start(&error), qPrintable(error));
        m_lines.clear();
        m_buffer.clear();
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] {
            m_buffer += m_socket.readAll();
            qsizetype end;
            while ((end = m_buffer.indexOf("\r\n")) >= 0) {
                m_lines.append(QString::fromUtf8(m_buffer.left(end)));
                m_buffer.remove(0, end + 2);
            }
        });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), m_sim->consolePort());
        QVERIFY(m_socket.waitForConnected(5000));
    }
    void cleanup() {
        m_socket.disconnect(this);
        m_socket.abort();
        m_sim.reset();
    }

    void menuHasTheStatusLine() {
        QTRY_VERIFY(m_lines.contains(QStringLiteral("9 = status:off")));
        // Everything ends in "\r\n": nothing is left over once the menu is complete.
        QVERIFY(m_buffer.isEmpty());
    }

    void roomListReadsLikeTheClientReadsIt() {
        QTRY_VERIFY(m_lines.contains(QStringLiteral("9 = status:off")));
        send("2");
        QTRY_COMPARE(linesContaining(QStringLiteral("#R")).size(), 5);
        QList<QPair<QString, QString>> rooms;
        for (const QString& line : linesContaining(QStringLiteral("#R")))
            rooms.append(readRoom(line));
        QCOMPARE(rooms.first(),
                 qMakePair(QStringLiteral("$living"), QStringLiteral("Living Room")));
        // The alarm mark of a room name is no part of its console name.
        QCOMPARE(rooms.at(2), qMakePair(QStringLiteral("$bedroom"), QStringLiteral("Bedroom")));
        for (const auto& room : rooms)
            QVERIFY(room.second != room.first && !room.second.isEmpty());
        // No menu or statistics line looks like a room line to the client.
        QCOMPARE(linesContaining(QStringLiteral(":debug:")).size(), 0);
    }

    void statisticsCarryEveryKey() {
        send("$living:debug:audio:on");
        QTRY_VERIFY(linesContaining(QStringLiteral("$living:debug:audio:")).size() >= 2);
        const QString line = linesContaining(QStringLiteral("$living:debug:audio:")).last();
        // The client takes the text before the first ":" as the room's alias.
        QCOMPARE(line.section(':', 0, 0), QStringLiteral("$living"));
        for (const char* key : {"inserts", "requests", "interrupts", "lost", "latency",
                                "latency_us", "latency_offset", "pll_freq", "state",
                                "time_interval", "multicast", "fill", "wlan", "strength"})
            QVERIFY2(valueOf(line, QLatin1String(key)).has_value(), key);
        QCOMPARE(valueOf(line, "state"), std::optional<qint64>(5)); // the living room is playing
        QCOMPARE(valueOf(line, "pll_freq"), std::optional<qint64>(11289600));
        QVERIFY(!line.contains(QStringLiteral("#R")));
    }

    void wirelessRoomReportsItsSignal() {
        send("$terrace:debug:audio:on");
        QTRY_VERIFY(!linesContaining(QStringLiteral("$terrace:debug:audio:")).isEmpty());
        const QString line = linesContaining(QStringLiteral("$terrace:debug:audio:")).last();
        QCOMPARE(valueOf(line, "wlan"), std::optional<qint64>(1));
        QVERIFY(valueOf(line, "strength").value_or(0) < 0);
    }

    void clearAndOff() {
        send("$living:debug:audio:on");
        QTRY_VERIFY(linesContaining(QStringLiteral("$living:debug:audio:")).size() >= 5);
        const qint64 before =
            valueOf(linesContaining(QStringLiteral("$living")).last(), "requests").value_or(0);
        QVERIFY(before > 0);
        send("$living:debug:audio:clear");
        send("6"); // a marker: once its answer is here, "clear" has been handled
        QTRY_VERIFY(!linesContaining(QStringLiteral("version 3")).isEmpty());
        m_lines.clear();
        QTRY_VERIFY(!linesContaining(QStringLiteral("$living:debug:audio:")).isEmpty());
        const qint64 after =
            valueOf(linesContaining(QStringLiteral("$living")).first(), "requests").value_or(-1);
        QVERIFY2(after >= 0 && after < before,
                 qPrintable(QStringLiteral("%1 %2").arg(after).arg(before)));

        send("$living:debug:audio:off");
        send("6");
        QTRY_VERIFY(!linesContaining(QStringLiteral("version 3")).isEmpty());
        m_lines.clear();
        send("6");
        QTRY_VERIFY(!linesContaining(QStringLiteral("version 3")).isEmpty());
        QCOMPARE(linesContaining(QStringLiteral(":debug:audio:")).size(), 0);
        QVERIFY(m_sim->consoleLog().contains(QStringLiteral("$living:debug:audio:off")));
    }
};

QTEST_GUILESS_MAIN(TestDebugConsole)
#include "tst_debugconsole.moc"
