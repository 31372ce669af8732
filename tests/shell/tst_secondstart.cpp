// The program started twice, as a user starts it from the launcher: the second start hands its
// options to the client already running and ends with 0; a socket left by a client that was
// killed does not keep the next start from running. Every run here has a name and a runtime
// folder of its own, so runs side by side never meet each other or a user's client.
#include "../common/heldports.h"
#include "simulator.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// One run of the program with its console collected as it comes.
class ProgramRun {
public:
    ProgramRun(const QString& runtimeDir, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The desktop media controls stay off the user's session bus.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_process.setProcessEnvironment(environment);
        QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process, [this] {
            m_err += QString::fromLocal8Bit(m_process.readAllStandardError());
        });
        m_process.start(QStringLiteral(CHORALINK_CLIENT_PATH), arguments);
    }
    ~ProgramRun() { stop(); }

    void stop() {
        if (m_process.state() == QProcess::NotRunning) {
            return;
        }
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Ends it as a crash would: no clean-up of any kind.
    void crash() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Waits for the end (a second start ends by itself); -1 when it did not end or crashed.
    int finish() {
        if (!m_process.waitForFinished(20000) || m_process.exitStatus() != QProcess::NormalExit) {
            return -1;
        }
        m_err += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_process.exitCode();
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    const QString& err() const { return m_err; }
    QString out() { return QString::fromLocal8Bit(m_process.readAllStandardOutput()); }

private:
    QProcess m_process;
    QString m_err;
};

} // namespace

class TestSecondStart : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void handsOverAndEnds_data();
    void handsOverAndEnds();
    void killedClientDoesNotBlock();

private:
    // A client that looks for its server on a loopback port where nobody answers, with the
    // simulator's menu port for when it is given the address.
    QStringList firstStart() const {
        return {QStringLiteral("--instance"),
                m_name,
                QStringLiteral("--preferences"),
                m_dir.filePath(m_name + QStringLiteral(".ini")),
                QStringLiteral("--discovery-target"),
                QStringLiteral("127.255.255.255"),
                QStringLiteral("--discovery-port"),
                QString::number(m_discovery.port()),
                QStringLiteral("--port"),
                QString::number(m_sim->menuPort())};
    }
    void nextName() {
        static int count = 0;
        m_name = QStringLiteral("run-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
    }
    QString socketPath() const { return m_runtime.filePath(QStringLiteral("choralink-") + m_name); }

    QTemporaryDir m_runtime;
    QTemporaryDir m_dir;
    SharedUdpPort m_discovery;
    std::unique_ptr<Simulator> m_sim;
    QString m_name;
};

void TestSecondStart::initTestCase() {
    QVERIFY(m_runtime.isValid() && m_dir.isValid());
    QVERIFY(m_discovery.isHeld());
    m_sim = std::make_unique<Simulator>(SimConfig::forTests());
    QString error;
    QVERIFY2(m_sim->start(&error), qPrintable(error));
}

void TestSecondStart::handsOverAndEnds_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // What the running client writes to its console about it.
    QTest::addColumn<QString>("logged");
    // Whether the running client then reaches the simulator.
    QTest::addColumn<bool>("connects");
    QTest::newRow("no options: the window comes up")
        << QStringList{} << 0 << QStringLiteral("handed over (raise)") << false;
    QTest::newRow("a server: taken as if typed in the settings")
        << QStringList{"--server", "127.0.0.1"} << 0
        << QStringLiteral("handed over (server 127.0.0.1)") << true;
    QTest::newRow("a server that is no address: refused")
        << QStringList{"--server", "127.0.01"} << 2 << QStringLiteral("refused") << false;
}

void TestSecondStart::handsOverAndEnds() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, logged);
    QFETCH(bool, connects);
    nextName();
    QSignalSpy sessions(m_sim.get(), &Simulator::sessionStarted);
    ProgramRun first(m_runtime.path(), firstStart());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketPath()), 20000);

    ProgramRun second(m_runtime.path(), QStringList{"--instance", m_name} + arguments);
    QCOMPARE(second.finish(), exitCode);
    QTRY_VERIFY2(first.err().contains(logged), qPrintable(first.err()));
    QVERIFY(first.running());
    if (connects) {
        QTRY_VERIFY_WITH_TIMEOUT(sessions.size() > 0, 20000);
    } else {
        QCOMPARE(sessions.size(), 0);
    }
}

void TestSecondStart::killedClientDoesNotBlock() {
    nextName();
    {
        ProgramRun crashed(m_runtime.path(), firstStart());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socketPath()), 20000);
        crashed.crash();
    }
    // What the killed client left behind: its socket, which nobody answers on.
    QVERIFY(QFile::exists(socketPath()));

    ProgramRun next(m_runtime.path(), firstStart());
    QTRY_VERIFY_WITH_TIMEOUT(next.err().contains(QStringLiteral("removing the stale socket")),
                             20000);
    QVERIFY(next.running());
    // It holds the name now: a further start hands over to it.
    ProgramRun third(m_runtime.path(), {QStringLiteral("--instance"), m_name});
    QCOMPARE(third.finish(), 0);
    QVERIFY(third.out().contains(QStringLiteral("handed over")));
    QTRY_VERIFY(next.err().contains(QStringLiteral("handed over (raise)")));
}

QTEST_GUILESS_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
