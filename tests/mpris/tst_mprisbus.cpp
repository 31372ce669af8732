// The desktop media controls against the simulated installation, on a private session bus:
// a desktop client calls the player's methods and sets its properties through QDBusInterface,
// and the commands must reach the simulator as the on-screen controls send them; what the
// server publishes must reach the desktop as PropertiesChanged (changed values only) and
// Seeked.
#include "../shell/clientview.h"
#include "installation.h"
#include "mprisclient.h"
#include "privatesessionbus.h"
#include <shell/desktopmediacontrols.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Every PropertiesChanged and Seeked of the player, in order.
class MprisSignals : public QObject {
    Q_OBJECT

public:
    // The slots' parameter types must match the signals' D-Bus signatures, sa{sv}as for
    // PropertiesChanged and x for Seeked, or nothing arrives.
    MprisSignals(QDBusConnection bus, const QString& service) {
        bus.connect(service, kMprisPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                    this, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
        bus.connect(service, kMprisPath, kPlayerInterface, QStringLiteral("Seeked"), this,
                    SLOT(onSeeked(qlonglong)));
    }

    struct Change {
        QString interface;
        QVariantMap values;
        QStringList invalidated;
    };
    // Kept in order of arrival: serverChanges() replays them one by one against its own copy of
    // the properties.
    QList<Change> changes;
    // In microseconds, as MPRIS counts positions.
    QList<qlonglong> seeks;

    // The last value reported for a property of the player, or nothing.
    QVariant last(const QString& name) const {
        // Searches from the newest back, because one signal may carry only some of the properties.
        // If Volume came first and PlaybackStatus after it, the volume is still found in the older
        // entry.
        for (qsizetype i = changes.size() - 1; i >= 0; --i) {
            if (changes.at(i).values.contains(name)) {
                return changes.at(i).values.value(name);
            }
        }
        // An invalid QVariant, which equals none of the expected values, so a waiting test goes on
        // waiting.
        return {};
    }

signals:
    void received();

private slots:
    void onPropertiesChanged(const QString& interface, const QVariantMap& values,
                             const QStringList& invalidated) {
        // plainMap() reads out the nested metadata, as MprisClient::getAll() does, so that values
        // from a signal and from a query can be compared.
        changes.append({interface, plainMap(values), invalidated});
        emit received();
    }
    void onSeeked(qlonglong position) {
        seeks.append(position);
        emit received();
    }
};

namespace {

// The room's id in the simulator, which also begins each command expected for that room.
const QString kLiving = QStringLiteral("#Rb827eb0a0001f");

// For example, player("seek:60") gives "#Rb827eb0a0001f:player:seek:60".
QString player(const char* command) {
    return kLiving + QStringLiteral(":player:") + QLatin1String(command);
}

// The client window against the simulator, its media controls on a connection of their own to
// the private bus, and a desktop client on another.
class MprisFixture {
public:
    // Each fixture takes a new number for its connection names, because connectToBus() hands back
    // an existing connection when the name is already in use. The first initializer raises the
    // counter and the second reads it, which relies on the order in which the members are
    // declared.
    explicit MprisFixture(const QString& address)
        : m_serviceName(QStringLiteral("mpris-service-%1").arg(++s_count)),
          m_clientName(QStringLiteral("mpris-client-%1").arg(s_count)),
          serviceBus(QDBusConnection::connectToBus(address, m_serviceName)),
          clientBus(QDBusConnection::connectToBus(address, m_clientName)) {
        // Only noted here: a QVERIFY leaves just the function it stands in, so each test checks
        // the flag itself.
        started = view.waitForFavorites();
        controls = std::make_unique<DesktopMediaControls>(*view.shell, view.window, serviceBus);
        // Asks the service for its name instead of assuming it, since the name has a suffix when
        // the plain one is taken.
        client = std::make_unique<MprisClient>(clientBus, controls->service().busName());
        signals_ = std::make_unique<MprisSignals>(clientBus, controls->service().busName());
    }
    // The objects that use the connections go first. disconnectFromBus() then gives up the names,
    // and the connections close when the last QDBusConnection handles go with the members.
    ~MprisFixture() {
        signals_.reset();
        controls.reset();
        QDBusConnection::disconnectFromBus(m_clientName);
        QDBusConnection::disconnectFromBus(m_serviceName);
    }

