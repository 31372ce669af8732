// Opening a server dialog in the shown client, offscreen: from the publish of the popup window
// to the first frame that shows the dialog's entries. A dialog of 60 mixed entries against a
// dialog of one entry, in the same run.
#include "benchwait.h"
#include <core/choralinkconnection.h>
#include <core/choralinkpreferences.h>
#include <core/parser.h>
#include <dialogs/dialogentry.h>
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

#include <ctime>
#include <functional>

namespace {

// The entry lines of a popup window of `count` entries: a caption first, then every kind of
// entry in turn (no picture-only actions, which would turn the actions into a grid).
QList<QByteArray> entryLines(int count) {
    QList<QByteArray> lines;
    const QByteArray w = R"("window":"6")";
    for (int i = 0; i < count; ++i) {
        const QByteArray id = QByteArray::number(i);
        const QByteArray head = "{" + w + R"(,"item_id":")" + id + R"(",)";
        if (i == 0 || count == 1) {
            lines << head + R"("opcode":"caption","caption":"Sixty entries"})";
            continue;
        }
        switch (i % 12) {
        case 0:
            lines << head + R"("opcode":"text","caption":"A line of text that is long enough )"
                            R"(to wrap onto a second line in the card"})";
            break;
        case 1:
            lines << head + R"("opcode":"action","action":"#U1:x:)" + id +
                         R"(","image":"","caption":"Play now","state":"","info":"Entry )" + id +
                         R"(","icon":"","icon_action":"","popup_action":"","drag_action":""})";
            break;
        case 2:
            lines << head + R"("opcode":"slider","action":"#R1:bass:","min":"-10","max":"10",)"
                            R"("pos":"3","unit":"dB","caption":"Bass"})";
            break;
        case 3:
            lines << head + R"("opcode":"event","action":"#R1:alarm:1:","mode":"on",)"
                            R"("days":"0111110","time":"7:05","volume":"12"})";
            break;
        case 4:
            lines << head + R"("opcode":"choice","action":"#R1:source:",)"
                            R"("choice":"Radio;Local music;Favourites;","selected":"1"})";
            break;
        case 5:
            lines << head + R"("opcode":"button","action":"#R1:popup:alarm","caption":"Timer"})";
            break;
        case 6:
            lines << head + R"("opcode":"edit","action":"#R1:name:","caption":"Kitchen",)"
                            R"("state":""})";
            break;
        case 7:
            lines << head + R"("opcode":"spacer"})";
            break;
        case 8:
            lines << head + R"("opcode":"rocker","action":"#R1:balance:","caption":"Balance"})";
            break;
        case 9:
            lines << head + R"("opcode":"check","caption":"Loudness","action":"#R1:loud:",)"
                            R"("checked":"1"})";
            break;
        case 10:
            lines << head + R"("opcode":"url","caption":"Manual","action":"#R1:manual",)"
                            R"("url":"http://127.0.0.1:1/manual.html"})";
            break;
        default:
            lines << head + R"("opcode":"login","caption":"Sign in","action":"#U1:s:login:",)"
                            R"("username":"","password":""})";
            break;
        }
    }
    return lines;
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
        ok = window && waitFor([this] { return shell->model()->mainScreenVisible(); });
    }

    DialogLayerState& layer() { return *shell->main()->dialogLayer(); }

    QQuickItem* find(QQuickItem* item, const QString& name) {
        if (item->objectName() == name) {
            return item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // Counts the entries' views that are made (a Loader with its item) under `item`.
    static int madeViews(QQuickItem* item) {
        int made = 0;
        if (item->objectName() == QLatin1String("dialogRowView") &&
            item->property("item").value<QQuickItem*>() != nullptr) {
            ++made;
        }
        for (QQuickItem* child : item->childItems()) {
            made += madeViews(child);
        }
        return made;
    }

    // The entries' views made so far.
    int shownEntries() { return madeViews(window->contentItem()); }

    // The entries the dialog wants in its first frame: all but those below the first screenful.
    int firstFrameEntries() {
        int count = 0;
        for (const DialogEntry* entry : layer().dialog()->entryList()) {
            count += entry->madeLater() ? 0 : 1;
        }
        return count;
    }

    struct Opening {
        double wallMs = 0;
        double cpuMs = 0;
        int frames = 0;
        int firstFrameEntries = 0;
    };

    // Fills the popup window untimed, then times its publish up to the frame that shows it.
    Opening open(int count) {
        Parser& parser = shell->model()->connection()->parser();
        parser.parseLine(QByteArray(R"({"window":"6","opcode":"prepare","item_count":")") +
                         QByteArray::number(count) + R"(","url":"http://127.0.0.1:1/"})");
        for (const QByteArray& entry : entryLines(count)) {
            parser.parseLine(entry);
        }
        layer().requestPopup(QStringLiteral("bench"));
        bool framed = false;
        Opening opening;
        auto conn = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
            if (!framed) {
                ++opening.frames;
            }
            framed = framed ||
                     (layer().dialog()->entryCount() > 0 && shownEntries() >= firstFrameEntries());
        });
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        parser.parseLine(QByteArrayView(R"({"window":"6","opcode":"publish","popup":"0",)"
                                        R"("scroll_id":""})"));
        // Waits without spinning, so that the thread's CPU time is the dialog's work alone.
        while (!framed) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        opening.wallMs = double(timer.nsecsElapsed()) / 1e6;
        opening.cpuMs = threadCpuMs() - cpuStart;
        opening.firstFrameEntries = shownEntries();
        QObject::disconnect(conn);
        return opening;
    }

    // Closes the dialog and waits until it has faded and forgotten its entries (after the
    // entries below the first screenful were made, as a user would see them).
    void close() {
        waitFor([this] { return shownEntries() == layer().dialog()->entryCount(); });
        layer().close();
        waitFor([this] { return !layer().open() && shownEntries() <= 0; });
    }
};

ShownClient& client() {
    static ShownClient c;
    return c;
}

void openDialog(benchmark::State& state) {
    ShownClient& c = client();
    if (!c.ok) {
        state.SkipWithError("client did not connect");
        return;
    }
    const int count = int(state.range(0));
    // Once untimed: the layer and the entry views are compiled and loaded the first time.
    c.open(count);
    c.close();
    double cpuMs = 0;
    double frames = 0;
    int firstFrame = 0;
    for (auto _ : state) {
        const ShownClient::Opening opening = c.open(count);
        cpuMs += opening.cpuMs;
        frames += opening.frames;
        firstFrame = opening.firstFrameEntries;
        state.SetIterationTime(opening.wallMs / 1000.0);
        state.PauseTiming();
        c.close();
        state.ResumeTiming();
    }
    state.counters["gui_cpu_ms"] = cpuMs / double(state.iterations());
    state.counters["frames"] = frames / double(state.iterations());
    // Made with the first frame; the rest, below it, follow in the frames after.
    state.counters["first_frame_entries"] = firstFrame;
    state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}

} // namespace

// The same-run baseline: a dialog of one entry.
BENCHMARK(openDialog)
    ->Name("BM_Dialog_open/1")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(openDialog)
    ->Name("BM_Dialog_open/60")
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    chooseChoralinkControlStyle();
    QGuiApplication app(argc, argv);
    prepareChoralinkApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("choralink.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
