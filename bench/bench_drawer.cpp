// The drawer's first frame: opened with 200 rooms, 50 users and 20 zones and those sections open,
// against the drawer over empty windows, in the same run. Runs the real client offscreen. The
// drawer keeps its rows once made: opened again (firstFrame*) it slides the kept rows in. A
// fresh window makes them hidden a moment after the main screen shows: its first opening after
// that (firstOpenAhead*) slides them in too; a first opening before that (firstOpen*, within the
// first second) makes them.
//
// The figure is the drawer's own work: the open request (its rows are made there) plus the frame
// it asked for, from the delivery of the window's update request to the swapped frame. The
// offscreen platform delivers a requested frame on its refresh timer, up to one refresh interval
// later whatever the work; that wait is reported apart (to_frame_ms).
#include <core/choralinkpreferences.h>
#include <shell/clientwindow.h>
#include <shell/qmlsetup.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <memory>

namespace {

// CPU time of the calling thread: the GUI thread's work, apart from waiting and other programs.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Outside an event loop deleteLater() waits for these to be sent: the rows of a closed
        // drawer go here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void idle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

ChoralinkItemList entries(int count, const QString& kind, const QString& marker) {
    ChoralinkItemList list;
    for (int i = 0; i < count; ++i) {
        ChoralinkItemPtr item = makeChoralinkItem();
        const QString id = marker + QStringLiteral("%1").arg(i, 13, 10, QLatin1Char('0'));
        item->setAction(QStringLiteral("menu:") + kind + QLatin1Char(':') + id);
        item->setCaption(kind + QLatin1Char(' ') + QString::number(i));
        item->setState(i == 0 ? QStringLiteral("1") : QString());
        item->setInfo(i % 7 == 3 ? QStringLiteral("Success") : QString());
        item->setIconAction(item->action() + QStringLiteral(":power"));
        item->setPopupAction(item->action() + QStringLiteral(":popup"));
        item->setDragAction(QStringLiteral("menu:") + kind + QStringLiteral(":drag:") + id +
                            QLatin1Char(':'));
        list << item;
    }
    return list;
}

// Notes when the window starts a frame (the update request is delivered).
struct FrameStart : QObject {
    qint64 at = -1;
    QElapsedTimer* clock = nullptr;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && at < 0 && clock) {
            at = clock->nsecsElapsed();
        }
        return false;
    }
};

// The client with its real views, connected to a peer inside this process.
struct ShownClient {
    QTemporaryDir dir;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;
    bool ok = false;

