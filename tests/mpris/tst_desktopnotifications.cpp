// The desktop's notices of a new track, on a private session bus with a notification service
// of the test's own that records every Notify: the client window against the simulator, the
// track changed by the footer's next, the window in the background or active, the switch on
// or off.
#include "../shell/clientview.h"
#include "privatesessionbus.h"
#include <shell/desktopmediacontrols.h>
#include <shell/desktopnotifications.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

// The desktop's notification service, as far as the client uses it.
class NotificationRecorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString app;
        uint replaces = 0;
        QString summary;
        QString body;
        QVariantMap hints;
        uint id = 0;
    };
    QList<Call> calls;

signals:
    void notified();

public slots:
    uint Notify(const QString& app, uint replaces, const QString& /*icon*/, const QString& summary,
                const QString& body, const QStringList& /*actions*/, const QVariantMap& hints,
                int /*timeout*/) {
        const uint id = replaces != 0 ? replaces : ++m_lastId;
        calls.append({app, replaces, summary, body, hints, id});
        emit notified();
        return id;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }

private:
    uint m_lastId = 40;
};

namespace {

// Smaller than the simulator's covers, so that every cover is cut down.
constexpr int kCoverSide = 32;

struct Image {
    int width = 0;
    int height = 0;
    int stride = 0;
    int channels = 0;
    qsizetype bytes = 0;
};

Image imageOf(const QVariantMap& hints) {
    Image image;
    const QVariant value = hints.value(QStringLiteral("image-data"));
    if (!value.canConvert<QDBusArgument>()) {
        return image;
    }
    const QDBusArgument argument = value.value<QDBusArgument>();
    bool alpha = false;
    int bitsPerSample = 0;
    QByteArray data;
    argument.beginStructure();
    argument >> image.width >> image.height >> image.stride >> alpha >> bitsPerSample >>
        image.channels >> data;
    argument.endStructure();
    image.bytes = data.size();
    return image;
}

// The client window against the simulator; its media controls and notices on one connection
// to the private bus, the recorder on another.
class NotificationFixture {
public:
    explicit NotificationFixture(const QString& address)
        : m_clientName(QStringLiteral("notify-client-%1").arg(++s_count)),
          m_desktopName(QStringLiteral("notify-desktop-%1").arg(s_count)),
          clientBus(QDBusConnection::connectToBus(address, m_clientName)),
          desktopBus(QDBusConnection::connectToBus(address, m_desktopName)) {
        registered = desktopBus.registerService(QString(DesktopNotifications::service)) &&
                     desktopBus.registerObject(QString(DesktopNotifications::path), &recorder,
                                               QDBusConnection::ExportAllSlots);
        started = view.waitForFavorites();
        controls = std::make_unique<DesktopMediaControls>(*view.shell, view.window, clientBus);
        notifications = std::make_unique<DesktopNotifications>(
            controls->player(), *view.shell->settings(), view.window,
            view.client->pictures().create(&covers), clientBus,
            NotificationLimits{.coverSide = kCoverSide});
        other.resize(100, 100);
    }
    ~NotificationFixture() {
        notifications.reset();
        controls.reset();
        desktopBus.unregisterObject(QString(DesktopNotifications::path));
        QDBusConnection::disconnectFromBus(m_clientName);
        QDBusConnection::disconnectFromBus(m_desktopName);
    }

