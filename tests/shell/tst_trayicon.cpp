// The tray icon itself, as a desktop with a tray meets it: the client's window on an X display of
// the test's own (Xvfb) and a stand-in tray host on a private session bus. The desktop's tray is
// found only where a host shows icons; the icon registers with the host and exports its menu;
// each entry of the menu sends what the on-screen control sends, and the mute entry's mark
// follows the room. The program runs itself again under xvfb-run and dbus-run-session (the
// offscreen platform has no tray icon); where they are missing, it skips.
#include <QtGlobal>
#ifdef Q_OS_LINUX
#include "clientview.h"
#include <shell/systemtray.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMutex>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

const QString kLiving = QStringLiteral("#Rb827eb0a0001f");

// Set in the run under the wrappers.
constexpr const char* kWrapped = "CHORALINK_TRAY_TEST_WRAPPED";

// The tray host's watcher service: whether a host shows icons, and the icons that registered.
class StandInTrayWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)

public:
    explicit StandInTrayWatcher(bool hostRegistered) : m_hostRegistered(hostRegistered) {}

    bool isStatusNotifierHostRegistered() const { return m_hostRegistered; }
    int protocolVersion() const { return 0; }
    QStringList registeredStatusNotifierItems() const {
        const QMutexLocker lock(&m_mutex);
        return m_items;
    }

public slots:
    void RegisterStatusNotifierItem(const QString& service) {
        const QMutexLocker lock(&m_mutex);
        m_items << service;
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    const bool m_hostRegistered;
    mutable QMutex m_mutex;
    QStringList m_items;
};

// The watcher under its name, on a connection and a thread of its own, so that the client's
// blocking questions from the test's thread are answered.
class StandInTrayHost {
public:
    StandInTrayHost(const QString& address, bool hostRegistered)
        : m_connection(QDBusConnection::connectToBus(address, connectionName())),
          m_watcher(hostRegistered) {
        m_watcher.moveToThread(&m_thread);
        m_thread.start();
        registered = m_connection.registerObject(path(), &m_watcher,
                                                 QDBusConnection::ExportAllSlots |
                                                     QDBusConnection::ExportAllProperties) &&
                     m_connection.registerService(service());
    }
    StandInTrayHost(const StandInTrayHost&) = delete;
    StandInTrayHost& operator=(const StandInTrayHost&) = delete;
    ~StandInTrayHost() {
        m_connection.unregisterService(service());
        m_connection.unregisterObject(path());
        m_thread.quit();
        m_thread.wait();
        QDBusConnection::disconnectFromBus(connectionName());
    }

    // The bus names of the icons that registered.
    QStringList items() const { return m_watcher.registeredStatusNotifierItems(); }

    bool registered = false;

    // A property of an icon that registered, read from the bus as the desktop reads it.
    static QVariant itemProperty(const QString& item, const QString& name) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            item, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << name;
        const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::BlockWithGui);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {};
        }
        return reply.arguments().constFirst().value<QDBusVariant>().variant();
    }

private:
    static QString service() { return QStringLiteral("org.kde.StatusNotifierWatcher"); }
    static QString path() { return QStringLiteral("/StatusNotifierWatcher"); }
    static QString connectionName() { return QStringLiteral("stand-in tray host"); }

    QDBusConnection m_connection;
    QThread m_thread;
    StandInTrayWatcher m_watcher;
};

