/*
 * Drives the start screen's address field and lookup switch and follows each change to three
 * places: what the screen shows, the model with its connection, and the stored preferences. The
 * preferences are read through a separate object on the fixture's own path. Most checks first set
 * a connection error by hand, because the error panel and the setup button react to it. A refused
 * address must leave all of this untouched, while an accepted one replaces the address and clears
 * the error.
 */
#include "mainwidgetfixture.h"
#include <mainscreen/splashscreenstate.h>

#include <QTest>

class TestSplashScreenState : public QObject {
    Q_OBJECT

private slots:
    void invalidAddressChangesNothing() {
        MainWidgetFixture f;
        f.create();
        ChoralinkPreferences prefs(f.preferencesPath());
        SplashScreenState splash(*f.state, false);
        f.model().setConnectionError(QStringLiteral("cant connect"), {});
        // 300 is above 255, the largest value one part of an IPv4 address can hold.
        QVERIFY(!splash.submitAddress(QStringLiteral("192.168.1.300")));
        QVERIFY(splash.addressReason().startsWith(QStringLiteral("Not an IP address")));
        // Three parts are refused too, although some address parsers accept such short forms.
        QVERIFY(!splash.submitAddress(QStringLiteral("10.0.0")));
        // Read as octal by the network library, 010 would be 8: refused with its reason.
        QVERIFY(!splash.submitAddress(QStringLiteral("127.0.0.010")));
        QVERIFY(splash.addressReason().contains(QStringLiteral("leading zero")));
        QCOMPARE(prefs.serverIp(), std::optional<QString>(QStringLiteral("127.0.0.1")));
        QCOMPARE(f.model().connectionErrorString(), QStringLiteral("cant connect"));
        QVERIFY(splash.errorPanelVisible());
    }

    void submittedAddressIsStoredAndUsed() {
        MainWidgetFixture f;
        QVERIFY(f.startConnected());
        ChoralinkPreferences prefs(f.preferencesPath());
        SplashScreenState splash(*f.state, false);
        f.model().setConnectionError(QStringLiteral("cant connect"), {});
        // Another loopback address, so that the stored value shows the change.
        QVERIFY(!splash.submitAddress(QStringLiteral("127.0.0.02")));
        // The refusal leaves a reason behind, which lets the next submission show that success
        // clears it.
        QVERIFY(!splash.addressReason().isEmpty());
        QVERIFY(splash.submitAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(splash.addressReason().isEmpty());
        QCOMPARE(prefs.serverIp(), std::optional<QString>(QStringLiteral("127.0.0.2")));
        QVERIFY(f.model().connectionErrorString().isEmpty());
        QVERIFY(!splash.errorPanelVisible());
        QVERIFY(f.model().busy());
        // The connection must have the new address as well, not just the preferences.
        QCOMPARE(f.model().connection()->staticServerIp(),
                 std::optional<QString>(QStringLiteral("127.0.0.2")));
    }

    void lookupSwitch() {
        MainWidgetFixture f;
        QVERIFY(f.startConnected());
        ChoralinkPreferences prefs(f.preferencesPath());
        // Leaves the model without a server address, so that switching the lookup off later has to
        // use fallbackAddress.
        f.model().setServerIp(std::nullopt);
        SplashScreenState splash(*f.state, false);
        QVERIFY(splash.fixedAddress());

        // Lookup on: the error goes at once and discovery is used again.
        f.model().setConnectionError(QStringLiteral("cant connect"), {});
        splash.setFixedAddress(false);
        QVERIFY(f.model().autoIpLookup());
        QVERIFY(f.model().connectionErrorString().isEmpty());
        // An empty static address is what leaves the connection to discovery.
        QCOMPARE(f.model().connection()->staticServerIp(), std::nullopt);
        QCOMPARE(prefs.autoIpLookup(), std::optional<bool>(true));

        // Lookup off without a stored address: the suggested address, connection paused.
        splash.setFixedAddress(true);
        // The switch is the inverse of the lookup: a fixed address means autoIpLookup is false, in
        // the model and in the preferences.
        QVERIFY(!f.model().autoIpLookup());
        QCOMPARE(f.model().connection()->staticServerIp(),
                 std::optional<QString>(QString(SplashScreenState::fallbackAddress)));
        QCOMPARE(splash.addressHint(), QStringLiteral("192.168.1.8"));
        QCOMPARE(prefs.autoIpLookup(), std::optional<bool>(false));
        QVERIFY(f.log.all().contains(QStringLiteral("set autoIp prefs to true")));
    }

    void setupButtonOnlyWithBleAndAnError() {
        MainWidgetFixture f;
        f.create();
        ChoralinkPreferences prefs(f.preferencesPath());
        // Both objects share one state and differ only in the flag, so a different answer can come
        // only from it.
        SplashScreenState withBle(*f.state, true);
        SplashScreenState withoutBle(*f.state, false);
        // Without an error the button stays hidden even when the flag is true.
        QVERIFY(!withBle.setupButtonVisible());
        // Set after both objects exist, so they must pick up a later change of the model.
        f.model().setConnectionError(QStringLiteral("Connect lost"), {});
        QVERIFY(withBle.setupButtonVisible());
        QVERIFY(!withoutBle.setupButtonVisible());
    }
};

QTEST_GUILESS_MAIN(TestSplashScreenState)
#include "tst_splashscreenstate.moc"
