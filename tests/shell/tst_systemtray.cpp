// The tray icon's glue on the real window (offscreen, so the icon itself is never shown): a
// close of the window hides it and keeps the client running only while the user's switch is
// on; otherwise the close goes through as before.
#include "clientview.h"
#include <shell/systemtray.h>

#include <QSignalSpy>
#include <QTest>

class TestSystemTray : public QObject {
    Q_OBJECT

private slots:
    void closeKeepsRunningOnlyWhenChosen_data();
    void closeKeepsRunningOnlyWhenChosen();
};

void TestSystemTray::closeKeepsRunningOnlyWhenChosen_data() {
    QTest::addColumn<bool>("keepRunning");
    QTest::newRow("chosen: hidden, still running") << true;
    QTest::newRow("not chosen: closed") << false;
}

void TestSystemTray::closeKeepsRunningOnlyWhenChosen() {
    QFETCH(bool, keepRunning);
    ClientView view;
    QVERIFY(view.waitForFavorites());
    SystemTray tray(*view.shell, view.window);
    view.shell->settings()->setKeepRunningInTray(keepRunning);
    QCOMPARE(tray.state().closeHides(), keepRunning);
    QSignalSpy closing(view.window, &QQuickWindow::closing);

    view.window->close();
    QTRY_VERIFY(!view.window->isVisible());
    QCOMPARE(closing.isEmpty(), keepRunning);
    QVERIFY(view.terminator.exits.isEmpty());
    // The client itself is untouched either way: still connected.
    QVERIFY(view.model().connected());
}

QTEST_MAIN(TestSystemTray)
#include "tst_systemtray.moc"
