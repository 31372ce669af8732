// The shown client: a published window of many entries from socket bytes to the next frame, a
// long paged list flung from top to bottom and back against a short one, the resident memory
// of a long window against the start state, start-up to the first frame against an empty Qt
// Quick window, and start-up to the favourites against the simulator. Runs offscreen.
//
// Wall times on a shared machine are noisy: run several repetitions and quote medians. The
// counters ending in _cpu_ms are the GUI thread's own processor time over the same span,
// which the load of other processes disturbs much less.
#include <core/choralinkpreferences.h>
#include <shell/clientwindow.h>
#include <shell/qmlsetup.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "stationline.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

extern char** environ;

namespace {

// Runs the event loop until `done`. The thread sleeps between events, so that its processor
// time counts work and not waiting; a timer wakes it now and then to look at the clock.
bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    QTimer wake;
    wake.start(10);
    while (!done()) {
        if (timer.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Processor time of the calling thread, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The calling thread's processor time in user space and in the kernel (socket reads and
// writes), in milliseconds.
struct ThreadTimes {
    double userMs = 0;
    double systemMs = 0;
    long minorFaults = 0; // pages the kernel had to map in for the thread
};
ThreadTimes threadTimes() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return {ms(usage.ru_utime), ms(usage.ru_stime), usage.ru_minflt};
}

// Resident memory of this process, in MiB.
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

QByteArray windowBytes(int count) {
    QByteArray bytes = R"({"window":"4","opcode":"prepare","item_count":")" +
                       QByteArray::number(count) + R"(","url":"http://127.0.0.1:1/"})" + "\n";
    bytes.reserve(count * 380);
    for (int i = 0; i < count; ++i) {
        bytes += stationLine(i) + '\n';
    }
    bytes += R"({"window":"4","opcode":"publish","popup":"0","scroll_id":""})"
             "\n";
    return bytes;
}

// The server's side of the link, on a thread of its own, as the server is another machine:
// writing megabytes into a socket is not the client's work and must not be counted as such.
class PeerServer : public QObject {
public:
    quint16 listen() {
        m_server = new QTcpServer(this);
        m_server->listen(QHostAddress::LocalHost, 0);
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server->nextPendingConnection();
            m_socket->write(R"({"authorized":"1"})"
                            "\n");
            QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] {
                while (m_socket->canReadLine()) {
                    if (m_socket->readLine().startsWith("echo_alive")) {
                        m_socket->write(R"({"echo_alive":null})"
                                        "\n");
                    }
                }
            });
        });
        return m_server->serverPort();
    }
    void write(const QByteArray& bytes) {
        if (m_socket != nullptr) {
            m_socket->write(bytes);
        }
    }

private:
    QTcpServer* m_server = nullptr;
    QTcpSocket* m_socket = nullptr;
};

// The client with its real views, connected to a peer on another thread of this process.
struct ShownClient {
    QTemporaryDir dir;
    QThread peerThread;
    PeerServer* peer = new PeerServer;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;
    bool ok = false;

    ShownClient() {
        peer->moveToThread(&peerThread);
        peerThread.start();
        quint16 port = 0;
        QMetaObject::invokeMethod(
            peer, [this, &port] { port = peer->listen(); }, Qt::BlockingQueuedConnection);
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        {
            ChoralinkPreferences store(prefs);
            store.setServerIp(QStringLiteral("127.0.0.1"));
            store.setAutoIpLookup(false);
        }
        MainWidgetState::Options options;
        options.endpoints.menuServerPort = port;
        options.endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
        options.timings.reconnect = Timings::Ms(20);
        client = std::make_unique<ClientWindow>(prefs, options);
        shell = &client->shell();
        if (client->load()) {
            window = client->window();
        }
        client->start();
        ok = window && waitFor([this] { return shell->model()->mainScreenVisible(); });
        // The browse window, not the favourites, is what the browser shows from now on.
        shell->main()->navigation()->showServerList();
    }
    ~ShownClient() {
        client.reset();
        QMetaObject::invokeMethod(
            peer, [this] { delete peer; }, Qt::BlockingQueuedConnection);
        peerThread.quit();
        peerThread.wait();
    }
    ShownClient(const ShownClient&) = delete;
    ShownClient& operator=(const ShownClient&) = delete;