QString busAddress() {
    return qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

class TestTrayIcon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!qEnvironmentVariableIsSet(kWrapped) ||
            QGuiApplication::platformName() != QStringLiteral("xcb")) {
            QSKIP("needs xvfb-run and dbus-run-session (Debian: xvfb, xauth, dbus-bin)");
        }
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    // A tray is offered only where a host on the session bus shows the icons.
    void desktopTrayIsFound_data() {
        QTest::addColumn<bool>("watcher");
        QTest::addColumn<bool>("hostRegistered");
        QTest::addColumn<bool>("found");
        QTest::newRow("no watcher on the bus") << false << false << false;
        QTest::newRow("a watcher without a host") << true << false << false;
        QTest::newRow("a watcher with a host") << true << true << true;
    }
    void desktopTrayIsFound() {
        QFETCH(bool, watcher);
        QFETCH(bool, hostRegistered);
        QFETCH(bool, found);
        std::unique_ptr<StandInTrayHost> host;
        if (watcher) {
            host = std::make_unique<StandInTrayHost>(busAddress(), hostRegistered);
            QVERIFY(host->registered);
        }
        QCOMPARE(SystemTray::desktopHasTray(), found);
    }

    // The icon registers with the host and exports its menu; each entry sends what the
    // on-screen control sends.
    void menuActsAsTheControls_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("play/pause while playing")
            << QStringLiteral("trayPlayPause")
            << QStringList{kLiving + QStringLiteral(":player:pause")};
        QTest::newRow("next") << QStringLiteral("trayNext")
                              << QStringList{kLiving + QStringLiteral(":player:next")};
        QTest::newRow("mute") << QStringLiteral("trayMute")
                              << QStringList{kLiving + QStringLiteral(":mute:on")};
    }
    void menuActsAsTheControls() {
        QFETCH(QString, item);
        QFETCH(QStringList, sent);
        StandInTrayHost host(busAddress(), true);
        QVERIFY(host.registered);
        ClientView view;
        QVERIFY(view.waitForFavorites());
        SystemTray tray(*view.shell, view.window);
        QVERIFY(tray.show(view.client->engine()));
        QTRY_COMPARE(host.items().size(), 1);
        const QString service = host.items().constFirst();
        QCOMPARE(StandInTrayHost::itemProperty(service, QStringLiteral("Status")),
                 QVariant(QStringLiteral("Active")));
        QVERIFY(!StandInTrayHost::itemProperty(service, QStringLiteral("Menu")).isNull());

        QObject* entry = tray.icon()->findChild<QObject*>(item);
        QVERIFY(entry);
        QTRY_VERIFY(entry->property("enabled").toBool());
        const QString text = item == u"trayMute"   ? tray.muteText()
                             : item == u"trayNext" ? tray.nextText()
                                                   : tray.playPauseText();
        QCOMPARE(entry->property("text").toString(), text);
        const qsizetype mark = view.commandMark();
        QVERIFY(QMetaObject::invokeMethod(entry, "triggered"));
        QCOMPARE(view.commandsSince(mark), sent);
        if (item == u"trayMute") {
            QTRY_VERIFY(tray.muted());
            QTRY_VERIFY(entry->property("checked").toBool());
        }
        QVERIFY(view.terminator.exits.isEmpty());
    }

    // The tooltip is the active room's title, and quit quits as Ctrl+Q does.
    void toolTipAndQuit() {
        StandInTrayHost host(busAddress(), true);
        QVERIFY(host.registered);
        ClientView view;
        QVERIFY(view.waitForFavorites());
        SystemTray tray(*view.shell, view.window);
        QVERIFY(tray.show(view.client->engine()));
        QTRY_VERIFY(!view.shell->titleBar()->roomCaption().isEmpty());
        QTRY_COMPARE(tray.icon()->property("tooltip").toString(),
                     view.shell->titleBar()->roomCaption());
        QObject* quit = tray.icon()->findChild<QObject*>(QStringLiteral("trayQuit"));
        QVERIFY(quit);
        QVERIFY(QMetaObject::invokeMethod(quit, "triggered"));
        QTRY_COMPARE(view.terminator.exits, QList<int>{0});
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet(kWrapped)) {
        // Once more, under an X display and a session bus of the test's own.
        setenv(kWrapped, "1", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::vector<char*> wrapped{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                   const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
        for (int i = 0; i < argc; ++i) {
            wrapped.push_back(argv[i]);
        }
        wrapped.push_back(nullptr);
        execvp(wrapped[0], wrapped.data());
        // Not there: run here, where every test skips.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv(kWrapped);
    }
    QGuiApplication app(argc, argv);
    TestTrayIcon test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trayicon.moc"
#else
// Elsewhere the platform's tray needs no host on a bus; the test is disabled there.
int main() {
    return 0;
}
#endif