    // Takes the way over the bus, so the test sees what a desktop would see and not the state
    // inside the controls.
    QVariant property(const char* name) const {
        return client->get(kPlayerInterface, QLatin1String(name));
    }
    // A refused call comes back as an error message, so callers look at the reply's type.
    QDBusMessage call(const char* method, const QVariantList& args = {}) const {
        return client->call(kPlayerInterface, QLatin1String(method), args);
    }
    // The simulator's own record of the room: changing it through the installation is a change on
    // the server's side, as another client would cause it. The room must exist there.
    Installation::Target& living() { return *view.sim->installation().target(kLiving); }

private:
    static inline int s_count = 0;
    QString m_serviceName;
    QString m_clientName;

public:
    // The connections are declared before the view and the controls, and so outlive them.
    QDBusConnection serviceBus;
    QDBusConnection clientBus;
    ClientView view;
    bool started = false;
    std::unique_ptr<DesktopMediaControls> controls;
    std::unique_ptr<MprisClient> client;
    std::unique_ptr<MprisSignals> signals_;
};

// A desktop's command: a method call with its arguments, or a property set.
struct CommandCase {
    // When set, the row is a method call with args; when null, the row sets property to value.
    const char* method = nullptr;
    QVariantList args;
    const char* property = nullptr;
    QVariant value;
    // SetPosition names the track now playing (its id is read from the metadata first).
    bool currentTrack = false;
    // The complete list of commands the simulator must receive, in order; left empty, the row
    // demands that none is sent.
    QStringList sent;
};

} // namespace

// Stands outside the anonymous namespace, because the macro specialises a template of Qt's.
Q_DECLARE_METATYPE(CommandCase)

class TstMprisBus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rootInterface();
    void commands_data();
    void commands();
    void serverChanges_data();
    void serverChanges();
    void seeked();
    void refusedVolumeGoesBack();
    void openUriIsRefused();
    void raiseAndQuit();
    void takenNameGetsInstanceSuffix();

private:
    // One daemon serves all tests; what separates them is the connections each fixture opens.
    PrivateSessionBus m_bus;
};

void TstMprisBus::initTestCase() {
    if (PrivateSessionBus::program().isEmpty()) {
        // A skip in initTestCase() skips the tests of the whole class.
        QSKIP("dbus-daemon is not installed (Debian: dbus-daemon)");
    }
    QString why;
    QVERIFY2(m_bus.start(&why), qPrintable(why));
}

void TstMprisBus::cleanupTestCase() {
    // Does nothing when the daemon was never started, as after the skip.
    m_bus.stop();
}

