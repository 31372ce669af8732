// What a peer that sends too much, too fast or too big costs the client, each against its
// baseline in the same run:
// - resident memory after 80 prepares of 100,000 entries under windows that are not kept, and
//   after 80 such prepares under the kept windows, against the start state;
// - the shown client flooded at full loopback speed: keep-alive gaps, frame intervals (median,
//   99th percentile) and the delay of a key press, against the same client idle;
// - peak memory while a picture of almost 16 MiB loads, and while one of 100 MiB is refused,
//   against a small picture.
// Runs offscreen. Memory is read from /proc/self/status; the peak is reset between pictures
// through /proc/self/clear_refs.
#include <core/choralinkappmodel.h>
#include <core/choralinkpreferences.h>
#include <core/rawsocketconnection.h>
#include <shell/cachednetworkaccessfactory.h>
#include <shell/clientwindow.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Runs the event loop until `done` holds or `ms` have passed. WaitForMoreEvents sleeps when
// nothing is pending, so the 5 ms timer is what makes the condition and the time limit get looked
// at again in a quiet program. The condition is tested before the clock, so one that holds on
// entry returns true without handling an event.
bool waitFor(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer timer;
    timer.start();
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (timer.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // The colon makes the whole name match. A line such as "VmRSS:  123456 kB" is cut to "123456
    // kB" and then to "123456", and dividing the kB by 1024 gives 120.5625. A missing file or key
    // gives 0.
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

void resetPeak() {
    // The kernel sets VmHWM back to the present resident size, so a later reading of VmHWM covers
    // only what came after this call. If the file cannot be opened, nothing is reported.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// Takes the values by copy, so sorting leaves the caller's order alone, and picks the nearest rank
// without interpolating. With 90 values, p = 0.99 gives 89 * 0.99 + 0.5 = 88.61, so index 88, the
// second largest; p = 1.0 gives index 89, the maximum. No values give 0.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

// Builds one newline-ended JSON line in which the numbers travel as strings: ("4", 100) gives
// window "4" and item_count "100". The window goes in unescaped, so it must hold no quote or line
// break.
QByteArray prepareLine(const QByteArray& window, int count) {
    return R"({"window":")" + window + R"(","opcode":"prepare","item_count":")" +
           QByteArray::number(count) + R"(","url":""})" + "\n";
}

// A marker for the end of a batch: the stream keeps its order, so the caption reaches the client
// behind all lines queued before it. The caption is not escaped either.
QByteArray markLine(const QByteArray& caption) {
    return R"({"window":"4","opcode":"path","caption":")" + caption + R"("})" + "\n";
}

// The server's side on a thread of its own with a plain blocking socket, so that it writes as
// fast as loopback carries the bytes. It answers every keep-alive and notes when each came;
// what it sends is queued by the benchmark (send), or a flood while flooding is set.
class Peer {
public:
    Peer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so the system picks a free one and getsockname
        // reads it back. The socket is already listening when the constructor returns, so a client
        // may connect at once. If any step fails, the port stays 0 and no thread starts.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener >= 0 &&
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(m_listener, 1) == 0 &&
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_port = ntohs(address.sin_port);
            m_thread = std::thread([this] { run(); });
        }
    }
    ~Peer() {
        // The flag goes first, then the shutdown wakes a thread still waiting in accept, and the
        // descriptor is closed only after the join, when the thread can no longer use it. A send
        // that blocks on a full link does not see the flag, so the client should be gone before
        // its peer is destroyed.
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable()) {
            m_thread.join();
        }
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }
    void send(const QByteArray& bytes) {
        std::lock_guard lock(m_mutex);
        m_queue += bytes;
    }
    // Takes effect when the block being written is done. An empty block ends the flood.
    void setFlood(const QByteArray& block) {
        std::lock_guard lock(m_mutex);
        m_flood = block;
    }
    std::vector<qint64> echoTimesMs() const {
        std::lock_guard lock(m_mutex);
        return m_echoes;
    }
    qint64 sentBytes() const { return m_sent; }