    // Another window takes the keyboard, as when the user works in another program.
    bool toBackground() {
        other.show();
        other.requestActivate();
        return QTest::qWaitFor([&] { return !view.window->isActive(); });
    }
    bool toForeground() {
        other.hide();
        view.window->requestActivate();
        return QTest::qWaitFor([&] { return view.window->isActive(); });
    }
    // The footer's next; true when a new track plays.
    bool next() {
        const QString before = controls->player().trackId();
        view.shell->playerFooter()->tap(PlayerFooterState::Next);
        return QTest::qWaitFor([&] { return controls->player().trackId() != before; });
    }
    QString title() { return view.model().player()->playerItem().line1; }

private:
    static inline int s_count = 0;
    QString m_clientName;
    QString m_desktopName;

public:
    QDBusConnection clientBus;
    QDBusConnection desktopBus;
    NotificationRecorder recorder;
    bool registered = false;
    ClientView view;
    bool started = false;
    QObject covers;
    QWindow other;
    std::unique_ptr<DesktopMediaControls> controls;
    std::unique_ptr<DesktopNotifications> notifications;
};

} // namespace

class TestDesktopNotifications : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void oneNoticePerTrackInTheBackground_data();
    void oneNoticePerTrackInTheBackground();

private:
    PrivateSessionBus m_bus;
};

void TestDesktopNotifications::initTestCase() {
    if (PrivateSessionBus::program().isEmpty()) {
        QSKIP("dbus-daemon is not installed (Debian: dbus-daemon)");
    }
    QString why;
    QVERIFY2(m_bus.start(&why), qPrintable(why));
}

void TestDesktopNotifications::cleanupTestCase() {
    m_bus.stop();
}

void TestDesktopNotifications::oneNoticePerTrackInTheBackground_data() {
    // The first track change happens in these circumstances, the second always in the
    // background with the switch on; the notices are named by the change they tell of.
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("background, on: both") << true << true << QStringList{"first", "second"};
    QTest::newRow("window active: only the second") << false << true << QStringList{"second"};
    QTest::newRow("switched off: only the second") << true << false << QStringList{"second"};
}

void TestDesktopNotifications::oneNoticePerTrackInTheBackground() {
    QFETCH(bool, background);
    QFETCH(bool, switchedOn);
    QFETCH(QStringList, notices);
    NotificationFixture f(m_bus.address());
    QVERIFY(f.registered);
    QVERIFY(f.started);
    QVERIFY(f.notifications->available());

    f.view.shell->settings()->setTrackNotifications(switchedOn);
    if (background) {
        QVERIFY(f.toBackground());
    }
    QVERIFY(f.next());
    QStringList titles{f.title()};
    // A notice waits for its cover; the next track would make it moot.
    if (notices.contains(QStringLiteral("first"))) {
        QTRY_COMPARE(f.recorder.calls.size(), 1);
    }
    if (!background) {
        QVERIFY(f.toBackground());
    }
    f.view.shell->settings()->setTrackNotifications(true);
    QVERIFY(f.next());
    titles << f.title();
    QVERIFY(titles.first() != titles.last());

    // The second change's notice is the last to come; what came before it is all there is.
    QTRY_VERIFY(!f.recorder.calls.isEmpty() && f.recorder.calls.last().summary == titles.last());
    QStringList got;
    for (const NotificationRecorder::Call& call : std::as_const(f.recorder.calls)) {
        got << (call.summary == titles.first() ? QStringLiteral("first")
                                               : QStringLiteral("second"));
        QCOMPARE(call.app, QStringLiteral("Choralink"));
        QVERIFY(!call.body.isEmpty());
        QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("org.choralink.Choralink"));
        // The cover, cut down to its bound, as whole RGBA rows.
        const Image image = imageOf(call.hints);
        QVERIFY2(image.width > 0 && image.height > 0, qPrintable(call.summary));
        QCOMPARE(std::max(image.width, image.height), kCoverSide);
        QCOMPARE(image.channels, 4);
        QCOMPARE(image.bytes, qsizetype(image.stride) * image.height);
    }
    QCOMPARE(got, notices);
    // Each notice replaces the one before, so the client has one on screen at most.
    QCOMPARE(f.recorder.calls.first().replaces, 0u);
    if (f.recorder.calls.size() == 2) {
        QCOMPARE(f.recorder.calls.last().replaces, f.recorder.calls.first().id);
    }
}

QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktopnotifications.moc"
