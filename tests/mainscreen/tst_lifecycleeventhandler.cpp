/*
 * Sends life-cycle states to LifecycleEventHandler and checks what becomes of the connection, its
 * timers, the error text and the log. Some tests run against a loopback server with the handler
 * that the started screen owns; others build a handler of their own on a screen that was created
 * but not started, where no connection exists. didChangeAppLifecycleState() takes the life-cycle
 * states directly, while onApplicationStateChanged() and onWindowShown() translate Qt's
 * application states and window visibility into them, differently for phone and desktop.
 */
#include "mainwidgetfixture.h"
#include <mainscreen/lifecycleeventhandler.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Life-cycle events and the menu-server connection: it rests in the background and comes back,
// or is made anew, when the app returns.

namespace {

// The logging category to which the handler writes one line for each state it acts on.
const char* const lifecycle = "choralink.lifecycle";

// Looks the timer up by its object name among the connection's children. A timer that does not
// exist counts as not active, and renaming one in the connection breaks the checks that expect it
// to run.
bool timerActive(const ChoralinkConnection& connection, const char* name) {
    const QTimer* timer = connection.findChild<QTimer*>(QString::fromLatin1(name));
    return timer && timer->isActive();
}

} // namespace

class TestLifecycleEventHandler : public QObject {
    Q_OBJECT

private slots:
    void pausedAndResumedWhileConnected();
    void inactiveThenResumedKeepsOneReconnectTimer();
    void resumedWithoutConnectionStartsOver();
    void statesWithoutConnection_data();
    void statesWithoutConnection();
    void applicationStates_data();
    void applicationStates();
    void desktopFocusIsNotTheBackground_data();
    void desktopFocusIsNotTheBackground();
    void handlerLivesWithTheStartedScreen();
};

void TestLifecycleEventHandler::pausedAndResumedWhileConnected() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    LifecycleEventHandler* handler = f.state->lifecycleHandler();
    QVERIFY(handler);
    ChoralinkConnection* connection = f.model().connection();
    // The address is kept to show later that resuming goes on with the same parser and does not
    // start a new one.
    const Parser* parser = &connection->parser();
    QVERIFY(timerActive(*connection, "reconnectTimer"));
    QVERIFY(timerActive(*connection, "aliveTimer"));

    handler->didChangeAppLifecycleState(LifecycleEventHandler::State::Paused);
    QVERIFY(!timerActive(*connection, "reconnectTimer"));
    QVERIFY(!timerActive(*connection, "aliveTimer"));

    // The error is set while paused, so that its absence afterwards is the work of the resume.
    f.model().setConnectionError(u"Socket Error"_qs, {});
    handler->didChangeAppLifecycleState(LifecycleEventHandler::State::Resumed);
    QVERIFY(f.model().connectionErrorString().isEmpty());
    QCOMPARE(f.model().connection(), connection);
    QCOMPARE(&f.model().connection()->parser(), parser);
    QVERIFY(timerActive(*connection, "reconnectTimer"));
    QVERIFY(timerActive(*connection, "aliveTimer"));
    QCOMPARE(f.log.lines(lifecycle), (QStringList{u"paused"_qs, u"resumed"_qs}));
    // The server saw a single connection throughout: pausing stops the timers but leaves the
    // socket alone.
    QCOMPARE(f.server.connectionCount(), 1);
}

void TestLifecycleEventHandler::inactiveThenResumedKeepsOneReconnectTimer() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    LifecycleEventHandler* handler = f.state->lifecycleHandler();
    handler->didChangeAppLifecycleState(LifecycleEventHandler::State::Inactive);
    // Inactive, unlike paused, leaves the reconnect timer running.
    QVERIFY(timerActive(*f.model().connection(), "reconnectTimer"));
    handler->didChangeAppLifecycleState(LifecycleEventHandler::State::Resumed);
    // Counts the timers by name, because a second one started by the resume would not show in a
    // check for an active timer.
    QCOMPARE(f.model().connection()->findChildren<QTimer*>(u"reconnectTimer"_qs).size(), 1);
    QVERIFY(timerActive(*f.model().connection(), "reconnectTimer"));
    QCOMPARE(f.log.lines(lifecycle), (QStringList{u"inactive"_qs, u"resumed"_qs}));
}

