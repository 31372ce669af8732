/*
 * Checks the preference store against real files in temporary folders: what an empty store
 * returns, what a second object reads back, and what happens when the content or the file itself
 * is unusable. Each test makes its own folder, which is deleted at the end, so nothing carries
 * over between tests. The tests on bad input also capture the console, because a fallback value
 * alone does not show that the stored one was rejected.
 */
#include "consolecapture.h"
#include <core/choralinkpreferences.h>

#include <QDir>
#include <QFile>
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
    void wrongValuesGiveDefaults_data();
    void wrongValuesGiveDefaults();
    void unreadableStoreGivesDefaults();
};

void TestChoralinkPreferences::emptyStoreHoldsNothing() {
    QTemporaryDir dir;
    ChoralinkPreferences prefs(dir.filePath(u"prefs.ini"_qs));
    // No value means that nothing was ever chosen, which callers can tell apart from a stored
    // choice.
    QCOMPARE(prefs.userMarker(), std::nullopt);
    QCOMPARE(prefs.serverIp(), std::nullopt);
    QCOMPARE(prefs.autoIpLookup(), std::nullopt);
    QCOMPARE(prefs.theme(), std::nullopt);
    QCOMPARE(prefs.defaultRoomZone(u"#U1"_qs), std::nullopt);
    // The desktop's switches are off until chosen.
    QCOMPARE(prefs.keepRunningInTray(), false);
    QCOMPARE(prefs.trackNotifications(), false);
}

void TestChoralinkPreferences::valuesSurviveANewObject() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs.ini"_qs);
    {
        // The inner scope destroys the writing object before the reading one is made, so the
        // values must pass through the store and not through a shared object.
        ChoralinkPreferences prefs(path);
        prefs.setUserMarker(u"#U12"_qs);
        prefs.setDefaultRoomZone(u"#U12"_qs, u"#R0123456789abc"_qs);
        prefs.setServerIp(u"192.168.1.8"_qs);
        // False is the telling value here: the reader must return a stored false, not the empty
        // result that stands for no choice.
        prefs.setAutoIpLookup(false);
        prefs.setTheme(u"Blue"_qs);
        prefs.setKeepRunningInTray(true);
        prefs.setTrackNotifications(true);
    }
    const ChoralinkPreferences prefs(path);
    QCOMPARE(prefs.userMarker(), std::optional<QString>(u"#U12"_qs));
    QCOMPARE(prefs.defaultRoomZone(u"#U12"_qs), std::optional<QString>(u"#R0123456789abc"_qs));
    QCOMPARE(prefs.serverIp(), std::optional<QString>(u"192.168.1.8"_qs));
    QCOMPARE(prefs.autoIpLookup(), std::optional<bool>(false));
    QCOMPARE(prefs.theme(), std::optional<QString>(u"Blue"_qs));
    QCOMPARE(prefs.keepRunningInTray(), true);
    QCOMPARE(prefs.trackNotifications(), true);
}

void TestChoralinkPreferences::markersAsKeys_data() {
    // The server chooses the markers; whatever they hold, a marker stored under a user comes
    // back under that user and under no other key.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("room");
    QTest::newRow("plain") << u"#U1"_qs << u"#R1"_qs;
    // In Qt's settings files a slash divides a key into groups, and an equals sign ends the key.
    // The markers in these rows hold such characters and must still come back unchanged.
    QTest::newRow("slash") << u"#U1/2"_qs << u"#Z3/4"_qs;
    QTest::newRow("blank and equals") << u"#U a=b"_qs << u"#R x"_qs;
    QTest::newRow("semicolon and hash") << u"#U;#x"_qs << u"#R;"_qs;
    QTest::newRow("umlaut") << u"#UKüche"_qs << u"#RBad"_qs;
    // USER_KEY is also the name under which the current user is stored, so a user marker
    // containing it must not overwrite that entry.
    QTest::newRow("fixed key name inside") << u"#USER_KEY"_qs << u"#R1"_qs;
}