    // What one publish cost, from the peer's write to the frame that shows the window.
    struct PublishFigures {
        bool shown = false;
        double ms = 0;         // bytes to frame, wall
        double afterParse = 0; // the handled publish to the frame, wall
        double cpuMs = 0;      // the GUI thread's processor time
        ThreadTimes times;     // the same, split into user and kernel time, and page faults
    };

    // Writes the window's bytes and runs until the browser holds it and a frame is on screen.
    PublishFigures publish(const QByteArray& bytes, int count) {
        bool published = false;
        bool framed = false;
        QElapsedTimer timer;
        qint64 publishedAt = 0;
        auto c1 = QObject::connect(shell->main(), &MainWidgetState::browserItemsUpdated, [&] {
            published = true;
            publishedAt = timer.nsecsElapsed();
            // A publish that changes nothing visible asks for no frame of its own; the next
            // frame is the end of its span all the same.
            window->update();
        });
        qint64 end = 0;
        double cpuEnd = 0;
        ThreadTimes timesEnd;
        auto c2 = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
            if (!framed && published && shell->browser()->items()->count() == count) {
                framed = true;
                end = timer.nsecsElapsed();
                cpuEnd = threadCpuMs();
                timesEnd = threadTimes();
            }
        });
        const double cpuStart = threadCpuMs();
        const ThreadTimes timesStart = threadTimes();
        timer.start();
        QMetaObject::invokeMethod(peer, [this, bytes] { peer->write(bytes); });
        PublishFigures figures;
        figures.shown = waitFor([&] { return framed; });
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        figures.ms = double(end) / 1e6;
        figures.afterParse = double(end - publishedAt) / 1e6;
        figures.cpuMs = cpuEnd - cpuStart;
        figures.times.userMs = timesEnd.userMs - timesStart.userMs;
        figures.times.systemMs = timesEnd.systemMs - timesStart.systemMs;
        figures.times.minorFaults = timesEnd.minorFaults - timesStart.minorFaults;
        return figures;
    }
};

// Made when first needed and ended by main() while the application still exists: the views
// read the application's font as they go.
std::unique_ptr<ShownClient>& shownClientSlot() {
    static std::unique_ptr<ShownClient> c;
    return c;
}

ShownClient& client() {
    std::unique_ptr<ShownClient>& c = shownClientSlot();
    if (!c) {
        c = std::make_unique<ShownClient>();
    }
    return *c;
}

// What each round of publishWindow sends.
enum class Publish {
    SameWindow, // the whole window again with the same entry count: the same entry objects
    NewWindow,  // the whole window with another entry count than the last: new entry objects
    Republish,  // only the publish line again: nothing in the window has changed
};

QByteArray publishLine() {
    return R"({"window":"4","opcode":"publish","popup":"0","scroll_id":""})"
           "\n";
}