void TstMprisBus::rootInterface() {
    MprisFixture f(m_bus.address());
    QVERIFY(f.started);
    QVERIFY(f.controls->service().isPublished());
    QCOMPARE(f.controls->service().busName(), QStringLiteral("org.mpris.MediaPlayer2.choralink"));
    const QVariantMap root = f.client->getAll(kRootInterface);
    const QVariantMap expected = {
        {"CanQuit", true},
        {"CanRaise", true},
        {"HasTrackList", false},
        {"Identity", "Choralink"},
        {"DesktopEntry", "org.choralink.Choralink"},
        {"SupportedUriSchemes", QStringList()},
        {"SupportedMimeTypes", QStringList()},
    };
    // The maps are compared whole, so a property too many fails as well as one missing.
    QCOMPARE(root, expected);

    // The player of the active room as the server started it: the living room plays its first
    // track, with every control, at volume 35 of 100.
    const QVariantMap player = f.client->getAll(kPlayerInterface);
    QCOMPARE(player.value("PlaybackStatus"), QVariant("Playing"));
    for (const char* can :
         {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek", "CanControl"}) {
        QVERIFY2(player.value(can).toBool(), can);
    }
    // MPRIS counts the volume from 0.0 to 1.0: 35 of 100 is 0.35.
    QCOMPARE(player.value("Volume").toDouble(), 0.35);
    QCOMPARE(player.value("Rate").toDouble(), 1.0);
    QCOMPARE(player.value("Shuffle"), QVariant(false));
    QCOMPARE(player.value("LoopStatus"), QVariant("None"));
    QCOMPARE(player.value("Position").toLongLong(), qlonglong(0));
    const QVariantMap metadata = player.value("Metadata").toMap();
    QCOMPARE(metadata.value("xesam:title"), QVariant("First Light"));
    QCOMPARE(metadata.value("xesam:artist"), QVariant(QStringList{"Aurora Ensemble"}));
    // 214 s in microseconds.
    QCOMPARE(metadata.value("mpris:length").toLongLong(), qlonglong(214'000'000));
    // Only the two ends of the address are checked, which leaves the port open.
    QVERIFY(metadata.value("mpris:artUrl").toString().endsWith("covers/northern-lights.png"));
    QVERIFY(metadata.value("mpris:artUrl").toString().startsWith("http://127.0.0.1:"));
    // MPRIS wants the track id as an object path and not as a string.
    QVERIFY(metadata.value("mpris:trackid")
                .value<QDBusObjectPath>()
                .path()
                .startsWith("/org/choralink/track/"));
}

// Each row runs against a fixture of its own, so they all begin from the same playing room and do
// not depend on their order.
void TstMprisBus::commands_data() {
    QTest::addColumn<CommandCase>("row");
    // The living room plays "First Light" (214 s) from 0, volume 35 of 0..100, no shuffle, no
    // repeat.
    QTest::newRow("PlayPause") << CommandCase{.method = "PlayPause", .sent = {player("pause")}};
    QTest::newRow("Pause while playing")
        << CommandCase{.method = "Pause", .sent = {player("pause")}};
    QTest::newRow("Stop pauses") << CommandCase{.method = "Stop", .sent = {player("pause")}};
    QTest::newRow("Play while playing: nothing") << CommandCase{.method = "Play"};
    QTest::newRow("Next") << CommandCase{.method = "Next", .sent = {player("next")}};
    QTest::newRow("Previous") << CommandCase{.method = "Previous", .sent = {player("previous")}};
    // The offset is in microseconds and counts from the present position: 0 + 60'000'000 is second
    // 60.
    QTest::newRow("Seek forwards") << CommandCase{
        .method = "Seek", .args = {qlonglong(60'000'000)}, .sent = {player("seek:60")}};
    // 0 - 30 s lies before the track, so the target is raised to 0 and still sent.
    QTest::newRow("Seek before the start: the start") << CommandCase{
        .method = "Seek", .args = {qlonglong(-30'000'000)}, .sent = {player("seek:0")}};
    // 500 s is more than the track's 214 s, which MPRIS treats as a skip to the next track.
    QTest::newRow("Seek past the end: the next track") << CommandCase{
        .method = "Seek", .args = {qlonglong(500'000'000)}, .sent = {player("next")}};
    // The command takes whole seconds: 100.5 s goes out as 100.
    QTest::newRow("SetPosition") << CommandCase{.method = "SetPosition",
                                                .args = {qlonglong(100'500'000)},
                                                .currentTrack = true,
                                                .sent = {player("seek:100")}};
    // The row brings its own id and leaves currentTrack off, so the method gets an id that does
    // not belong to the playing track.
    QTest::newRow("SetPosition of another track: nothing")
        << CommandCase{.method = "SetPosition",
                       .args = {QVariant::fromValue(QDBusObjectPath("/org/choralink/track/999")),
                                qlonglong(100'000'000)}};
    // 215 s is one second beyond the track's end. Unlike Seek, SetPosition does not move on to the
    // next track but drops the request.
    QTest::newRow("SetPosition past the end: nothing") << CommandCase{
        .method = "SetPosition", .args = {qlonglong(215'000'000)}, .currentTrack = true};
    // One microsecond before the start is already out of range, and it is not raised to 0 as with
    // Seek.
    QTest::newRow("SetPosition before the start: nothing")
        << CommandCase{.method = "SetPosition", .args = {qlonglong(-1)}, .currentTrack = true};
    QTest::newRow("Volume") << CommandCase{
        .property = "Volume", .value = 0.4, .sent = {kLiving + ":volume:set:40"}};
    // A large step down, from 35 to 5, goes through; the guard in the next row concerns steps up.
    QTest::newRow("Volume down by much")
        << CommandCase{.property = "Volume", .value = 0.05, .sent = {kLiving + ":volume:set:5"}};
    // From 35 to 100 is refused without an error on the bus: the property set itself still has to
    // succeed.
    QTest::newRow("Volume up beyond the guard: nothing")
        << CommandCase{.property = "Volume", .value = 1.0};
    QTest::newRow("Volume as it is: nothing") << CommandCase{.property = "Volume", .value = 0.35};
    // The command names no target state, it switches over. It may therefore be sent only when the
    // wanted value differs from the present one.
    QTest::newRow("Shuffle on") << CommandCase{
        .property = "Shuffle", .value = true, .sent = {player("shuffle")}};
    // A command here would turn shuffle on.
    QTest::newRow("Shuffle off while off: nothing")
        << CommandCase{.property = "Shuffle", .value = false};
    QTest::newRow("LoopStatus Playlist")
        << CommandCase{.property = "LoopStatus", .value = "Playlist", .sent = {player("repeat")}};
    // The same command as for Playlist, so a wish to repeat one track repeats the whole queue.
    QTest::newRow("LoopStatus Track repeats the queue")
        << CommandCase{.property = "LoopStatus", .value = "Track", .sent = {player("repeat")}};
    QTest::newRow("LoopStatus None while none: nothing")
        << CommandCase{.property = "LoopStatus", .value = "None"};
    // The text is ignored, not refused: commands() expects the set to succeed for this row too.
    QTest::newRow("LoopStatus that is none of the three: nothing")
        << CommandCase{.property = "LoopStatus", .value = "Sometimes"};
    // MPRIS asks that a rate of 0 act as a pause.
    QTest::newRow("Rate 0 pauses")
        << CommandCase{.property = "Rate", .value = 0.0, .sent = {player("pause")}};
    QTest::newRow("Rate 1: nothing") << CommandCase{.property = "Rate", .value = 1.0};
}

void TstMprisBus::commands() {
    QFETCH(CommandCase, row);
    MprisFixture f(m_bus.address());
    QVERIFY(f.started);
    // What a command does depends on the playing state, so the row waits until the desktop sees
    // it.
    QTRY_COMPARE(f.property("PlaybackStatus"), QVariant("Playing"));
    // Taken after the start, so that commands the client sent while starting do not count.
    const qsizetype mark = f.view.commandMark();
    if (row.method != nullptr) {
        QVariantList args = row.args;
        if (row.currentTrack) {
            // SetPosition expects the id before the position. The id is read over the bus just
            // before the call, as a desktop would do it.
            const QVariant id = f.property("Metadata").toMap().value("mpris:trackid");
            QVERIFY(id.canConvert<QDBusObjectPath>());
            args.prepend(id);
        }
        const QDBusMessage reply = f.call(row.method, args);
        // Rows that send nothing must get an ordinary reply too.
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    } else {
        QVERIFY(f.client->set(QLatin1String(row.property), row.value));
    }
    // Compares the full list, so a command sent twice or one too many fails.
    QCOMPARE(f.view.commandsSince(mark), row.sent);
}

void TstMprisBus::serverChanges_data() {
    using Change = std::function<void(Installation&, Installation::Target&)>;
    // The column holds a function, so each row brings its own action on the simulator.
    // serverChanges() declares the same alias, because QFETCH must name the column's type exactly.
    QTest::addColumn<Change>("change");
    // Keys that begin with "xesam:" are looked up inside Metadata, the others among the player's
    // properties.
    QTest::addColumn<QVariantMap>("expected");
    QTest::newRow("a new title") << Change([](Installation& i, Installation::Target& t) {
        i.next(t);
    }) << QVariantMap{{"xesam:title", "Polar Drift"}};
    QTest::newRow("paused") << Change([](Installation& i, Installation::Target& t) {
        i.playPause(t);
    }) << QVariantMap{{"PlaybackStatus", "Paused"}};
    // Set on the simulator's scale: 20 of 100 arrives as 0.2.
    QTest::newRow("volume") << Change([](Installation& i, Installation::Target& t) {
        i.setVolume(t, 20);
    }) << QVariantMap{{"Volume", 0.2}};
    // Two changes in a row; it does not matter whether they arrive in one signal or in several, as
    // the last value of each property counts.
    QTest::newRow("shuffle and repeat") << Change([](Installation& i, Installation::Target& t) {
        i.toggleShuffle(t);
        i.toggleRepeat(t);
    }) << QVariantMap{{"Shuffle", true}, {"LoopStatus", "Playlist"}};
    QTest::newRow("standby") << Change([](Installation& i, Installation::Target& t) {
        // The room's power button on another client: on -> standby.
        i.togglePower(t);
    })
                             << QVariantMap{{"PlaybackStatus", "Stopped"},
                                            {"CanGoNext", false},
                                            {"CanPlay", false},
                                            {"CanPause", false},
                                            {"CanSeek", false}};
}

// Whatever the server publishes reaches the desktop as the values that changed, and only
// those: every value reported differs from the one before, and the values reported add up to
// what the player says when asked.
void TstMprisBus::serverChanges() {
    using Change = std::function<void(Installation&, Installation::Target&)>;
    QFETCH(Change, change);
    QFETCH(QVariantMap, expected);
    MprisFixture f(m_bus.address());
    QVERIFY(f.started);
    // The starting point, to which the announced changes are added below.
    QVariantMap mirror = f.client->getAll(kPlayerInterface);
    // The position is left out of the comparison because it is not announced through
    // PropertiesChanged.
    mirror.remove("Position");
    const QString trackBefore =
        mirror.value("Metadata").toMap().value("mpris:trackid").value<QDBusObjectPath>().path();

    change(f.view.sim->installation(), f.living());

    // Tells whether every expected value is the last one reported; a property not reported yet
    // gives an invalid value and so false.
    const auto seen = [&] {
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant value = it.key().startsWith("xesam:")
                                       ? f.signals_->last("Metadata").toMap().value(it.key())
                                       : f.signals_->last(it.key());
            if (value != it.value()) {
                return false;
            }
        }
        return true;
    };
    // Tries again while the event loop runs, as the signals arrive only through it.
    QTRY_VERIFY2(seen(), "the change did not reach the desktop");

    for (const MprisSignals::Change& c : std::as_const(f.signals_->changes)) {
        QCOMPARE(c.interface, kPlayerInterface);
        QVERIFY(c.invalidated.isEmpty());
        QVERIFY2(!c.values.contains("Position"), "the position is not announced");
        for (auto it = c.values.cbegin(); it != c.values.cend(); ++it) {
            // Compared with the state after all earlier signals, not with the beginning. If
            // shuffle goes from false to true, the first report passes; a second report of true
            // would fail.
            QVERIFY2(mirror.value(it.key()) != it.value(),
                     qPrintable(it.key() + " reported without a change"));
            // Carries the value over, so that the next signal is measured against it.
            mirror.insert(it.key(), it.value());
        }
    }
    QVariantMap now = f.client->getAll(kPlayerInterface);
    now.remove("Position");
    // Catches the opposite mistake: a value that changed without being announced would differ
    // here.
    QCOMPARE(mirror, now);

    // A new title is a new track, with an id of its own; the same track keeps its id.
    const QString trackAfter =
        now.value("Metadata").toMap().value("mpris:trackid").value<QDBusObjectPath>().path();
    // Both sides are truth values: the id must change in the row with a new title and stay in all
    // the others.
    QCOMPARE(trackAfter != trackBefore, expected.contains("xesam:title"));
}

