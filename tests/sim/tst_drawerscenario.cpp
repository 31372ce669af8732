// The drawer scenario and the switches made for the drawer and the menu: users offline, no
// devices window, entries with a second line, and the answers to reorder, reboot and update.

#include "menuclient.h"
#include "simtestconfig.h"
#include "simulator.h"

#include <QTest>

#include <memory>

namespace {

struct Switches {
    bool usersOffline = false;
    bool devicesWindow = true;
};

struct Running {
    std::unique_ptr<Simulator> sim;
    MenuClient client;

    explicit Running(Switches switches) {
        SimConfig config = testConfig();
        config.scenarioPath = QStringLiteral(":/choralink-sim/scenario/drawer.json");
        config.usersOffline = switches.usersOffline;
        config.devicesWindow = switches.devicesWindow;
        // Long enough for the passing states to be seen.
        config.timings.rebootMs = 300;
        config.timings.busyMs = 300;
        sim = std::make_unique<Simulator>(config);
        QString error;
        QVERIFY2(sim->start(&error), qPrintable(error));
        QVERIFY(client.connectTo(sim->menuPort()));
        client.authorize();
        QTRY_VERIFY(client.published.contains("4"));
    }
    // A field of each entry of a published window, in item order.
    QStringList field(const char* window, const char* name) const {
        QStringList out;
        for (const QJsonObject& e : client.published.value(QString::fromLatin1(window)).entries) {
            out << e.value(QLatin1StringView(name)).toString();
        }
        return out;
    }
};

} // namespace

class TestDrawerScenario : public QObject {
    Q_OBJECT

private slots:
    void everyBranchIsThere() {
        Running r({});
        QCOMPARE(r.field("0", "caption"), (QStringList{"Anna", "Ben", "Guest", "Chris"}));
        QCOMPARE(r.field("0", "state"), (QStringList{"1", "0", "0", "0"}));
        const QStringList rooms = r.field("1", "action");
        QCOMPARE(rooms.first(), QStringLiteral("menu:room:#Rb827eb0a0001f:!:Ground floor"));
        // The second line changes only the action: the other commands keep their form.
        QCOMPARE(r.field("1", "icon_action").first(),
                 QStringLiteral("menu:room:#Rb827eb0a0001f:power"));
        QCOMPARE(r.field("1", "info"),
                 (QStringList{"", "", "Success", "Download", "Reboot", "", ""}));
        QCOMPARE(rooms.last(), QStringLiteral("menu:direct:#Rb827eb0a0002f"));
        QVERIFY(r.field("1", "caption").contains(QStringLiteral("Bedroom \\alarm")));
        QCOMPARE(r.field("9", "action").first(), QStringLiteral("menu:zone:#Zg0001:!:2 rooms"));
        QCOMPARE(r.field("12", "info"), (QStringList{"Success", "Download", ""}));
        QVERIFY2(r.client.errors.isEmpty(), qPrintable(r.client.errors.join('\n')));
    }

    void switches_data() {
        QTest::addColumn<bool>("usersOffline");
        QTest::addColumn<bool>("devicesWindow");
        QTest::newRow("users offline") << true << true;
        QTest::newRow("no devices window") << false << false;
    }
    void switches() {
        QFETCH(bool, usersOffline);
        QFETCH(bool, devicesWindow);
        Running r({.usersOffline = usersOffline, .devicesWindow = devicesWindow});
        QCOMPARE(r.client.published.value("0").count == 0, usersOffline);
        QCOMPARE(r.client.published.value("12").count == 0, !devicesWindow);
        QCOMPARE(r.client.published.value("1").count, 7);
    }

    // A command with the entry's second line is the command without it; reorder, reboot and
    // update are answered by publishing again.
    void answers() {
        Running r({.devicesWindow = false});
        QSignalSpy unknown(r.sim.get(), &Simulator::unknownCommand);
        const qsizetype roomsBefore = r.client.publishOrder.count(QStringLiteral("1"));
        r.client.send("menu:zone:#Zg0001:!:2 rooms");
        QTRY_COMPARE(r.field("9", "state").first(), QStringLiteral("1"));
        r.client.send("menu:room:drag:#Rb827eb0a0003f:0");
        QTRY_COMPARE(r.field("1", "caption").first(), QStringLiteral("Bedroom \\alarm"));
        r.client.send("#Rb827eb0a0003f:reboot");
        QTRY_COMPARE(r.field("1", "info").first(), QStringLiteral("Reboot"));
        QTRY_COMPARE(r.field("1", "info").first(), QString());
        QVERIFY(r.client.publishOrder.count(QStringLiteral("1")) > roomsBefore + 2);
        QVERIFY(unknown.isEmpty());
    }

    void deviceUpdateIsAnswered() {
        Running r({});
        r.client.send("menu:device:dev-living:update");
        QTRY_COMPARE(r.field("12", "info").first(), QStringLiteral("Progress"));
        QTRY_COMPARE(r.field("12", "info").first(), QString());
    }
};

QTEST_GUILESS_MAIN(TestDrawerScenario)
#include "tst_drawerscenario.moc"
