// A password never reaches a console line, the simulator's record of commands or a file: every
// logging category of the process is switched on and captured while the user signs in with a
// wrong and then the right password through the real dialog (the user name typed once: the
// refusal keeps it).
#include "../common/consolelog.h"
#include "dialogviewfixture.h"
#include "installation.h"
#include <shell/qmlsetup.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>

class TestLoginSecrets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareChoralinkApplication(); }

    void signingInWritesNoPasswordAnywhere() {
        const QString wrong = QStringLiteral("w0rng-Secret-9137");
        const QString right = QStringLiteral("tidal-sim-2024");
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\n*.info=true"));
        ConsoleLog log;
        {
            DialogView v;
            QVERIFY(v.ready());
            v.main().onActionTap(QStringLiteral("#U1001:browse:airable.tidal"));
            QVERIFY(
                QTest::qWaitFor([&] { return v.find(QStringLiteral("loginUser0Input")); }, 5000));
            QVERIFY(QTest::qWaitFor(
                [&] { return v.find(QStringLiteral("loginUser0Input"))->hasActiveFocus(); }));
            // Refused: typed, submitted with OK.
            v.type(QStringLiteral("listener"));
            v.click(v.find(QStringLiteral("loginPassword0Input")));
            v.type(wrong);
            v.click(v.find(QStringLiteral("loginOk0")));
            QVERIFY(QTest::qWaitFor([&] { return v.dialog().entryCount() == 3; }, 5000));
            // Asked again: the user name is kept, the password is to be typed anew.
            QVERIFY(QTest::qWaitFor(
                [&] { return v.find(QStringLiteral("loginUser0Input"))->hasActiveFocus(); }));
            QCOMPARE(v.find(QStringLiteral("loginUser0Input"))->property("text").toString(),
                     QStringLiteral("listener"));
            QCOMPARE(v.find(QStringLiteral("loginPassword0Input"))->property("text").toString(),
                     QString());
            // Accepted: submitted from the password field.
            v.key(Qt::Key_Return);
            v.type(right);
            v.key(Qt::Key_Return);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return v.sim->installation().user(QStringLiteral("1001"))->streamingSignedIn;
                },
                5000));
            QVERIFY(QTest::qWaitFor([&] { return !v.layer().open(); }, 5000));

            // The simulator's record shows the answers, masked.
            const QString masked = QStringLiteral("#U1001:airable.tidal:login:listener:***");
            QCOMPARE(v.sim->commands().count(masked), 2);
            const QString record = v.sim->commandLog().join(QLatin1Char('\n'));
            QVERIFY(!record.contains(wrong));
            QVERIFY(!record.contains(right));

            // No file the client wrote holds it.
            QDirIterator files(v.dir.path(), QDir::Files, QDirIterator::Subdirectories);
            int checked = 0;
            while (files.hasNext()) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray bytes = file.readAll();
                QVERIFY(!bytes.contains(wrong.toUtf8()));
                QVERIFY(!bytes.contains(right.toUtf8()));
                ++checked;
            }
            QVERIFY(checked >= 1); // the preferences
        }
        QLoggingCategory::setFilterRules(QString());

        const QStringList lines = log.all();
        // The capture saw the flow: the answers' console lines end before the text.
        QVERIFY(lines.contains(QStringLiteral("MainWidget: onPopUpTap: ")));
        QVERIFY(lines.contains(QStringLiteral("RawSocketConnection: sendAction=")));
        QVERIFY(lines.contains(QStringLiteral("Submit Username: listener")) ||
                lines.contains(QStringLiteral("finished login successfully")));
        int offending = 0;
        for (const QString& line : lines) {
            const QByteArray bytes = line.toUtf8();
            if (bytes.contains(wrong.toUtf8()) || bytes.contains(right.toUtf8())) {
                ++offending;
            }
        }
        // Counted, not printed: a failure must not write the password out either.
        QCOMPARE(offending, 0);
        QVERIFY(lines.size() > 100);
    }
};

QTEST_MAIN(TestLoginSecrets)
#include "tst_loginsecrets.moc"