void TstMprisBus::seeked() {
    MprisFixture f(m_bus.address());
    QVERIFY(f.started);
    const QVariant track = f.property("Metadata").toMap().value("mpris:trackid");
    QVERIFY(f.call("SetPosition", {track, qlonglong(120'000'000)}).type() ==
            QDBusMessage::ReplyMessage);
    // The signal may come later than the method's reply, so the test waits for it.
    QTRY_COMPARE(f.signals_->seeks, QList<qlonglong>{120'000'000});
    QCOMPARE(f.property("Position").toLongLong(), qlonglong(120'000'000));
    // A seek made elsewhere (the screen of another client) is a jump too.
    f.view.sim->installation().seek(f.living(), 30);
    // The simulator seeks in seconds, the signal reports microseconds: 30 becomes 30'000'000. The
    // extra parentheses keep the comma in the list from splitting the macro's argument.
    QTRY_COMPARE(f.signals_->seeks, (QList<qlonglong>{120'000'000, 30'000'000}));
    // A new track that starts at 0 is no seek.
    f.view.sim->installation().next(f.living());
    // Waits for the new title first, since the number of seeks means something only once the track
    // change has arrived.
    QTRY_COMPARE(f.signals_->last("Metadata").toMap().value("xesam:title"),
                 QVariant("Polar Drift"));
    QCOMPARE(f.property("Position").toLongLong(), qlonglong(0));
    // Still the two from above.
    QCOMPARE(f.signals_->seeks.size(), qsizetype(2));
}