void publishWindow(benchmark::State& state, Publish kind) {
    const bool newList = kind == Publish::NewWindow;
    ShownClient& c = client();
    if (!c.ok) {
        state.SkipWithError("client did not connect");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const QByteArray a = windowBytes(count);
    const QByteArray b = windowBytes(count + 1);
    // The first window this large that a client shows maps fresh memory for its entries, and
    // each new page costs a fault in the kernel (1.3 to 12 us in the virtual machines measured,
    // a few ms for the window). That publish is reported on its own (first_*); the timed rounds are
    // those of a client that has shown such a window before, as a browsing user's is. A round
    // of the new-window case publishes the other of two windows whose entry counts differ,
    // so that every entry is made anew.
    const ShownClient::PublishFigures first = c.publish(a, count);
    const bool warm =
        first.shown && (!newList || (c.publish(b, count + 1).shown && c.publish(a, count).shown));
    if (!warm) {
        state.SkipWithError("the window was not shown");
        return;
    }
    QCoreApplication::processEvents();
    state.counters["first_ms"] = first.ms;
    state.counters["first_cpu_ms"] = first.cpuMs;
    state.counters["first_page_faults"] = double(first.times.minorFaults);
    double afterParseTotal = 0;
    double cpuTotal = 0;
    double userTotal = 0;
    double systemTotal = 0;
    double faultsTotal = 0;
    int round = 0;
    for (auto _ : state) {
        const bool other = newList && (round++ % 2 == 0);
        const ShownClient::PublishFigures figures =
            kind == Publish::Republish ? c.publish(publishLine(), count)
                                       : c.publish(other ? b : a, other ? count + 1 : count);
        if (!figures.shown) {
            state.SkipWithError("the window was not shown");
            break;
        }
        state.SetIterationTime(figures.ms / 1000.0);
        afterParseTotal += figures.afterParse;
        cpuTotal += figures.cpuMs;
        userTotal += figures.times.userMs;
        systemTotal += figures.times.systemMs;
        faultsTotal += double(figures.times.minorFaults);
        // The entries the publish replaced are freed after the frame, outside the measured span.
        QCoreApplication::processEvents();
    }
    const auto perIteration = [&state](double total) {
        return total / double(state.iterations());
    };
    state.counters["gui_user_ms"] = perIteration(userTotal);
    state.counters["gui_sys_ms"] = perIteration(systemTotal);
    state.counters["gui_page_faults"] = perIteration(faultsTotal);
    state.counters["after_parse_ms"] = perIteration(afterParseTotal);
    state.counters["gui_cpu_ms"] = perIteration(cpuTotal);
    state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

// The simulated installation in a process of its own, as the server is another machine: a home
// entry "Benchmark" that opens a browse list of `entries`, and the picture server.
class SimProcess {
public:
    bool start(int entries, bool paged) {
        QStringList arguments{QStringLiteral("--menu-port"),    QStringLiteral("0"),
                              QStringLiteral("--console-port"), QStringLiteral("0"),
                              QStringLiteral("--http-port"),    QStringLiteral("0"),
                              QStringLiteral("--no-discovery"), QStringLiteral("--big-window"),
                              QString::number(entries)};
        if (paged) {
            arguments << QStringLiteral("--big-window-paged");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("choralink.sim.*=false"));
        m_process.setProcessEnvironment(environment);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(CHORALINK_SIM_PATH), arguments);
        if (!m_process.waitForStarted(5000) ||
            !waitFor([this] { return m_process.canReadLine(); }, 10000)) {
            return false;
        }
        // "choralink-sim: menu 40123, console ..."
        const QRegularExpressionMatch port = QRegularExpression(QStringLiteral("menu (\\d+),"))
                                                 .match(QString::fromUtf8(m_process.readLine()));
        m_menuPort = port.hasMatch() ? port.captured(1).toUShort() : 0;
        return m_menuPort != 0;
    }
    ~SimProcess() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000)) {
                m_process.kill();
                m_process.waitForFinished(3000);
            }
        }
    }
    quint16 menuPort() const { return m_menuPort; }

private:
    QProcess m_process;
    quint16 m_menuPort = 0;
};

// The client in its real window against the simulator process, started as a user starts it.
struct SimClient {
    QTemporaryDir dir;
    SimProcess sim;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;
    bool ok = false;

    SimClient(int entries, bool paged) {
        if (!sim.start(entries, paged)) {
            return;
        }
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        {
            ChoralinkPreferences store(prefs);
            store.setServerIp(QStringLiteral("127.0.0.1"));
            store.setAutoIpLookup(false);
        }
        MainWidgetState::Options options;
        options.endpoints.menuServerPort = sim.menuPort();
        options.endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
        options.timings.reconnect = Timings::Ms(20);
        client = std::make_unique<ClientWindow>(prefs, options);
        shell = &client->shell();
        if (client->load()) {
            window = client->window();
        }
        client->start();
        // The start state: the main screen with the favourites, the player and the rooms.
        ok = window && waitFor([this] {
                 return shell->model()->mainScreenVisible() &&
                        shell->browser()->items()->count() > 0 && !benchEntry().isEmpty();
             });
    }

    QString benchEntry() const {
        for (const ChoralinkItemPtr& item : shell->model()->window(QStringLiteral("4"))) {
            if (item->action().endsWith(QLatin1String(":browse:bench"))) {
                return item->action();
            }
        }
        return {};
    }

