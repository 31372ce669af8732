// The program run from a console without any window system (no display, no platform chosen):
// help, version and every option error are answered there, with their exit codes, before a
// window would be needed.
#include <QProcess>
#include <QTest>

namespace {

// Starts the built client as a child process and compares its exit code and console text with
// those of a data row. runClient takes the display variables away, waits for the process to end
// and returns the result as a Run. The test looks at the crash flag first, since the exit code and
// texts mean something only after a normal end.
struct Run {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// A client that has not ended after 20 seconds is killed and reported as crashed, with exitCode
// still -1 and both texts empty.
Run runClient(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit these from the session the test runs in and could find a
    // display after all.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(QString::fromLatin1(name));
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CHORALINK_CLIENT_PATH), arguments);
    Run run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed.
        process.waitForFinished();
        run.crashed = true;
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void answeredWithoutAWindowSystem_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        // What the console shows, on standard output for 0, else on standard error.
        QTest::addColumn<QString>("shows");
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << QStringLiteral("Usage: choralink [options]");
        QTest::newRow("-h, with the window system's own option")
            << QStringList{"-platform", "xcb", "-h"} << 0 << QStringLiteral("Keys");
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << QStringLiteral(CHORALINK_VERSION_TEXT);
        QTest::newRow("an unknown option")
            << QStringList{"--no-such-option"} << 1 << QStringLiteral("no-such-option");
        QTest::newRow("an option without its value")
            << QStringList{"--server"} << 1 << QStringLiteral("server");
        // 70000 is above 65535, the highest port number. A value that is refused ends with 2, an
        // option that cannot be parsed with 1.
        QTest::newRow("a port out of range")
            << QStringList{"--port", "70000"} << 2 << QStringLiteral("--port needs a port");
        QTest::newRow("a discovery target that is no address")
            << QStringList{"--discovery-target", "nowhere"} << 2
            << QStringLiteral("--discovery-target needs an IPv4 address");
        QTest::newRow("an instance name that could leave its folder")
            << QStringList{"--instance", "../other"} << 2
            << QStringLiteral("--instance needs a name");
    }
    void answeredWithoutAWindowSystem() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, shows);
        const Run run = runClient(arguments);
        QVERIFY2(!run.crashed, qPrintable(run.err));
        QCOMPARE(run.exitCode, exitCode);
        const QString& console = exitCode == 0 ? run.out : run.err;
        // The text need only occur somewhere in the stream; a failure prints both streams.
        QVERIFY2(console.contains(shows), qPrintable(run.out + run.err));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
