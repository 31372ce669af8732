// The shown client: a published window of many entries from socket bytes to the next frame,
// and start-up to the first frame against an empty Qt Quick window. Runs offscreen.
#include "choralinkpreferences.h"
#include "clientwindow.h"
#include "qmlsetup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

extern char** environ;

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QByteArray windowBytes(int count) {
    QByteArray bytes = R"({"window":"4","opcode":"prepare","item_count":")" +
                       QByteArray::number(count) + R"(","url":"http://127.0.0.1:1/"})" + "\n";
    bytes.reserve(count * 380);
    for (int i = 0; i < count; ++i) {
        bytes += R"({"window":"4","opcode":"action","item_id":")" + QByteArray::number(i) +
                 R"(","action":"#R0a1b2c3d4e5f6:menu:browse:airable.radio:station:)" +
                 QByteArray::number(i) +
                 R"(","image":"","caption":"Süddeutscher Rundfunk – Klassik )" +
                 QByteArray::number(i) +
                 R"(","state":"0","info":"Stuttgart · 128 kbit/s","icon":"",)"
                 R"("icon_action":"","popup_action":"#R0a1b2c3d4e5f6:menu:popup:4711",)"
                 R"("drag_action":"","type":"airable:radio","type_image":""})"
                 "\n";
    }
    bytes += R"({"window":"4","opcode":"publish","popup":"0","scroll_id":""})"
             "\n";
    return bytes;
}

// The client with its real views, connected to a peer inside this process.
struct ShownClient {
    QTemporaryDir dir;
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;
    bool ok = false;

    ShownClient() {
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
        client = std::make_unique<ClientWindow>(prefs, options);
        shell = &client->shell();
        if (client->load()) {
            window = client->window();
        }
        client->start();
        ok = window && waitFor([this] { return shell->model()->mainScreenVisible; });
        // The browse window, not the favourites, is what the browser shows from now on.
        shell->model()->favoritesShown = false;
    }

    // Writes the window's bytes and runs until the browser holds it and a frame is on screen.
    // Returns the milliseconds from the bytes to the frame and, in `afterParse`, from the
    // handled publish to the frame.
    double publish(const QByteArray& bytes, int count, double& afterParse) {
        bool published = false;
        bool framed = false;
        QElapsedTimer timer;
        qint64 publishedAt = 0;
        auto c1 = QObject::connect(shell->main(), &MainWidgetState::browserItemsUpdated, [&] {
            published = true;
            publishedAt = timer.nsecsElapsed();
        });
        auto c2 = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
            if (published && shell->browser()->items()->count() == count) {
                framed = true;
            }
        });
        timer.start();
        peer->write(bytes);
        waitFor([&] { return framed; });
        const qint64 end = timer.nsecsElapsed();
        QObject::disconnect(c1);
        QObject::disconnect(c2);
        afterParse = double(end - publishedAt) / 1e6;
        return double(end) / 1e6;
    }
};

ShownClient& client() {
    static ShownClient c;
    return c;
}

void publishWindow(benchmark::State& state, bool newList) {
    ShownClient& c = client();
    if (!c.ok) {
        state.SkipWithError("client did not connect");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const QByteArray a = windowBytes(count);
    const QByteArray b = windowBytes(count + 1);
    double afterParseTotal = 0;
    int round = 0;
    for (auto _ : state) {
        const bool other = newList && (round++ % 2 == 1);
        double afterParse = 0;
        const double ms = c.publish(other ? b : a, other ? count + 1 : count, afterParse);
        state.SetIterationTime(ms / 1000.0);
        afterParseTotal += afterParse;
    }
    state.counters["after_parse_ms"] = afterParseTotal / double(state.iterations());
    state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

// The same entry objects published again: the list reports changed data.
void BM_View_publishSameWindow(benchmark::State& state) {
    publishWindow(state, false);
}
BENCHMARK(BM_View_publishSameWindow)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A new entry count every time: new items, the list is rebuilt.
void BM_View_publishNewWindow(benchmark::State& state) {
    publishWindow(state, true);
}
BENCHMARK(BM_View_publishNewWindow)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The baseline of a frame: a repaint of the unchanged window.
void BM_View_frameBaseline(benchmark::State& state) {
    ShownClient& c = client();
    for (auto _ : state) {
        bool framed = false;
        auto conn = QObject::connect(c.window, &QQuickWindow::frameSwapped, [&] { framed = true; });
        QElapsedTimer timer;
        timer.start();
        c.window->update();
        waitFor([&] { return framed; });
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QObject::disconnect(conn);
    }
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
    chooseChoralinkControlStyle();
    QGuiApplication app(argc, argv);
    prepareChoralinkApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("choralink.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