void TstMprisBus::refusedVolumeGoesBack() {
    MprisFixture f(m_bus.address());
    QVERIFY(f.started);
    const qsizetype mark = f.view.commandMark();
    // The set succeeds on the bus although the step from 35 to 90 is not carried out.
    QVERIFY(f.client->set("Volume", 0.9));
    // The desktop's slider is told the volume there is, so that it does not stand at 90 %.
    QTRY_COMPARE(f.signals_->last("Volume"), QVariant(0.35));
    QCOMPARE(f.view.commandsSince(mark), QStringList());
}

void TstMprisBus::openUriIsRefused() {
    MprisFixture f(m_bus.address());
    QVERIFY(f.started);
    const qsizetype mark = f.view.commandMark();
    const QDBusMessage reply = f.call("OpenUri", {"http://127.0.0.1/stream.mp3"});
    QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
    // The error is the standard one for something known but not offered, which a desktop can tell
    // from a missing method.
    QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NotSupported"));
    QCOMPARE(f.view.commandsSince(mark), QStringList());
}

void TstMprisBus::raiseAndQuit() {
    MprisFixture f(m_bus.address());
    QVERIFY(f.started);
    // Hidden first, so that Raise has something to bring back.
    f.view.window->hide();
    QVERIFY(!f.view.window->isVisible());
    QCOMPARE(f.client->call(kRootInterface, "Raise").type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY(f.view.window->isVisible());
    // The terminator notes exit codes, so the test can look at a quit; Raise must not have caused
    // one.
    QVERIFY(f.view.terminator.exits.isEmpty());
    QCOMPARE(f.client->call(kRootInterface, "Quit").type(), QDBusMessage::ReplyMessage);
    // Quit ends the program as Ctrl+Q does.
    QTRY_COMPARE(f.view.terminator.exits, QList<int>{0});
}

void TstMprisBus::takenNameGetsInstanceSuffix() {
    const QString base = QStringLiteral("org.mpris.MediaPlayer2.choralink");
    QDBusConnection other = QDBusConnection::connectToBus(m_bus.address(), "mpris-other-client");
    // Takes the plain name before the client starts, which forces the client to use another.
    QVERIFY(other.registerService(base));
    {
        // The inner block ends the fixture, and with it the client's connections, before the name
        // is looked up again.
        MprisFixture f(m_bus.address());
        QVERIFY(f.started);
        // With a process id of 4242 the name would end in ".instance4242".
        const QString expected = base + QStringLiteral(".instance") +
                                 QString::number(QCoreApplication::applicationPid());
        QCOMPARE(f.controls->service().busName(), expected);
        // Goes through the suffixed name, so it shows that the player can be reached under it.
        QCOMPARE(f.property("PlaybackStatus"), QVariant("Playing"));
    }
    // Gone with the client: the name is free again.
    const QDBusReply<bool> held = other.interface()->isServiceRegistered(
        base + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid()));
    // Checked first, because a failed reply also yields false as its value and would look like a
    // free name.
    QVERIFY(held.isValid());
    QVERIFY(!held.value());
    // The daemon serves the whole class, so the plain name is given back for any test that
    // follows.
    other.unregisterService(base);
    QDBusConnection::disconnectFromBus("mpris-other-client");
}

// The tests show a real window, so they need a GUI application and not just an event loop.
QTEST_MAIN(TstMprisBus)
#include "tst_mprisbus.moc"