    // Runs the event loop for `ms`, so that pictures, pages and animations come to rest.
    static void settle(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Opens the long list from its home entry, as a tap does; true once it is on screen.
    bool openBenchmark(int entries) {
        shell->main()->navigation()->showServerList();
        shell->main()->onActionTap(benchEntry());
        bool framed = false;
        auto conn = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
            framed = shell->browser()->items()->count() == entries && !shell->browser()->fadedOut();
        });
        const bool shown = waitFor([&] { return framed; });
        QObject::disconnect(conn);
        settle(500);
        return shown;
    }
};

// Lines the connection writes while a fling runs: the paging requests it sends.
struct PagingCount {
    int requests = 0;
    int repeats = 0; // the same page asked for twice in a row
    QString last;
};
PagingCount* g_paging = nullptr;

void countPaging(QtMsgType, const QMessageLogContext&, const QString& message) {
    static const QString prefix = QStringLiteral("RawSocketConnection: sendAction=menu:paging:");
    if (g_paging != nullptr && message.startsWith(prefix)) {
        ++g_paging->requests;
        if (message == g_paging->last) {
            ++g_paging->repeats;
        }
        g_paging->last = message;
    }
}

// Scrolls the list from its top to its bottom and back in `framesPerWay` steps each way, one
// step per 60 Hz frame, as a fast fling does. A frame's time runs from the moment its step is
// due to the frame on screen, so work between frames that makes a step late counts too.
void flingOnce(SimClient& c, int framesPerWay, std::vector<double>& frameMs,
               std::vector<double>& cpuMs) {
    QQuickItem* grid = c.client->find(QStringLiteral("browserList"));
    if (grid == nullptr) {
        return;
    }
    const auto number = [grid](const char* name) {
        return grid->property(name).toDouble();
    };
    const double top = number("originY") - number("topMargin");
    const double bottom = std::max(top, number("originY") + number("contentHeight") +
                                            number("bottomMargin") - number("height"));
    bool framed = false;
    auto conn = QObject::connect(c.window, &QQuickWindow::frameSwapped, [&] { framed = true; });
    constexpr double period = 1000.0 / 60.0;
    QElapsedTimer clock;
    clock.start();
    double due = 0;
    for (int k = 0; k <= 2 * framesPerWay; ++k) {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (due > now) {
            QEventLoop idle;
            QTimer::singleShot(int(due - now), Qt::PreciseTimer, &idle, &QEventLoop::quit);
            idle.exec();
        }
        const double along = k <= framesPerWay ? double(k) / framesPerWay
                                               : double(2 * framesPerWay - k) / framesPerWay;
        const double cpuStart = threadCpuMs();
        framed = false;
        grid->setProperty("contentY", top + along * (bottom - top));
        // A step that does not move (the turn at the ends) draws its frame all the same.
        c.window->update();
        waitFor([&] { return framed; });
        const double end = double(clock.nsecsElapsed()) / 1e6;
        frameMs.push_back(end - due);
        cpuMs.push_back(threadCpuMs() - cpuStart);
        due = std::max(due + period, end);
    }
    QObject::disconnect(conn);
}

// A paged list of N entries, flung from top to bottom and back: 4 s each way at 60 Hz. Every
// frame of the long list shows new entries, new pictures, and sends a paging request.
void BM_View_fling(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    SimClient c(entries, true);
    if (!c.ok || !c.openBenchmark(entries)) {
        state.SkipWithError("client did not show the list");
        return;
    }
    PagingCount paging;
    g_paging = &paging;
    QLoggingCategory::setFilterRules(
        QStringLiteral("choralink.*=false\nchoralink.connection.info=true"));
    const QtMessageHandler previous = qInstallMessageHandler(countPaging);
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
    for (auto _ : state) {
        const std::size_t before = frameMs.size();
        flingOnce(c, 240, frameMs, cpuMs);
        double total = 0;
        for (std::size_t i = before; i < frameMs.size(); ++i) {
            total += frameMs[i];
        }
        state.SetIterationTime(total / 1000.0);
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("choralink.*=false"));
    g_paging = nullptr;
    state.counters["frames"] = double(frameMs.size());
    state.counters["frame_median_ms"] = percentile(frameMs, 0.5);
    state.counters["frame_p99_ms"] = percentile(frameMs, 0.99);
    state.counters["frame_max_ms"] = percentile(frameMs, 1.0);
    state.counters["gui_cpu_median_ms"] = percentile(cpuMs, 0.5);
    state.counters["gui_cpu_p99_ms"] = percentile(cpuMs, 0.99);
    state.counters["paging_requests"] = paging.requests;
    state.counters["paging_repeats"] = paging.repeats;
    state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}