void TestLifecycleEventHandler::resumedWithoutConnectionStartsOver() {
    MainWidgetFixture f;
    QVERIFY(f.startConnected());
    LifecycleEventHandler* handler = f.state->lifecycleHandler();
    // In the background the link goes down; nothing reconnects while paused.
    handler->didChangeAppLifecycleState(LifecycleEventHandler::State::Paused);
    // Remembers the end of the log before the link drops, so that the waits below look only at
    // lines written from here on.
    const qsizetype logFrom = f.log.all().size();
    f.server.dropClient();
    QVERIFY(f.waitForConnectionShown(false, logFrom));
    QVERIFY(!f.model().connection()->isConnected());
    // A guarded pointer, which turns null when the object is destroyed; a plain one could not show
    // that the old connection is gone.
    QPointer<ChoralinkConnection> old = f.model().connection();
    QSignalSpy splash(f.state.get(), &MainWidgetState::splashLogoAnimation);

    handler->didChangeAppLifecycleState(LifecycleEventHandler::State::Resumed);
    // The replacement is in place as soon as the call returns, before the old object has to be
    // gone.
    QVERIFY(f.model().connection() != old.data());
    QCOMPARE(splash.count(), 1);
    // The splash logo is asked for with true, once, as part of starting over.
    QCOMPARE(splash.at(0).at(0).toBool(), true);
    QTRY_VERIFY(old.isNull()); // the old object goes once control is back in the event loop
    // The new connection, with a fresh parser, connects and is authorized again.
    QVERIFY(f.server.acceptClient());
    QVERIFY(f.waitForConnectionShown(true, logFrom));
    QCOMPARE(f.server.connectionCount(), 2);
    // A publish that arrives shows that the new connection and its parser really work, beyond
    // being connected.
    QVERIFY(f.publishAndWait(u"4"_qs, {LoopbackMenuServer::action(u"src:browse:a"_qs, u"A"_qs)}));
}

void TestLifecycleEventHandler::statesWithoutConnection_data() {
    QTest::addColumn<LifecycleEventHandler::State>("state");
    QTest::addColumn<QString>("line");
    QTest::newRow("resumed") << LifecycleEventHandler::State::Resumed << u"resumed"_qs;
    QTest::newRow("inactive") << LifecycleEventHandler::State::Inactive << u"inactive"_qs;
    QTest::newRow("paused") << LifecycleEventHandler::State::Paused << u"paused"_qs;
    QTest::newRow("detached") << LifecycleEventHandler::State::Detached << u"detached"_qs;
}

void TestLifecycleEventHandler::statesWithoutConnection() {
    QFETCH(LifecycleEventHandler::State, state);
    QFETCH(QString, line);
    MainWidgetFixture f;
    f.create(); // before the start there is no connection: only the line is written
    f.model().setConnectionError(u"Connect lost"_qs, {});
    // The screen has no handler of its own before start(), so the test makes one.
    LifecycleEventHandler handler(*f.state);
    handler.didChangeAppLifecycleState(state);
    QCOMPARE(f.log.lines(lifecycle), QStringList{line});
    QVERIFY(!f.model().connection());
    // Coming back clears the error text, with or without a connection.
    QCOMPARE(f.model().connectionErrorString().isEmpty(),
             state == LifecycleEventHandler::State::Resumed);
}

// Qt's four application states come down to three here: hidden and suspended both count as paused.
void TestLifecycleEventHandler::applicationStates_data() {
    QTest::addColumn<Qt::ApplicationState>("state");
    QTest::addColumn<QString>("line");
    QTest::newRow("active") << Qt::ApplicationActive << u"resumed"_qs;
    QTest::newRow("inactive") << Qt::ApplicationInactive << u"inactive"_qs;
    QTest::newRow("hidden") << Qt::ApplicationHidden << u"paused"_qs;
    QTest::newRow("suspended") << Qt::ApplicationSuspended << u"paused"_qs;
}

