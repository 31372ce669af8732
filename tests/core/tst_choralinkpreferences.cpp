#include "choralinkpreferences.h"

#include <QTemporaryDir>
#include <QTest>

class TestChoralinkPreferences : public QObject {
    Q_OBJECT

private slots:
    void emptyStoreHoldsNothing();
    void valuesSurviveANewObject();
    void markersAsKeys_data();
    void markersAsKeys();
    void emptyTextsCountAsNone();
};

void TestChoralinkPreferences::emptyStoreHoldsNothing() {
    QTemporaryDir dir;
    ChoralinkPreferences prefs(dir.filePath(u"prefs.ini"_qs));
    QCOMPARE(prefs.userMarker(), std::nullopt);
    QCOMPARE(prefs.serverIp(), std::nullopt);
    QCOMPARE(prefs.autoIpLookup(), std::nullopt);
    QCOMPARE(prefs.theme(), std::nullopt);
    QCOMPARE(prefs.defaultRoomZone(u"#U1"_qs), std::nullopt);
}

void TestChoralinkPreferences::valuesSurviveANewObject() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs.ini"_qs);
    {
        ChoralinkPreferences prefs(path);
        prefs.setUserMarker(u"#U12"_qs);
        prefs.setDefaultRoomZone(u"#U12"_qs, u"#R0123456789abc"_qs);
        prefs.setServerIp(u"192.168.1.8"_qs);
        prefs.setAutoIpLookup(false);
        prefs.setTheme(u"Blue"_qs);
    }
    const ChoralinkPreferences prefs(path);
    QCOMPARE(prefs.userMarker(), std::optional<QString>(u"#U12"_qs));
    QCOMPARE(prefs.defaultRoomZone(u"#U12"_qs), std::optional<QString>(u"#R0123456789abc"_qs));
    QCOMPARE(prefs.serverIp(), std::optional<QString>(u"192.168.1.8"_qs));
    QCOMPARE(prefs.autoIpLookup(), std::optional<bool>(false));
    QCOMPARE(prefs.theme(), std::optional<QString>(u"Blue"_qs));
}

void TestChoralinkPreferences::markersAsKeys_data() {
    // The server chooses the markers; whatever they hold, a marker stored under a user comes
    // back under that user and under no other key.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("room");
    QTest::newRow("plain") << u"#U1"_qs << u"#R1"_qs;
    QTest::newRow("slash") << u"#U1/2"_qs << u"#Z3/4"_qs;
    QTest::newRow("blank and equals") << u"#U a=b"_qs << u"#R x"_qs;
    QTest::newRow("semicolon and hash") << u"#U;#x"_qs << u"#R;"_qs;
    QTest::newRow("umlaut") << u"#UKüche"_qs << u"#RBad"_qs;
    QTest::newRow("fixed key name inside") << u"#USER_KEY"_qs << u"#R1"_qs;
}

void TestChoralinkPreferences::markersAsKeys() {
    QFETCH(QString, user);
    QFETCH(QString, room);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs.ini"_qs);
    {
        ChoralinkPreferences prefs(path);
        prefs.setUserMarker(u"#Uother"_qs);
        prefs.setDefaultRoomZone(user, room);
    }
    const ChoralinkPreferences prefs(path);
    QCOMPARE(prefs.defaultRoomZone(user), std::optional<QString>(room));
    QCOMPARE(prefs.userMarker(), std::optional<QString>(u"#Uother"_qs));
    QCOMPARE(prefs.defaultRoomZone(u"#Uother"_qs), std::nullopt);
}

void TestChoralinkPreferences::emptyTextsCountAsNone() {
    QTemporaryDir dir;
    ChoralinkPreferences prefs(dir.filePath(u"prefs.ini"_qs));
    prefs.setServerIp(QString());
    prefs.setUserMarker(QString());
    prefs.setDefaultRoomZone(QString(), u"#R1"_qs);
    QCOMPARE(prefs.serverIp(), std::nullopt);
    QCOMPARE(prefs.userMarker(), std::nullopt);
    QCOMPARE(prefs.defaultRoomZone(QString()), std::nullopt);
    // The theme's text is kept as stored, empty or not: any text means the one theme.
    prefs.setTheme(QString());
    QCOMPARE(prefs.theme(), std::optional<QString>(QString()));
}

QTEST_GUILESS_MAIN(TestChoralinkPreferences)
#include "tst_choralinkpreferences.moc"