// Resident memory of the client with a 10,000-entry window shown, against the same client with
// the start state. Runs first in the process, before any other client was made in it.
void BM_Memory_window10k(benchmark::State& state) {
    double start = 0;
    double loaded = 0;
    double heapStart = 0;
    double heapLoaded = 0;
    for (auto _ : state) {
        SimClient c(10000, false);
        if (!c.ok) {
            state.SkipWithError("client did not connect");
            return;
        }
        // Past the drawer's rows, which are made a second after the main screen shows: the start
        // state is all the client makes on its own, so that the difference is the window's.
        SimClient::settle(2000);
        start = residentMiB();
        heapStart = double(mallinfo2().uordblks) / 1048576.0;
        QElapsedTimer timer;
        timer.start();
        if (!c.openBenchmark(10000)) {
            state.SkipWithError("client did not show the list");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        SimClient::settle(1000);
        loaded = residentMiB();
        heapLoaded = double(mallinfo2().uordblks) / 1048576.0;
    }
    state.counters["heap_added_MiB"] = heapLoaded - heapStart;
    state.counters["rss_start_MiB"] = start;
    state.counters["rss_10k_MiB"] = loaded;
    state.counters["rss_ratio"] = start > 0 ? loaded / start : 0;
}
BENCHMARK(BM_Memory_window10k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_View_fling)
    ->Arg(10000)
    ->Arg(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same entry objects published again: the list reports changed data.
void BM_View_publishSameWindow(benchmark::State& state) {
    publishWindow(state, Publish::SameWindow);
}
// The 40-entry list runs first in the process: its first publish is the switch from the
// favourites to a browse list (the visible cards' texts laid out anew, whatever the length),
// and the first 10,000-entry window after it shows the same cards at the top, so that its
// first_* figures are what a long window itself costs the first time.
BENCHMARK(BM_View_publishSameWindow)
    ->Arg(40)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A new entry count every time: new items; the list changes its rows and adds or removes one.
void BM_View_publishNewWindow(benchmark::State& state) {
    publishWindow(state, Publish::NewWindow);
}
BENCHMARK(BM_View_publishNewWindow)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The shown window published again without a change: only the publish line.
void BM_View_republishUnchangedWindow(benchmark::State& state) {
    publishWindow(state, Publish::Republish);
}
BENCHMARK(BM_View_republishUnchangedWindow)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The baseline of a frame: a repaint of the unchanged window.
void BM_View_frameBaseline(benchmark::State& state) {
    ShownClient& c = client();
    double cpuTotal = 0;
    for (auto _ : state) {
        bool framed = false;
        auto conn = QObject::connect(c.window, &QQuickWindow::frameSwapped, [&] { framed = true; });
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        c.window->update();
        waitFor([&] { return framed; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        cpuTotal += threadCpuMs() - cpuStart;
        QObject::disconnect(conn);
    }
    state.counters["gui_cpu_ms"] = cpuTotal / double(state.iterations());
}
BENCHMARK(BM_View_frameBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// What one start of a program to its first frame cost: the wall time from the spawn to the
// program's report of its first frame (a line on its standard output, written when the frame
// is out), and the peak resident memory of that process alone (wait4 reports it per child).
struct StartCost {
    double seconds = 0;
    double peakRssMiB = 0;
};

StartCost startProcess(const QString& program, const QStringList& arguments,
                       const QList<QByteArray>& extraEnvironment = {}) {
    std::vector<QByteArray> argStorage{QFile::encodeName(program)};
    for (const QString& argument : arguments) {
        argStorage.push_back(argument.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& argument : argStorage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    std::vector<QByteArray> envStorage;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!QByteArray(*e).startsWith("QT_QPA_PLATFORM=")) {
            envStorage.emplace_back(*e);
        }
    }
    envStorage.emplace_back("QT_QPA_PLATFORM=offscreen");
    for (const QByteArray& extra : extraEnvironment) {
        envStorage.push_back(extra);
    }
    std::vector<char*> envp;
    for (QByteArray& entry : envStorage) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    int report[2];
    if (pipe(report) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    StartCost cost;
    const bool spawned =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    close(report[1]);
    if (spawned) {
        // The first line is the report; its arrival is the first frame.
        char c = 0;
        while (read(report[0], &c, 1) == 1 && c != '\n') {
        }
        cost.seconds = double(timer.nsecsElapsed()) / 1e9;
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        cost.peakRssMiB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    }
    close(report[0]);
    posix_spawn_file_actions_destroy(&actions);
    return cost;
}

void measureStart(benchmark::State& state, const QString& program, const QStringList& arguments,
                  const QList<QByteArray>& extraEnvironment = {}) {
    double peak = 0;
    for (auto _ : state) {
        const StartCost cost = startProcess(program, arguments, extraEnvironment);
        state.SetIterationTime(cost.seconds);
        peak = std::max(peak, cost.peakRssMiB);
    }
    state.counters["peak_rss_MiB"] = peak;
}

QStringList plainClientStart(const QTemporaryDir& dir) {
    // A plain start, as a user's: server lookup by discovery (kept on loopback here; the
    // first run starts only after the process has ended) and the stored preferences.
    return {QStringLiteral("--quit-on-first-frame"),
            QStringLiteral("--discovery-target"),
            QStringLiteral("127.0.0.1"),
            QStringLiteral("--discovery-port"),
            QStringLiteral("47999"),
            QStringLiteral("--preferences"),
            dir.filePath(QStringLiteral("p.ini"))};
}

// Process start to first frame: the client (start screen), and an empty Qt Quick window.
void BM_Startup_client(benchmark::State& state) {
    QTemporaryDir dir;
    measureStart(state, QStringLiteral(CHORALINK_CLIENT_PATH), plainClientStart(dir));
}
BENCHMARK(BM_Startup_client)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Process start to the first frame of the main screen with the favourites, against the
// simulator on loopback at a fixed address (a user's start with a known server), in the same
// run as the start to the first frame above. The time between the two is the link: the first
// connect, the authorization, the favourites window, and the main screen's delay after the link
// is made.
void BM_Startup_favourites(benchmark::State& state) {
    SimProcess sim;
    if (!sim.start(40, false)) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    QTemporaryDir dir;
    measureStart(state, QStringLiteral(CHORALINK_CLIENT_PATH),
                 {QStringLiteral("--quit-on-favourites"), QStringLiteral("--server"),
                  QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                  QString::number(sim.menuPort()), QStringLiteral("--preferences"),
                  dir.filePath(QStringLiteral("p.ini"))});
}
BENCHMARK(BM_Startup_favourites)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same client with its ahead-of-time compiled QML ignored: every QML file is compiled when
// it is loaded, as before the views were built into modules.
void BM_Startup_clientCompilingQml(benchmark::State& state) {
    QTemporaryDir dir;
    measureStart(state, QStringLiteral(CHORALINK_CLIENT_PATH), plainClientStart(dir),
                 {QByteArrayLiteral("QML_DISABLE_DISK_CACHE=1")});
}
BENCHMARK(BM_Startup_clientCompilingQml)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_Startup_emptyQuickWindow(benchmark::State& state) {
    measureStart(state, QStringLiteral(CHORALINK_EMPTY_WINDOW_PATH), {});
}
BENCHMARK(BM_Startup_emptyQuickWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// For context: the same window showing one line of QML text, the least a Qt Quick program that
// draws anything loads.
void BM_Startup_minimalQmlWindow(benchmark::State& state) {
    QTemporaryDir dir;
    const QString qml = dir.filePath(QStringLiteral("minimal.qml"));
    QFile file(qml);
    file.open(QIODevice::WriteOnly);
    file.write("import QtQuick\nRectangle { color: \"black\"; Text { text: \"Choralink\"; "
               "color: \"white\" } }\n");
    file.close();
    measureStart(state, QStringLiteral(CHORALINK_EMPTY_WINDOW_PATH), {qml});
}
BENCHMARK(BM_Startup_minimalQmlWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A picture cache of this run only: every run starts with a cold cache.
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    chooseChoralinkControlStyle();
    QGuiApplication app(argc, argv);
    prepareChoralinkApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("choralink.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The client's views go while the application they draw with is still there.
    shownClientSlot().reset();
    return 0;
}
