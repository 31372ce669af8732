// Passwords never reach a log line: the mask keeps the user name and hides the rest.

#include "commandmask.h"

#include <QTest>

// Each row pairs a command with its expected log text; equal texts mean that the command holds
// nothing to hide.
class TestCommandMask : public QObject {
    Q_OBJECT

private slots:
    void mask_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("logged");
        QTest::newRow("login answer") << "#U1001:airable.tidal:login:anna:secret"
                                      << "#U1001:airable.tidal:login:anna:***";
        // Everything after the user name's colon is the password, further colons included, so no
        // part of "a:b:c" may remain.
        QTest::newRow("password with colons") << "#U1:x:login:anna:a:b:c"
                                              << "#U1:x:login:anna:***";
        QTest::newRow("empty password") << "#U1:x:login:anna:"
                                        << "#U1:x:login:anna:***";
        // With no colon to end a user name, the whole rest is masked.
        QTest::newRow("no user separator") << "#U1:x:login:onlysecret"
                                           << "#U1:x:login:***";
        QTest::newRow("remote access") << "menu:setting:rport:auth:admin:hunter2"
                                       << "menu:setting:rport:auth:admin:***";
        QTest::newRow("remote access off") << "menu:setting:rport:off:"
                                           << "menu:setting:rport:off:";
        QTest::newRow("ordinary command") << "menu:home"
                                          << "menu:home";
        QTest::newRow("volume") << "#Rb827eb0a0001f:volume:set:30"
                                << "#Rb827eb0a0001f:volume:set:30";
    }
    void mask() {
        QFETCH(QString, command);
        QFETCH(QString, logged);
        QCOMPARE(CommandMask::mask(command), logged);
        // The expected flag is derived from the row: "menu:home" is unchanged, so it must report
        // no password. A row whose password is already "***" would break this rule.
        QCOMPARE(CommandMask::carriesPassword(command), command != logged);
    }
};

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestCommandMask)
#include "tst_commandmask.moc"
