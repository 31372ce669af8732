// The room debug screen with 64 rooms: one statistics line from the socket to the next frame,
// against a frame of the unchanged screen in the same run. The console is a peer in this
// process, so that every line is one the benchmark wrote. Runs offscreen.
#include "benchwait.h"
#include <core/choralinkpreferences.h>
#include <roomdebug/debugconnection.h>
#include <shell/clientwindow.h>
#include <shell/qmlsetup.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int roomCount = 64;

QByteArray alias(int room) {
    return "$room" + QByteArray::number(room).rightJustified(2, '0');
}

QByteArray statisticsLine(int room, qint64 n) {
    return alias(room) + ":debug:audio: inserts=" + QByteArray::number(n / 10) +
           " requests=" + QByteArray::number(n * 30) + " interrupts=" + QByteArray::number(n / 50) +
           " lost=" + QByteArray::number(n / 7) +
           " latency=256 latency_us=1741 latency_offset=" + QByteArray::number(n % 41 - 20) +
           " pll_freq=11289600 state=5 time_interval=300 multicast=1 fill=80 wlan=0 strength=0"
           "\r\n";
}

// A menu-server that only authorizes and answers keep-alives, and a debug console of 64
// rooms, both in this process; the client shows the room debug screen for them.
struct ShownRoomDebug {
    QTemporaryDir dir;
    QTcpServer menu;
    QTcpServer console;
    QTcpSocket* menuPeer = nullptr;
    QTcpSocket* consolePeer = nullptr;
    std::unique_ptr<ClientWindow> client;
    QQuickWindow* window = nullptr;
    bool ok = false;

    ShownRoomDebug() {
        menu.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&menu, &QTcpServer::newConnection, [this] {
            menuPeer = menu.nextPendingConnection();
            menuPeer->write("{\"authorized\":\"1\"}\n");
            QObject::connect(menuPeer, &QTcpSocket::readyRead, menuPeer, [this] {
                while (menuPeer->canReadLine()) {
                    if (menuPeer->readLine().startsWith("echo_alive")) {
                        menuPeer->write("{\"echo_alive\":null}\n");
                    }
                }
            });
        });
        console.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&console, &QTcpServer::newConnection, [this] {
            consolePeer = console.nextPendingConnection();
            consolePeer->write("Choralink debug console\r\n9 = status:off\r\n");
            QObject::connect(consolePeer, &QTcpSocket::readyRead, consolePeer, [this] {
                while (consolePeer->canReadLine()) {
                    if (consolePeer->readLine() == "2\r\n") {
                        QByteArray list;
                        for (int room = 1; room <= roomCount; ++room) {
                            list += alias(room) + "  Room " + QByteArray::number(room) +
                                    "   #Rb827eb1" +
                                    QByteArray::number(room).rightJustified(5, '0') + "\r\n";
                        }
                        consolePeer->write(list);
                    }
                }
            });
        });

        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        {
            ChoralinkPreferences store(prefs);
            store.setServerIp(QStringLiteral("127.0.0.1"));
            store.setAutoIpLookup(false);
        }
        MainWidgetState::Options options;
        options.endpoints.menuServerPort = menu.serverPort();
        options.endpoints.debugConsolePort = console.serverPort();
        options.endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
        options.timings.reconnect = Timings::Ms(20);
        client = std::make_unique<ClientWindow>(prefs, options);
        // No list requests or quiet-time requests while measuring.
        RoomDebugTimings timings;
        timings.roomList = RoomDebugTimings::Ms(3600 * 1000);
        timings.roomRemoval = RoomDebugTimings::Ms(3600 * 1000);
        timings.quiet = RoomDebugTimings::Ms(3600 * 1000);
        client->shell().roomDebug()->setTimings(timings);
        if (client->load()) {
            window = client->window();
        }
        client->start();
        ClientShell& shell = client->shell();
        ok = window && waitFor([&] { return shell.model()->mainScreenVisible(); });
        shell.main()->onDrawerItemTap(DrawerControl::roomDebugId());
        ok = ok && waitFor([&] { return shell.roomDebug()->rooms()->rowCount() == roomCount; });
        // Every room has had its first line, and the page has slid in.
        for (int room = 1; ok && room <= roomCount; ++room) {
            consolePeer->write(statisticsLine(room, 1));
        }
        QQuickItem* page = nullptr;
        ok = ok && waitFor([&] {
                 page = window->findChild<QQuickItem*>(QStringLiteral("roomDiagnosticsPage"));
                 return page != nullptr && page->x() == 0 &&
                        shell.roomDebug()->rooms()->roomAt(roomCount - 1).requests == 30;
             });
        // Let every pending frame out.
        waitFor([] { return false; }, 500);
    }
};

ShownRoomDebug& shown() {
    static ShownRoomDebug s;
    return s;
}

// One statistics line of a room whose card is on screen: from the bytes written to the frame
// that shows them. "after_apply_ms": from the line applied to the room to that frame.
void BM_RoomDebug_statisticsLineToFrame(benchmark::State& state) {
    ShownRoomDebug& s = shown();
    if (!s.ok) {
        state.SkipWithError("the room debug screen did not show its rooms");
        return;
    }
    DebugConnection* connection = s.client->shell().roomDebug()->connection();
    qint64 n = 100;
    double afterApplyTotal = 0;
    for (auto _ : state) {
        const int room = 1 + int(n % 4); // the cards at the top of the list
        bool applied = false;
        bool framed = false;
        qint64 appliedAt = 0;
        QElapsedTimer timer;
        auto c1 = QObject::connect(connection, &DebugConnection::roomChanged, [&] {
            applied = true;
            appliedAt = timer.nsecsElapsed();
        });
        auto c2 = QObject::connect(s.window, &QQuickWindow::frameSwapped, [&] {
            if (applied) {
                framed = true;
            }
        });
        timer.start();
        s.consolePeer->write(statisticsLine(room, ++n));
        s.consolePeer->flush();
        waitFor([&] { return framed; });
        const qint64 end = timer.nsecsElapsed();
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        state.SetIterationTime(double(end) / 1e9);
        afterApplyTotal += double(end - appliedAt) / 1e6;
    }
    state.counters["after_apply_ms"] = afterApplyTotal / double(state.iterations());
    state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}
BENCHMARK(BM_RoomDebug_statisticsLineToFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The baseline: a repaint of the unchanged screen.
void BM_RoomDebug_unchangedFrame(benchmark::State& state) {
    ShownRoomDebug& s = shown();
    if (!s.ok) {
        state.SkipWithError("the room debug screen did not show its rooms");
        return;
    }
    for (auto _ : state) {
        bool framed = false;
        auto conn = QObject::connect(s.window, &QQuickWindow::frameSwapped, [&] { framed = true; });
        QElapsedTimer timer;
        timer.start();
        s.window->update();
        waitFor([&] { return framed; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QObject::disconnect(conn);
    }
}
BENCHMARK(BM_RoomDebug_unchangedFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    chooseChoralinkControlStyle();
    QGuiApplication app(argc, argv);
    prepareChoralinkApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("choralink.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
