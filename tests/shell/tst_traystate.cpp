// The tray icon's decisions, without a tray (the offscreen platform has none): its tooltip and
// menu read from the client window's states against the simulator, its entries sending what
// the on-screen controls send, the click, and whether a close hides the window.
#include "clientview.h"
#include "installation.h"
#include <shell/traystate.h>

#include <QTest>

namespace {
// The id of the simulated room the tests act on. It finds the room in the installation and also
// begins each expected command, as in the id followed by ":player:pause".
const QString kLiving = QStringLiteral("#Rb827eb0a0001f");
} // namespace

Q_DECLARE_METATYPE(TrayState::Entry)
Q_DECLARE_METATYPE(TrayState::Click)

class TestTrayState : public QObject {
    Q_OBJECT

private slots:
    void menuFollowsTheActiveRoom();
    void entriesSendAsTheControls_data();
    void entriesSendAsTheControls();
    void nothingOfferedInStandby();
    void click_data();
    void click();
    void closeHides_data();
    void closeHides();

private:
    // The tray works on states owned by the view's shell, and the text callback keeps a reference
    // to that shell. The view must therefore outlive the tray; the tests declare it first, so that
    // it is destroyed last.
    static std::unique_ptr<TrayState> trayOf(ClientView& view) {
        ClientShell& shell = *view.shell;
        return std::make_unique<TrayState>(
            *shell.titleBar(), *shell.playerFooter(), *shell.main()->mixer(), *shell.navigation(),
            [&shell](QStringView key) { return shell.text(key.toString()); });
    }
};

void TestTrayState::menuFollowsTheActiveRoom() {
    ClientView view;
    // Built before the client has its data, so the test also covers a tray that has to follow
    // changes and not just read a finished state.
    const std::unique_ptr<TrayState> tray = trayOf(view);
    // Before the server told anything: the program's name, nothing to play.
    QCOMPARE(tray->toolTip(), QStringLiteral("Choralink"));
    QVERIFY(view.waitForFavorites());
    QTRY_COMPARE(tray->toolTip(), view.shell->titleBar()->roomCaption());
    // Without this the comparison above could pass while both sides still showed the program's
    // name.
    QVERIFY(tray->toolTip() != QStringLiteral("Choralink"));
    for (const TrayState::Entry entry : {TrayState::Entry::PlayPause, TrayState::Entry::Next,
                                         TrayState::Entry::Mute, TrayState::Entry::Quit}) {
        QVERIFY(tray->isEnabled(entry));
        QVERIFY(!tray->text(entry).isEmpty());
    }
    QCOMPARE(tray->text(TrayState::Entry::Quit), QStringLiteral("Quit"));
    QVERIFY(!tray->isChecked(TrayState::Entry::Mute));
}

void TestTrayState::entriesSendAsTheControls_data() {
    QTest::addColumn<TrayState::Entry>("entry");
    // The complete list of lines the server must get, so a surplus command fails the row as much
    // as a missing one.
    QTest::addColumn<QStringList>("sent");
    // The simulated room is already playing at the start, so the toggle has to send pause.
    QTest::newRow("play/pause while playing")
        << TrayState::Entry::PlayPause << QStringList{kLiving + QStringLiteral(":player:pause")};
    QTest::newRow("next") << TrayState::Entry::Next
                          << QStringList{kLiving + QStringLiteral(":player:next")};
    QTest::newRow("mute") << TrayState::Entry::Mute
                          << QStringList{kLiving + QStringLiteral(":mute:on")};
}

void TestTrayState::entriesSendAsTheControls() {
    QFETCH(TrayState::Entry, entry);
    QFETCH(QStringList, sent);
    ClientView view;
    QVERIFY(view.waitForFavorites());
    const std::unique_ptr<TrayState> tray = trayOf(view);
    QTRY_VERIFY(tray->isEnabled(entry));
    // Taken only once the entry is enabled, so that commands from connecting are not counted as
    // the entry's own.
    const qsizetype mark = view.commandMark();
    tray->trigger(entry);
    QCOMPARE(view.commandsSince(mark), sent);
    if (entry == TrayState::Entry::Mute) {
        // The check mark may follow the command with a delay, hence the waiting form.
        QTRY_VERIFY(tray->isChecked(TrayState::Entry::Mute));
    }
    QVERIFY(view.terminator.exits.isEmpty());
}

void TestTrayState::nothingOfferedInStandby() {
    ClientView view;
    QVERIFY(view.waitForFavorites());
    const std::unique_ptr<TrayState> tray = trayOf(view);
    // The room's power button: the room goes to standby and offers no transport control.
    Installation& installation = view.sim->installation();
    // Switched in the simulator and not through the client, so the tray can learn of it only from
    // what the server reports.
    installation.togglePower(*installation.target(kLiving));
    QTRY_VERIFY(!tray->isEnabled(TrayState::Entry::PlayPause));
    QVERIFY(!tray->isEnabled(TrayState::Entry::Next));
    const qsizetype mark = view.commandMark();
    // Triggered although disabled: trigger itself must hold back the command, whatever the menu
    // lets the user pick.
    tray->trigger(TrayState::Entry::PlayPause);
    tray->trigger(TrayState::Entry::Next);
    QCOMPARE(view.commandsSince(mark), QStringList{});
    // Quit is always there, and quits as Ctrl+Q does.
    QVERIFY(tray->isEnabled(TrayState::Entry::Quit));
    tray->trigger(TrayState::Entry::Quit);
    // The whole list is compared: exactly one exit, with code 0.
    QTRY_COMPARE(view.terminator.exits, QList<int>{0});
}

void TestTrayState::click_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("active");
    QTest::addColumn<TrayState::Click>("click");
    // Only a window that is both visible and active is hidden; in the other rows a click brings it
    // up.
    QTest::newRow("in front with the keyboard: away") << true << true << TrayState::Click::Hide;
    QTest::newRow("shown behind another: up") << true << false << TrayState::Click::Show;
    QTest::newRow("hidden: up") << false << false << TrayState::Click::Show;
}

void TestTrayState::click() {
    QFETCH(bool, visible);
    QFETCH(bool, active);
    QFETCH(TrayState::Click, click);
    QCOMPARE(TrayState::click(visible, active), click);
}

void TestTrayState::closeHides_data() {
    QTest::addColumn<bool>("trayPresent");
    QTest::addColumn<bool>("keepRunning");
    QTest::addColumn<bool>("hides");
    QTest::newRow("tray, chosen") << true << true << true;
    QTest::newRow("tray, not chosen (the default)") << true << false << false;
    // With no icon there would be nothing left to click to get a hidden window back, so the user's
    // choice alone is not enough.
    QTest::newRow("no tray, chosen: the window would be lost") << false << true << false;
}

void TestTrayState::closeHides() {
    QFETCH(bool, trayPresent);
    QFETCH(bool, keepRunning);
    QFETCH(bool, hides);
    ClientView view;
    // No wait for the favorites here: the decision depends on the two flags set below, not on a
    // connection.
    const std::unique_ptr<TrayState> tray = trayOf(view);
    // Before either flag is set a close must not hide the window, so hiding has to be earned by
    // both: true and true gives true, and the rows with one of them false give false.
    QVERIFY(!tray->closeHides());
    tray->setTrayPresent(trayPresent);
    tray->setKeepRunning(keepRunning);
    QCOMPARE(tray->closeHides(), hides);
}

QTEST_MAIN(TestTrayState)
#include "tst_traystate.moc"