void TestChoralinkPreferences::markersAsKeys() {
    QFETCH(QString, user);
    QFETCH(QString, room);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs.ini"_qs);
    {
        ChoralinkPreferences prefs(path);
        // This marker serves as a witness: it must survive the write below, and no room may appear
        // under it.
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
    // An empty theme is a value, not an absent one, unlike the address and the user marker above.
    QCOMPARE(prefs.theme(), std::optional<QString>(QString()));
}

void TestChoralinkPreferences::wrongValuesGiveDefaults_data() {
    // What a file edited by hand, or written by another program, may hold.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("logged");
    QTest::newRow("lookup mode is a word")
        << QByteArray("[General]\nAUTO_IP_KEY=banana\n") << u"AUTO_IP_KEY"_qs;
    // Qt's ini reader turns a value with an unquoted comma into a list, so the list rows deliver
    // two entries where one is expected.
    QTest::newRow("lookup mode is a list")
        << QByteArray("[General]\nAUTO_IP_KEY=true, false\n") << u"AUTO_IP_KEY"_qs;
    QTest::newRow("address is a list")
        << QByteArray("[General]\nSERVER_IP_KEY=10.0.0.1, 10.0.0.2\n") << u"SERVER_IP_KEY"_qs;
    QTest::newRow("address is not an address")
        << QByteArray("[General]\nSERVER_IP_KEY=server.local\n") << u"SERVER_IP_KEY"_qs;
    // The doubled backslashes write the escapes into the file as text. Real zero bytes would end
    // the literal early when the QByteArray is built.
    QTest::newRow("address is a number type")
        << QByteArray("[General]\nSERVER_IP_KEY=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n")
        << u"SERVER_IP_KEY"_qs;
    QTest::newRow("theme is a list")
        << QByteArray("[General]\nAPP_THEME_KEY=Dark, Light\n") << u"APP_THEME_KEY"_qs;
    QTest::newRow("tray switch is a word")
        << QByteArray("[General]\nKEEP_RUNNING_IN_TRAY_KEY=yes\n")
        << u"KEEP_RUNNING_IN_TRAY_KEY"_qs;
    QTest::newRow("notification switch is a list")
        << QByteArray("[General]\nTRACK_NOTIFICATIONS_KEY=true, true\n")
        << u"TRACK_NOTIFICATIONS_KEY"_qs;
    QTest::newRow("user is a list")
        << QByteArray("[General]\nUSER_KEY=#U1, #U2\n") << u"USER_KEY"_qs;
}

void TestChoralinkPreferences::wrongValuesGiveDefaults() {
    QFETCH(QByteArray, content);
    QFETCH(QString, logged);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"prefs.ini"_qs);
    {
        // The file is closed at the end of this scope, so its content is on disk before the store
        // opens it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The capture has to exist before the preferences object, or messages logged while the store
    // is being opened would be missed.
    ConsoleCapture console;
    const ChoralinkPreferences prefs(path);
    QCOMPARE(prefs.userMarker(), std::nullopt);
    QCOMPARE(prefs.serverIp(), std::nullopt);
    QCOMPARE(prefs.autoIpLookup(), std::nullopt);
    QCOMPARE(prefs.theme(), std::nullopt);
    // False is also the default, so only the log line below shows that a word such as "yes" was
    // ignored.
    QCOMPARE(prefs.keepRunningInTray(), false);
    QCOMPARE(prefs.trackNotifications(), false);
    // For the first row the expected message is "ChoralinkPreferences: AUTO_IP_KEY ignored"; if it
    // is absent, the failure prints the whole captured output.
    QVERIFY2(console.anyContains(u"ChoralinkPreferences: "_qs + logged + u" ignored"_qs),
             qPrintable(console.all().join(u'\n')));
}

void TestChoralinkPreferences::unreadableStoreGivesDefaults() {
    QTemporaryDir dir;
    // A folder where the file should be cannot be read as a store.
    const QString path = dir.filePath(u"prefs.ini"_qs);
    QVERIFY(QDir(dir.path()).mkdir(u"prefs.ini"_qs));
    ConsoleCapture console;
    ChoralinkPreferences prefs(path);
    QCOMPARE(prefs.serverIp(), std::nullopt);
    QCOMPARE(prefs.autoIpLookup(), std::nullopt);
    QVERIFY2(console.anyContains(u"ChoralinkPreferences: the store cannot be read"_qs),
             qPrintable(console.all().join(u'\n')));
    // Writing to it fails quietly; the client goes on with what it has in memory.
    prefs.setServerIp(u"10.0.0.5"_qs);
    // Calling sync brings the failing write into the test instead of leaving it to the destructor;
    // returning normally is all that is asked.
    prefs.sync();
}

QTEST_GUILESS_MAIN(TestChoralinkPreferences)
#include "tst_choralinkpreferences.moc"