private:
    void run() {
        // One link is accepted in the peer's lifetime; when it ends, so does the thread.
        const int link = ::accept(m_listener, nullptr, nullptr);
        if (link < 0) {
            return;
        }
        // Keep-alive times count from here, the moment the client was accepted.
        m_clock.start();
        sendAll(link, QByteArrayLiteral("{\"authorized\":\"1\"}\n"));
        while (!m_stop) {
            QByteArray next;
            {
                std::lock_guard lock(m_mutex);
                // Queued bytes go before the flood and are taken once, while the flood block stays
                // and is sent again on each turn. The lock is released before writing, so a
                // blocked write does not hold up the GUI thread in send() or setFlood().
                next = m_queue.isEmpty() ? m_flood : std::exchange(m_queue, {});
            }
            if (!next.isEmpty()) {
                m_sent += sendAll(link, next);
            } else {
                // With nothing to send, sleeps until the client writes or 5 ms pass, so newly
                // queued bytes wait about 5 ms at most.
                pollfd wait{link, POLLIN, 0};
                ::poll(&wait, 1, 5);
            }
            // Commands are read only between two writes, so under a flood the size of a block
            // limits how soon a keep-alive is noticed and how exact its time is.
            if (!readCommands(link)) {
                break;
            }
        }
        ::close(link);
    }
    qint64 sendAll(int link, const QByteArray& bytes) {
        qint64 sent = 0;
        while (sent < bytes.size() && !m_stop) {
            // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a link
            // closed by the client into an error return, where SIGPIPE would end the whole
            // benchmark.
            const ssize_t n =
                ::send(link, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += n;
        }
        return sent;
    }
    bool readCommands(int link) {
        char buffer[4096];
        // Does not block: a negative result mostly means that nothing has come yet and keeps the
        // link, while 0 means that the client closed it.
        const ssize_t n = ::recv(link, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0) {
            return false;
        }
        if (n > 0) {
            // A command may be split over two reads, "echo_al" and then "ive\n", so the unfinished
            // rest stays in m_commands until its newline comes. Commands other than the keep-alive
            // are dropped.
            m_commands.append(buffer, n);
            qsizetype end = 0;
            while ((end = m_commands.indexOf('\n')) >= 0) {
                if (m_commands.left(end) == "echo_alive") {
                    {
                        std::lock_guard lock(m_mutex);
                        m_echoes.push_back(m_clock.elapsed());
                    }
                    // These answers are not added to m_sent, which counts queued and flooded bytes
                    // only.
                    sendAll(link, QByteArrayLiteral("{\"echo_alive\":null}\n"));
                }
                m_commands.remove(0, end + 1);
            }
        }
        return true;
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    // Atomic because the GUI thread sets m_stop and reads m_sent without taking the mutex.
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
    // This clock and m_commands belong to the peer's thread alone and need no lock.
    QElapsedTimer m_clock;
    QByteArray m_commands;
    // Guards the queue, the flood block and the echo times, which both threads use.
    mutable std::mutex m_mutex;
    QByteArray m_queue;
    QByteArray m_flood;
    std::vector<qint64> m_echoes;
};

// --- Memory of prepares ---

void BM_Memory_prepares(benchmark::State& state) {
    for (auto _ : state) {
        // Declared before the connection and so destroyed after it: the client's end is gone by
        // the time the peer joins its thread.
        Peer peer;
        ChoralinkAppModel model;
        QStringList marks;
        QObject::connect(&model, &ChoralinkAppModel::onPathInformation,
                         [&marks](const QString& caption) { marks << caption; });
        RawSocketConnection connection(model, QStringLiteral("127.0.0.1"), Timings{}, [&peer] {
            Endpoints endpoints;
            endpoints.menuServerPort = peer.port();
            endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
            return endpoints;
        }());
        peer.send(markLine("start"));
        if (!waitFor([&] { return marks.contains(QStringLiteral("start")); })) {
            state.SkipWithError("no link");
            return;
        }
        // Taken once the first mark has come through, so the cost of setting up the link is part
        // of the baseline and not of the prepares.
        const double start = statusMiB("VmRSS");
        QElapsedTimer timer;
        timer.start();
        QByteArray unknown;
        for (int i = 0; i < 80; ++i) {
            // Windows 13 to 92, none of which the second batch uses.
            unknown += prepareLine(QByteArray::number(13 + i), 100000);
        }
        peer.send(unknown + markLine("unknown"));
        waitFor([&] { return marks.contains(QStringLiteral("unknown")); });
        const double afterUnknown = statusMiB("VmRSS");
        QByteArray kept;
        for (int i = 0; i < 80; ++i) {
            // Goes round windows 0 to 12, six or seven prepares each. The count falls by one each
            // time, so no two prepares of a window ask for the same size: window 0 gets 100000,
            // 99987, 99974 and so on.
            kept += prepareLine(QByteArray::number(i % 13), 100000 - i);
        }
        peer.send(kept + markLine("kept"));
        waitFor([&] { return marks.contains(QStringLiteral("kept")); });
        const double afterKept = statusMiB("VmRSS");
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.counters["rss_start_mib"] = start;
        state.counters["rss_after_unknown_windows_mib"] = afterUnknown;
        state.counters["rss_after_kept_prepares_mib"] = afterKept;
    }
}

// --- The shown client, idle and flooded ---

struct ShownClient {
    // The order of these members matters: the client is destroyed first, while the peer and the
    // directory with its preferences still exist.
    QTemporaryDir dir;
    Peer peer;
    std::unique_ptr<ClientWindow> client;
    QQuickWindow* window = nullptr;
    bool ok = false;

    ShownClient() {
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        {
            // The inner scope ends the store before the client opens the same file. The fixed
            // address with the lookup off leads the client to the peer.
            ChoralinkPreferences store(prefs);
            store.setServerIp(QStringLiteral("127.0.0.1"));
            store.setAutoIpLookup(false);
        }
        MainWidgetState::Options options;
        options.endpoints.menuServerPort = peer.port();
        options.endpoints.discoveryTarget = QStringLiteral("127.0.0.1");
        options.timings.reconnect = Timings::Ms(20);
        client = std::make_unique<ClientWindow>(prefs, options);
        if (client->load()) {
            window = client->window();
        }
        client->start();
        // A failed load leaves the window null and `ok` false without waiting; otherwise the main
        // screen must show within waitFor's 60 seconds.
        ok = window && waitFor([this] { return client->shell().model()->mainScreenVisible(); });
    }
};

// Frames drawn back to back (each frame asks for the next), key presses posted every 100 ms,
// for `ms`; what the frames and keys took, and the keep-alive gaps the peer saw meanwhile.
struct Watch {
    // Times between one swap and the next, so n frames give n - 1 values.
    std::vector<double> frameMs;
    std::vector<double> keyMs;
    double maxAliveGapMs = 0;     // at the peer
    double maxAliveTickGapMs = 0; // at the client's keep-alive timer
    int alives = 0;
};

class KeyClock : public QObject {
public:
    QElapsedTimer clock;
    std::vector<double>* delays = nullptr;
    // -1 means that no press is under way. The press timer in watch() sets it and the filter
    // clears it, so one posting gives at most one delay.
    qint64 postedNs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && postedNs >= 0) {
            delays->push_back(double(clock.nsecsElapsed() - postedNs) / 1e6);
            postedNs = -1;
        }
        return QObject::eventFilter(watched, event);
    }
};