    explicit ShownClient(DrawerTimings::Ms prepare = DrawerTimings{}.prepare) {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            peer = server.nextPendingConnection();
            peer->write(R"({"authorized":"1"})"
                        "\n");
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [this] {
                while (peer->canReadLine()) {
                    if (peer->readLine().startsWith("echo_alive")) {
                        peer->write(R"({"echo_alive":null})"
                                    "\n");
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
        options.endpoints.menuServerPort = server.serverPort();
        options.endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
        options.timings.reconnect = Timings::Ms(20);
        options.bleSupported = true;
        options.drawerTimings.prepare = prepare;
        client = std::make_unique<ClientWindow>(prefs, options);
        shell = &client->shell();
        if (client->load()) {
            window = client->window();
        }
        client->start();
        ok = window && waitFor([this] { return shell->model()->mainScreenVisible(); }) &&
             waitFor([this] { return client->find(QStringLiteral("titleBar")) != nullptr; });
        DrawerControl& drawer = *shell->main()->drawer();
        drawer.state()->setSectionCollapsed(u"Users", false);
        drawer.state()->setSectionCollapsed(u"Rooms", false);
        drawer.state()->setSectionCollapsed(u"Zones", false);
    }

    void publish(int users, int rooms, int zones) {
        MainWidgetState& main = *shell->main();
        main.onListChanged(QStringLiteral("0"),
                           entries(users, QStringLiteral("user"), QStringLiteral("#U")));
        main.onListChanged(QStringLiteral("1"),
                           entries(rooms, QStringLiteral("room"), QStringLiteral("#R")));
        main.onListChanged(QStringLiteral("9"),
                           entries(zones, QStringLiteral("zone"), QStringLiteral("#Z")));
    }

    // The drawer's rows while they are shown.
    QQuickItem* drawerList() const {
        QQuickItem* list = client->find(QStringLiteral("drawerList"));
        return list && list->isVisible() ? list : nullptr;
    }

    // The rows are made (shown or not).
    bool rowsMade() const {
        QQuickItem* list = client->find(QStringLiteral("drawerList"));
        return list && list->property("count").toInt() > 0;
    }

    bool closed() {
        shell->main()->drawer()->close();
        return waitFor([this] { return !shell->main()->drawer()->isOpen() && !drawerList(); });
    }

    // Opens the drawer and runs until its first frame is out. Returns the drawer's work in
    // milliseconds; `toFrame` gets the time from the request to the swapped frame, `cpuMs` the
    // GUI thread's CPU time over it.
    double open(double& toFrame, int& rows, double& cpuMs) {
        QElapsedTimer clock;
        FrameStart start;
        start.clock = &clock;
        window->installEventFilter(&start);
        bool framed = false;
        qint64 swappedAt = 0;
        auto c = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
            if (!framed && start.at >= 0 && drawerList()) {
                framed = true;
                swappedAt = clock.nsecsElapsed();
            }
        });
        clock.start();
        const double cpuStart = threadCpuMs();
        shell->main()->drawer()->open();
        const qint64 requested = clock.nsecsElapsed();
        while (!framed) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        cpuMs = threadCpuMs() - cpuStart;
        QObject::disconnect(c);
        window->removeEventFilter(&start);
        rows = drawerList() ? drawerList()->property("count").toInt() : 0;
        toFrame = double(swappedAt) / 1e6;
        return double(requested + (swappedAt - start.at)) / 1e6;
    }
};

ShownClient& client() {
    static ShownClient c;
    return c;
}

// Opened again: its rows were made by an earlier opening and are kept while it is closed.
void reopened(benchmark::State& state, int users, int rooms, int zones) {
    ShownClient& c = client();
    if (!c.ok) {
        state.SkipWithError("client did not show its main screen");
        return;
    }
    c.publish(users, rooms, zones);
    double toFrameTotal = 0;
    double cpuTotal = 0;
    int rows = 0;
    for (auto _ : state) {
        if (!c.closed()) {
            state.SkipWithError("the drawer did not close");
            return;
        }
        idle(60); // no frame of the closing left pending
        double toFrame = 0;
        double cpuMs = 0;
        const double ms = c.open(toFrame, rows, cpuMs);
        state.SetIterationTime(ms / 1000.0);
        toFrameTotal += toFrame;
        cpuTotal += cpuMs;
    }
    state.counters["gui_cpu_ms"] = cpuTotal / double(state.iterations());
    state.counters["to_frame_ms"] = toFrameTotal / double(state.iterations());
    state.counters["rows"] = rows;
    state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

// The first opening in a fresh window: before its rows were made ahead (`ahead` false: they
// are made then), or after.
void firstOpened(benchmark::State& state, int users, int rooms, int zones, bool ahead) {
    double toFrameTotal = 0;
    double cpuTotal = 0;
    int rows = 0;
    for (auto _ : state) {
        ShownClient c(ahead ? DrawerTimings::Ms(200) : DrawerTimings::Ms(3'600'000));
        if (!c.ok) {
            state.SkipWithError("client did not show its main screen");
            return;
        }
        c.publish(users, rooms, zones);
        if (ahead && !waitFor([&c] { return c.rowsMade(); })) {
            state.SkipWithError("the rows were not made ahead");
            return;
        }
        idle(60);
        double toFrame = 0;
        double cpuMs = 0;
        const double ms = c.open(toFrame, rows, cpuMs);
        state.SetIterationTime(ms / 1000.0);
        toFrameTotal += toFrame;
        cpuTotal += cpuMs;
    }
    state.counters["gui_cpu_ms"] = cpuTotal / double(state.iterations());
    state.counters["to_frame_ms"] = toFrameTotal / double(state.iterations());
    state.counters["rows"] = rows;
    state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

// The baseline: the drawer over empty windows (the logo, the offline row, settings, tools, info).
void BM_Drawer_firstFrameEmpty(benchmark::State& state) {
    reopened(state, 0, 0, 0);
}
BENCHMARK(BM_Drawer_firstFrameEmpty)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// 50 users, 200 rooms and 20 zones, every section open.
void BM_Drawer_firstFrameFull(benchmark::State& state) {
    reopened(state, 50, 200, 20);
}
BENCHMARK(BM_Drawer_firstFrameFull)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same two, each the first opening of a fresh window once its rows were made ahead.
void BM_Drawer_firstOpenAheadEmpty(benchmark::State& state) {
    firstOpened(state, 0, 0, 0, true);
}
BENCHMARK(BM_Drawer_firstOpenAheadEmpty)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_Drawer_firstOpenAheadFull(benchmark::State& state) {
    firstOpened(state, 50, 200, 20, true);
}
BENCHMARK(BM_Drawer_firstOpenAheadFull)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// And opened before that: the rows are made in the first frame of the opening.
void BM_Drawer_firstOpenEmpty(benchmark::State& state) {
    firstOpened(state, 0, 0, 0, false);
}
BENCHMARK(BM_Drawer_firstOpenEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Drawer_firstOpenFull(benchmark::State& state) {
    firstOpened(state, 50, 200, 20, false);
}
BENCHMARK(BM_Drawer_firstOpenFull)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    chooseChoralinkControlStyle();
    QGuiApplication app(argc, argv);
    prepareChoralinkApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