void TestLifecycleEventHandler::applicationStates() {
    QFETCH(Qt::ApplicationState, state);
    QFETCH(QString, line);
    MainWidgetFixture f;
    f.create(); // no connection: the handler only writes its line
    // The platform is given explicitly, because a desktop handler would ignore the inactive state
    // that one of the rows expects to see logged.
    LifecycleEventHandler handler(*f.state, LifecycleEventHandler::Platform::Phone);
    handler.onApplicationStateChanged(state);
    QCOMPARE(f.log.lines(lifecycle), QStringList{line});
    QVERIFY(!f.model().connection());
}

void TestLifecycleEventHandler::desktopFocusIsNotTheBackground_data() {
    // Each word stands for one call on the handler, made in the order listed.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("lines");
    // Losing the focus is no pause on a desktop, so the return of the focus is no resume either,
    // and nothing is logged.
    QTest::newRow("focus lost and regained")
        << QStringList{u"inactive"_qs, u"active"_qs, u"inactive"_qs, u"active"_qs} << QStringList{};
    QTest::newRow("minimised and restored")
        << QStringList{u"inactive"_qs, u"minimised"_qs, u"shown"_qs, u"active"_qs}
        << QStringList{u"paused"_qs, u"resumed"_qs};
    QTest::newRow("hidden by the platform")
        << QStringList{u"hidden"_qs, u"active"_qs} << QStringList{u"paused"_qs, u"resumed"_qs};
    // Two reasons to be in the background give one pause, and the two signs of coming back give
    // one resume.
    QTest::newRow("suspended, then minimised too")
        << QStringList{u"suspended"_qs, u"minimised"_qs, u"shown"_qs, u"active"_qs}
        << QStringList{u"paused"_qs, u"resumed"_qs};
    // Without a pause before it there is nothing to resume from, so neither call writes a line.
    QTest::newRow("a shown window is not resumed again")
        << QStringList{u"shown"_qs, u"active"_qs} << QStringList{};
}

void TestLifecycleEventHandler::desktopFocusIsNotTheBackground() {
    QFETCH(QStringList, events);
    QFETCH(QStringList, lines);
    MainWidgetFixture f;
    f.create();
    // The start screen's error panel stays while the window only loses the focus: the click
    // that brings the focus back must reach the panel.
    f.model().setConnectionError(u"cant connect"_qs, {});
    LifecycleEventHandler handler(*f.state, LifecycleEventHandler::Platform::Desktop);
    for (const QString& event : std::as_const(events)) {
        if (event == u"active"_qs) {
            handler.onApplicationStateChanged(Qt::ApplicationActive);
        } else if (event == u"inactive"_qs) {
            handler.onApplicationStateChanged(Qt::ApplicationInactive);
        } else if (event == u"hidden"_qs) {
            handler.onApplicationStateChanged(Qt::ApplicationHidden);
        } else if (event == u"suspended"_qs) {
            handler.onApplicationStateChanged(Qt::ApplicationSuspended);
        } else {
            // Only "shown" and "minimised" are left for this branch. They arrive as window
            // visibility, true and false, and not as an application state.
            handler.onWindowShown(event == u"shown"_qs);
        }
    }
    QCOMPARE(f.log.lines(lifecycle), lines);
    // The error text goes exactly when a resume was logged; losing and regaining the focus alone
    // leaves it standing.
    QCOMPARE(f.model().connectionErrorString().isEmpty(), lines.contains(u"resumed"_qs));
}

// The handler exists from start() to dispose(): there is none before, and none afterwards.
void TestLifecycleEventHandler::handlerLivesWithTheStartedScreen() {
    MainWidgetFixture f;
    f.create();
    QVERIFY(!f.state->lifecycleHandler());
    f.state->start();
    QVERIFY(f.state->lifecycleHandler());
    f.state->dispose();
    QVERIFY(!f.state->lifecycleHandler());
    QVERIFY(f.log.lines("choralink.mainwidget").contains(u"MainWidget: dispose"_qs));
    // The closing line shows that dispose() also shuts the connection that start() opened,
    // although no client was ever accepted in this test.
    QVERIFY(f.log.lines("choralink.connection").contains(u"RawSocketConnection: closing.."_qs));
}

QTEST_GUILESS_MAIN(TestLifecycleEventHandler)
#include "tst_lifecycleeventhandler.moc"