Watch watch(ShownClient& shown, int ms) {
    Watch result;
    QElapsedTimer clock;
    clock.start();
    qint64 lastFrame = -1;
    // The queued connection runs this on the window's thread from the event loop, not inside the
    // swap, so the results need no lock. The first frame only sets the starting time, and update()
    // asks for the next one, which keeps the chain going.
    const auto frames = QObject::connect(
        shown.window, &QQuickWindow::frameSwapped, shown.window,
        [&] {
            const qint64 now = clock.nsecsElapsed();
            if (lastFrame >= 0) {
                result.frameMs.push_back(double(now - lastFrame) / 1e6);
            }
            lastFrame = now;
            shown.window->update();
        },
        Qt::QueuedConnection);
    KeyClock keys;
    keys.clock.start();
    keys.delays = &result.keyMs;
    shown.window->installEventFilter(&keys);
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, &press, [&] {
        keys.postedNs = keys.clock.nsecsElapsed();
        // A posted event takes its turn in the event queue, so the delay includes the work the GUI
        // thread does before it gets there. The queue takes ownership of the events, which
        // therefore come from new.
        QCoreApplication::postEvent(shown.window,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
        QCoreApplication::postEvent(
            shown.window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier));
    });
    press.start(100);
    // The peer keeps the echo times of its whole life; this index marks where the present span
    // begins.
    const std::size_t aliveStart = shown.peer.echoTimesMs().size();
    qint64 lastTick = -1;
    QMetaObject::Connection ticks;
    // Without a timer of that name nothing is connected, and the tick gap stays 0.
    if (auto* alive = shown.client->shell().model()->connection()->findChild<QTimer*>(
            QStringLiteral("aliveTimer"))) {
        ticks = QObject::connect(alive, &QTimer::timeout, alive, [&] {
            const qint64 now = clock.elapsed();
            if (lastTick >= 0) {
                result.maxAliveTickGapMs =
                    std::max(result.maxAliveTickGapMs, double(now - lastTick));
            }
            lastTick = now;
        });
    }
    // Asks for the first frame; the later ones follow from the frame handler.
    shown.window->update();
    waitFor([&] { return clock.elapsed() >= ms; }, ms + 1000);
    press.stop();
    shown.window->removeEventFilter(&keys);
    // The window and the timer live on after this call, and the same client is watched twice, so
    // handlers left connected would run in the second span too.
    QObject::disconnect(frames);
    QObject::disconnect(ticks);
    const std::vector<qint64> alives = shown.peer.echoTimesMs();
    // Starts one past the first echo of the span, so the gap reaching back before it is left out:
    // with aliveStart 3 and 6 echoes in all, 3 keep-alives are counted and 2 gaps compared.
    for (std::size_t i = aliveStart + 1; i < alives.size(); ++i) {
        result.maxAliveGapMs = std::max(result.maxAliveGapMs, double(alives[i] - alives[i - 1]));
    }
    result.alives = int(alives.size() - aliveStart);
    return result;
}

