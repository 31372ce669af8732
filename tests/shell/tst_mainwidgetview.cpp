// The real main screen, offscreen, against the simulated installation over loopback.
#include "clientview.h"
#include <core/choralinkconnection.h>
#include <core/choralinklocalizations.h>
#include <core/parser.h>
#include <shell/qmlsetup.h>

#include <QSignalSpy>

namespace {

using View = ClientView;

// Matches the whole action string anywhere in the simulator's command list. Order and repeats do
// not count, so other commands may arrive around the awaited one.
bool commandArrived(const Simulator& sim, const QString& command) {
    return sim.commands().contains(command);
}

} // namespace

// Each test function builds its own view and first waits for the connection, so nothing carries
// over from one test to the next and they can run singly or in any order. What arrives over
// loopback or is animated is awaited with the QTRY macros, which keep the event loop running. A
// plain QVERIFY or QCOMPARE is kept for what must already hold at that moment.
class TestMainWidgetView : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function and so before any view is built.
    void initTestCase() { prepareChoralinkApplication(); }

    void startScreenGivesWayOnceConnected() {
        View view;
        QVERIFY(view.window);
        auto* splash = view.find("splashLogo");
        QVERIFY(splash);
        // Checked at once, because the first QTRY below runs the event loop and the connection may
        // be made during it.
        QVERIFY(splash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(view.model().connected(), 10000);
        QQuickItem* frame = view.find("mainFrame");
        QVERIFY(frame);
        QTRY_VERIFY(frame->property("active").toBool());
        // The lookup is repeated inside the wait, so a title bar created only after the frame
        // becomes active is still found.
        QTRY_VERIFY(view.find("titleBar") != nullptr);
        QQuickItem* errorPanel = view.find("errorPanel");
        QVERIFY(errorPanel);
        QTRY_VERIFY(!errorPanel->isVisible());
        // The title names the active user once the users have arrived.
        QQuickItem* userCaption = nullptr;
        // The assignment inside the condition keeps the pointer from the round that succeeded, for
        // use in the next check.
        QTRY_VERIFY((userCaption = view.find("userCaption")) != nullptr);
        QTRY_VERIFY(!userCaption->property("text").toString().isEmpty());
        // The playlist shows the action entries of the queue window.
        QTRY_VERIFY(view.shell->playlistHeader()->items()->count() > 0);
        QCOMPARE(view.shell->playlistHeader()->items()->count(),
                 int(view.model().getPlaylistActions().size()));
    }

    void tapOnACardSendsItsAction() {
        View view;
        QTRY_VERIFY_WITH_TIMEOUT(view.model().connected(), 10000);
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = view.find("browserList")) != nullptr);
        QTRY_VERIFY(list->property("count").toInt() > 0);
        // The click waits until the list is fully opaque, so it does not land while the list is
        // still fading in.
        QTRY_COMPARE(list->property("opacity").toDouble(), 1.0);
        // The shared pointer keeps this item and its action readable even if the model replaces
        // its rows after the tap.
        const ChoralinkItemPtr first = view.shell->browser()->items()->itemAt(0);
        QVERIFY(first);
        // Cleared just before the click, so a match further down cannot come from a command sent
        // during start-up.
        view.sim->clearLogs();

        // The caption row of the first card: inside the card, away from its buttons.
        const QPointF local(list->property("cellWidth").toDouble() * 0.25, 80);
        const QPointF inScene =
            list->mapToScene(local + QPointF(0, 32 - list->property("contentY").toDouble() - 32));
        QTest::mouseClick(view.window, Qt::LeftButton, {}, inScene.toPoint());
        QTRY_VERIFY2(commandArrived(*view.sim, first->action()),
                     qPrintable(view.sim->commands().join(QLatin1Char('|'))));
    }

    void languageSwitchRedrawsTexts() {
        View view;
        QTRY_VERIFY_WITH_TIMEOUT(view.model().connected(), 10000);
        ChoralinkBrowserItemModel* items = view.shell->browser()->items();
        // Reads the label through the model's data() on each call, as the cards do, so the same
        // row can be compared before and after the switch.
        const auto typeLabel = [items](int row) {
            return items->data(items->index(row), ChoralinkBrowserItemModel::TypeLabelRole)
                .toString();
        };
        int folder = -1;
        // The lambda is called on the spot and again in each round of the wait, until the entries
        // have arrived. It leaves the first matching row in folder, which the check after the
        // switch reads again.
        QTRY_VERIFY([&] {
            for (int row = 0; row < items->rowCount(); ++row) {
                if (typeLabel(row) == QStringLiteral("FOLDER")) {
                    folder = row;
                    return true;
                }
            }
            return false;
        }());
        // A spy counts only what is emitted after it was made, so both must exist before the
        // locale is set.
        QSignalSpy texts(view.shell, &ClientShell::textsChanged);
        QSignalSpy redrawn(items, &QAbstractItemModel::dataChanged);
        view.shell->appState()->setLocale(ChoralinkLocalizations::germanLocale());
        // There is no wait here: the signal has to come exactly once and from within setLocale
        // itself. An emission deferred to the event loop would fail.
        QCOMPARE(texts.size(), 1);
        QVERIFY(!redrawn.isEmpty()); // the shown cards are told to re-read their labels
        QCOMPARE(typeLabel(folder), QStringLiteral("ORDNER"));
        // The English text is the key of the lookup, in German too.
        QCOMPARE(view.shell->text(QStringLiteral("Search")), QStringLiteral("Suche"));
    }

    void bigWindowIsShownAndServerScrollMovesTheList() {
        SimConfig config = SimConfig::forTests();
        config.faults.bigWindowEntries = 10000;
        config.pageSize = 10000;
        View view({.sim = config, .serverReachable = true, .bleSupported = std::nullopt});
        QTRY_VERIFY_WITH_TIMEOUT(view.model().connected(), 10000);
        // Leave the favourites for the home menu, as the favourites button does.
        QTRY_VERIFY(view.shell->titleBar()->atFavoritesTop());
        view.shell->main()->navigation()->onFavoriteTap();
        QTRY_VERIFY(!view.browseWindow().isEmpty());
        // The wanted entry is expected last in the home menu. The check below makes a changed
        // order fail here instead of in the long wait for the count.
        const QString bench = view.browseWindow().constLast()->action();
        QVERIFY(bench.contains(QStringLiteral(":browse:bench")));

        view.shell->main()->onActionTap(bench);
        QQuickItem* list = view.find("browserList");
        QVERIFY(list);
        // Ten thousand entries have to be sent, parsed and put into the model, hence the longer
        // limit.
        QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 10000, 20000);
        QTRY_COMPARE(list->property("opacity").toDouble(), 1.0);

        // The server asks for entry 300; the list scrolls there with its next update.
        Parser& parser = view.model().connection()->parser();
        // The line goes straight into the client's own parser, so the simulator needs no way to
        // send a scroll. It only takes effect with the publish that follows.
        QVERIFY(
            parser.parseLine(QByteArrayView(R"({"window":"4","opcode":"scroll","item_id":"300"})"))
                .isOk());
        QVERIFY(parser
                    .parseLine(QByteArrayView(R"({"window":"4","opcode":"publish","popup":"0",)"
                                              R"("scroll_id":""})"))
                    .isOk());
        // 300 * 107 is 32100, less 200 gives 31900. This is only a lower bound, so the list need
        // not stop with the entry exactly at its upper edge.
        QTRY_VERIFY_WITH_TIMEOUT(list->property("contentY").toDouble() > 300 * 107 - 200, 10000);
    }

    // The list's rows are changed, added and taken away rather than reset when a window is
    // published: another list still starts at its top, the same list published again stays
    // where the user scrolled it.
    void anotherListStartsAtTheTopTheSameListStays() {
        SimConfig config = SimConfig::forTests();
        config.faults.bigWindowEntries = 300;
        config.pageSize = 300;
        View view({.sim = config, .serverReachable = true, .bleSupported = std::nullopt});
        QTRY_VERIFY_WITH_TIMEOUT(view.model().connected(), 10000);
        QTRY_VERIFY(view.shell->titleBar()->atFavoritesTop());
        view.shell->main()->navigation()->onFavoriteTap();
        QTRY_VERIFY(!view.browseWindow().isEmpty());
        view.shell->main()->onActionTap(view.browseWindow().constLast()->action());
        QQuickItem* list = view.find("browserList");
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 300, 10000);
        QTRY_COMPARE(list->property("opacity").toDouble(), 1.0);
        // The smallest scroll position is not simply 0: the view may move its origin when rows are
        // added or removed, and the margin lies above it. An origin of 0 with a margin of 12 gives
        // -12.
        const auto top = [list] {
            return list->property("originY").toDouble() - list->property("topMargin").toDouble();
        };
        const auto contentY = [list] {
            return list->property("contentY").toDouble();
        };
        QCOMPARE(contentY(), top());

        Parser& parser = view.model().connection()->parser();
        // Plays a server's whole update into the parser: prepare with the count, one action line
        // per entry numbered from 0, then publish. A count of 250 makes 252 lines. It reports
        // failure as false because QVERIFY returns without a value and cannot stand in a lambda
        // that returns bool.
        const auto publish = [&parser](int count) {
            const auto number = [](int n) {
                return QByteArray::number(n);
            };
            QByteArrayList lines{"{\"window\":\"4\",\"opcode\":\"prepare\",\"item_count\":\"" +
                                 number(count) + "\",\"url\":\"\"}"};
            for (int i = 0; i < count; ++i) {
                lines << "{\"window\":\"4\",\"opcode\":\"action\",\"item_id\":\"" + number(i) +
                             "\",\"action\":\"x:menu:browse:" + number(i) +
                             "\",\"caption\":\"Entry " + number(i) +
                             "\",\"image\":\"\",\"state\":\"0\",\"info\":\"\",\"icon\":\"\","
                             "\"icon_action\":\"\",\"popup_action\":\"\",\"drag_action\":\"\","
                             "\"type\":\"\",\"type_image\":\"\"}";
            }
            lines << "{\"window\":\"4\",\"opcode\":\"publish\",\"popup\":\"0\",\"scroll_id\":\"\"}";
            for (const QByteArray& line : lines) {
                if (!parser.parseLine(QByteArrayView(line)).isOk()) {
                    return false;
                }
            }
            return true;
        };

        // This gives 10700. By the same reckoning 250 entries reach 26750, so the shorter list
        // below could have kept this position, and its return to the top is not just the end of
        // the list pushing it back.
        const double scrolled = 100 * 107.0;
        list->setProperty("contentY", scrolled);
        QVERIFY(publish(300)); // the same entry count: the same entries, written anew
        // The count is 300 before and after, so only the new caption shows that the second list
        // has arrived.
        QTRY_COMPARE(view.browseWindow().constFirst()->caption(), QStringLiteral("Entry 0"));
        QCOMPARE(list->property("count").toInt(), 300);
        QCOMPARE(contentY(), scrolled);

        QVERIFY(publish(250)); // another list
        QTRY_COMPARE(list->property("count").toInt(), 250);
        // Not awaited: the list has to be at its top already when the new count is seen.
        QCOMPARE(contentY(), top());

        list->setProperty("contentY", scrolled);
        // The same rule for a list that grows: from 250 to 260 rows are added, where the step
        // before took rows away.
        QVERIFY(publish(260));
        QTRY_COMPARE(list->property("count").toInt(), 260);
        QCOMPARE(contentY(), top());
    }

    // With a fixed address the connection waits after the server went away; "Try again" on
    // the error panel, pressed or reached by the keyboard, connects again as Enter in the
    // address field does, in either language.
    void tryAgainAfterTheServerWent_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QString>("label");
        // Two rows cover both languages and both ways of pressing, without testing all four
        // combinations.
        QTest::newRow("English, pressed") << false << false << QStringLiteral("Try again");
        QTest::newRow("German, by the keyboard")
            << true << true << QStringLiteral("Erneut versuchen");
    }
    void tryAgainAfterTheServerWent() {
        QFETCH(bool, german);
        QFETCH(bool, byKeyboard);
        QFETCH(QString, label);
        View view;
        QTRY_VERIFY_WITH_TIMEOUT(view.model().connected(), 10000);
        if (german) {
            // Set while still connected, so the error panel comes up with the new language already
            // chosen.
            view.shell->appState()->setLocale(ChoralinkLocalizations::germanLocale());
        }
        view.sim->stop();
        QQuickItem* errorPanel = view.find("errorPanel");
        QVERIFY(errorPanel);
        // Both conditions must hold in the same round, so the server is not started again before
        // the client has noticed the loss.
        QTRY_VERIFY_WITH_TIMEOUT(errorPanel->isVisible() && !view.model().connected(), 10000);
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = view.find("retryButton")) != nullptr);
        QCOMPARE(button->property("text").toString(), label);

        // The server is back on its address; the client waits for the user.
        QString error;
        QVERIFY2(view.sim->start(&error), qPrintable(error));
        if (byKeyboard) {
            // Tab is pressed until the button has the focus, at most twelve times. The limit ends
            // the loop if the button cannot be reached, and the check after it then reports that.
            for (int i = 0; i < 12 && !button->hasActiveFocus(); ++i) {
                view.key(Qt::Key_Tab);
            }
            QVERIFY(button->hasActiveFocus());
            view.key(Qt::Key_Return);
        } else {
            view.click(button);
        }
        QTRY_VERIFY_WITH_TIMEOUT(view.model().connected(), 10000);
        QTRY_VERIFY(!errorPanel->isVisible());
    }
};

// Supplies main() with the application object. The moc output is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMainWidgetView)
#include "tst_mainwidgetview.moc"
