// Where the speaker setup over Bluetooth LE is offered: the "Tavik Connect" tool of the drawer
// and the start screen's setup button.
#include "mainwidgetfixture.h"
#include <mainscreen/bleoffer.h>
#include <mainscreen/splashscreenstate.h>

#include <QTest>

#include <optional>

namespace {

struct OfferCase {
    // The defaults describe Linux with no choice made, no adapter and no offer, so a row names
    // only the fields in which it differs.
    BleOffer::Os os = BleOffer::Os::Linux;
    // Unset means no explicit choice and leaves the decision to the platform. A set value wins
    // over it: true offers on Windows, false withholds on Android.
    std::optional<bool> chosen;
    bool adapter = false;
    bool offered = false;
    bool adapterAsked = false;
};

struct FakeAdapters : BluetoothAdapterProbe {
    bool present = false;
    // Counts the probes, so a test can tell an answer that was kept from one that was fetched
    // again.
    int asked = 0;
    bool localAdapterPresent() override {
        ++asked;
        return present;
    }
};

// The controller made with a probe that finds an adapter or none.
struct ProbedController {
    FakeAdapters adapters;
    MainWidgetFixture f;
    explicit ProbedController(bool adapter) {
        adapters.present = adapter;
        f.adjustOptions = [this](MainWidgetState::Options& o) {
            o.bluetoothAdapters = &adapters;
        };
        f.create();
    }
};

} // namespace

Q_DECLARE_METATYPE(OfferCase)

class TestBleOffer : public QObject {
    Q_OBJECT

private slots:
    void offer_data() {
        using Os = BleOffer::Os;
        QTest::addColumn<OfferCase>("c");
        QTest::newRow("android") << OfferCase{.os = Os::Android, .offered = true};
        QTest::newRow("ios") << OfferCase{.os = Os::Ios, .offered = true};
        QTest::newRow("macos") << OfferCase{.os = Os::MacOs, .offered = true};
        QTest::newRow("linux with an adapter")
            << OfferCase{.os = Os::Linux, .adapter = true, .offered = true, .adapterAsked = true};
        QTest::newRow("linux without an adapter")
            << OfferCase{.os = Os::Linux, .adapterAsked = true};
        // The adapter is there but must not even be looked for: adapterAsked stays false, as in
        // every row but the two for Linux without a choice.
        QTest::newRow("windows, even with an adapter")
            << OfferCase{.os = Os::Windows, .adapter = true};
        QTest::newRow("simulated speaker chosen on windows")
            << OfferCase{.os = Os::Windows, .chosen = true, .offered = true};
        QTest::newRow("switched off on a phone") << OfferCase{.os = Os::Android, .chosen = false};
    }
    void offer() {
        QFETCH(OfferCase, c);
        int asked = 0;
        const bool offered = BleOffer::offered(c.os, c.chosen, [&] {
            ++asked;
            return c.adapter;
        });
        QCOMPARE(offered, c.offered);
        // Compares only whether the callback ran, not how often.
        QCOMPARE(asked > 0, c.adapterAsked);
    }

    // On this machine (Linux) the drawer's tools follow the adapter the probe finds, and the
    // stack is asked once, when the controller starts: not while it is made, before the
    // window's first frame.
    void drawerToolsOnLinux_data() {
        QTest::addColumn<bool>("adapter");
        QTest::addColumn<int>("tools");
        QTest::newRow("with a backend") << true << 4;
        QTest::newRow("without a backend") << false << 3;
    }
    void drawerToolsOnLinux() {
        if (BleOffer::currentOs() != BleOffer::Os::Linux) {
            QSKIP("the platform decides elsewhere");
        }
        QFETCH(bool, adapter);
        QFETCH(int, tools);
        ProbedController probed(adapter);
        FakeAdapters& adapters = probed.adapters;
        MainWidgetFixture& f = probed.f;
        QCOMPARE(adapters.asked, 0);
        f.state->start();
        QCOMPARE(adapters.asked, 1);
        ChoralinkDrawerState* drawer = f.state->drawer()->state();
        DrawerSections sections = drawer->sections();
        sections.toolsCollapsed = false;
        drawer->setSections(sections);
        int shown = 0;
        for (const DrawerRow& r : f.state->drawer()->state()->rows()->rows()) {
            shown += r.kind == DrawerRow::Kind::Entry && r.section == u"Tools" ? 1 : 0;
        }
        QCOMPARE(shown, tools);
        QCOMPARE(f.state->bleSupported(), adapter);
        QCOMPARE(adapters.asked, 1);
    }

    // The start screen's setup button asks the stack only once a connection problem shows the
    // panel it belongs to; until then the start screen needs no answer.
    void setupButtonAsksWithThePanel_data() {
        QTest::addColumn<bool>("adapter");
        QTest::newRow("with an adapter") << true;
        QTest::newRow("without an adapter") << false;
    }
    void setupButtonAsksWithThePanel() {
        if (BleOffer::currentOs() != BleOffer::Os::Linux) {
            QSKIP("the platform decides elsewhere");
        }
        QFETCH(bool, adapter);
        ProbedController probed(adapter);
        FakeAdapters& adapters = probed.adapters;
        MainWidgetFixture& f = probed.f;
        SplashScreenState splash(*f.state);
        QVERIFY(!splash.errorPanelVisible());
        QVERIFY(!splash.setupButtonVisible());
        QCOMPARE(adapters.asked, 0);

        f.model().setConnectionError(QStringLiteral("Connection refused"), QString());
        QVERIFY(splash.errorPanelVisible());
        QCOMPARE(splash.setupButtonVisible(), adapter);
        QCOMPARE(splash.setupButtonVisible(), adapter);
        QCOMPARE(adapters.asked, 1);
    }
};

QTEST_GUILESS_MAIN(TestBleOffer)
#include "tst_bleoffer.moc"