// The prefix keeps the idle and the flooded counters apart in one state. The key maximum is simply
// the percentile at 1.0.
void report(benchmark::State& state, const char* prefix, const Watch& w) {
    const std::string p(prefix);
    state.counters[p + "_frame_median_ms"] = percentile(w.frameMs, 0.5);
    state.counters[p + "_frame_p99_ms"] = percentile(w.frameMs, 0.99);
    state.counters[p + "_frames"] = double(w.frameMs.size());
    state.counters[p + "_key_median_ms"] = percentile(w.keyMs, 0.5);
    state.counters[p + "_key_max_ms"] = percentile(w.keyMs, 1.0);
    state.counters[p + "_keepalive_max_gap_ms"] = w.maxAliveGapMs;
    state.counters[p + "_keepalive_tick_max_gap_ms"] = w.maxAliveTickGapMs;
    state.counters[p + "_key_p99_ms"] = percentile(w.keyMs, 0.99);
    state.counters[p + "_keepalives"] = w.alives;
}

void BM_View_flood(benchmark::State& state) {
    for (auto _ : state) {
        ShownClient shown;
        if (!shown.ok) {
            state.SkipWithError("client did not start");
            return;
        }
        constexpr int kSpanMs = 9000;
        const Watch idle = watch(shown, kSpanMs);
        // A browse window published again and again (as fast as loopback carries it, some
        // hundred MB/s), with argument 1 each time followed by two prepares of a window of many
        // entries (the client the slower side by far); in blocks small enough that the peer sees
        // each keep-alive soon after it came.
        QByteArray block;
        // Only whole rounds are added, so the block can be repeated without cutting a line. A
        // round is about 18 kB, so the loop stops after four, at about 73 kB.
        while (block.size() < (64 << 10)) {
            block += prepareLine("4", 100);
            for (int i = 0; i < 100; ++i) {
                block += R"({"window":"4","opcode":"action","item_id":")" + QByteArray::number(i) +
                         R"(","action":"a:)" + QByteArray::number(i) +
                         R"(","image":"","caption":"Station )" + QByteArray::number(i) +
                         R"(","state":"0","info":"","icon":"","icon_action":"",)"
                         R"("popup_action":"","drag_action":""})"
                         "\n";
            }
            block += R"({"window":"4","opcode":"publish","popup":"0","scroll_id":""})"
                     "\n";
            if (state.range(0) != 0) {
                // The two counts differ, and the next round starts again with the first, so no
                // prepare of window 5 repeats the size of the one before it.
                block += prepareLine("5", 100000);
                block += prepareLine("5", 99999);
            }
        }
        // The counter runs from the peer's start, so the rate needs the difference over the
        // flooded span alone.
        const qint64 sentBefore = shown.peer.sentBytes();
        shown.peer.setFlood(block);
        const Watch flooded = watch(shown, kSpanMs);
        shown.peer.setFlood({});
        // The reported time is the fixed span whatever the client managed; the counters carry the
        // result.
        state.SetIterationTime(kSpanMs / 1000.0);
        report(state, "idle", idle);
        report(state, "flooded", flooded);
        state.counters["flooded_mb_per_s"] =
            double(shown.peer.sentBytes() - sentBefore) / 1e6 / (kSpanMs / 1000.0);
    }
}

// --- Pictures ---

class PictureSim {
public:
    bool start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Added to the inherited environment, so the simulator keeps its other settings.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("choralink.sim.*=false"));
        m_process.setProcessEnvironment(environment);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(CHORALINK_SIM_PATH),
                        {QStringLiteral("--menu-port"), QStringLiteral("0"),
                         QStringLiteral("--console-port"), QStringLiteral("0"),
                         QStringLiteral("--no-discovery")});
        if (!m_process.waitForStarted(5000) ||
            !waitFor([this] { return m_process.canReadLine(); }, 10000)) {
            return false;
        }
        const QRegularExpressionMatch base =
            QRegularExpression(QStringLiteral("pictures (http://\\S+)"))
                .match(QString::fromUtf8(m_process.readLine()));
        m_base = base.hasMatch() ? base.captured(1) : QString();
        return !m_base.isEmpty();
    }
    ~PictureSim() {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    // Nothing is put between the two parts, so the printed base has to end in a slash.
    QString url(const QString& path) const { return m_base + path; }

private:
    QProcess m_process;
    QString m_base;
};

void BM_Memory_pictures(benchmark::State& state) {
    for (auto _ : state) {
        PictureSim sim;
        if (!sim.start()) {
            state.SkipWithError("simulator did not start");
            return;
        }
        QTemporaryDir cache;
        // The engine does not own the factory, so the factory is declared first and outlives it.
        // The fresh directory keeps pictures of earlier runs out of the cache.
        CachedNetworkAccessFactory pictures(cache.path());
        QQmlEngine engine;
        engine.setNetworkAccessManagerFactory(&pictures);
        // The picture as the views show a cover: decoded at the size shown.
        const auto peakOf = [&](const QString& path, int* status) {
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nImage { asynchronous: true; sourceSize.width: "
                              "300; sourceSize.height: 300; source: \"" +
                                  sim.url(path).toUtf8() + "\" }",
                              QUrl());
            // Read after the component was given its source and just before the peak is reset, so
            // the difference is what creating and loading the image adds.
            const double before = statusMiB("VmRSS");
            resetPeak();
            std::unique_ptr<QObject> image(component.create());
            // 2 is Image.Loading; the wait ends when the picture is ready or has failed.
            waitFor([&] { return image && image->property("status").toInt() != 2; }, 60000);
            *status = image ? image->property("status").toInt() : -1;
            const double peak = statusMiB("VmHWM") - before;
            // The peak has been read by now; the image goes before the next picture takes its own
            // baseline.
            image.reset();
            QCoreApplication::processEvents();
            return peak;
        };
        QElapsedTimer timer;
        timer.start();
        int small = 0;
        int large = 0;
        int huge = 0;
        // Warm-up: the loader thread and the network stack start with the first picture.
        peakOf(QStringLiteral("covers/warm-up.png"), &small);
        state.counters["peak_small_mib"] = peakOf(QStringLiteral("covers/small.png"), &small);
        state.counters["peak_16mib_picture_mib"] = peakOf(QStringLiteral("noise/2300.png"), &large);
        state.counters["peak_100mib_refused_mib"] =
            peakOf(QStringLiteral("faults/huge.png"), &huge);
        // The states show whether each peak belongs to a picture that loaded or to one that was
        // refused.
        state.counters["status_small"] = small; // 1 ready, 3 error
        state.counters["status_16mib"] = large;
        state.counters["status_100mib"] = huge;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

} // namespace

// With manual time, the value given to SetIterationTime is what gets reported. One iteration is
// enough, as the counters are assigned and not summed.
BENCHMARK(BM_Memory_prepares)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
// The argument arrives as state.range(0): 0 floods with the browse window alone, 1 adds the large
// prepares.
BENCHMARK(BM_View_flood)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Memory_pictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("choralink.*=false\nqt.*=false"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
