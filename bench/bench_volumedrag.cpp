// Dragging the volume slider across its whole range for 2 s, pointer events at 125 Hz, in real
// time: how many volume commands leave the client against the pointer events the user made.
// The row's way (at most one command per frame, the value at release always) runs against
// one command for every pointer event that changes the whole value, in the same run.
#include <core/choralinkappmodel.h>
#include <core/choralinklocalizations.h>
#include <player/choralinkmixerstate.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int dragMs = 2000;
constexpr int pointerPeriodMs = 8;
constexpr int frameMs = 16;

struct DragFigures {
    int pointerEvents = 0;
    int commands = 0;
    int mostInOneFrame = 0; // commands inside any 16 ms, the release's last one left out
    int lastValue = -1;
};

// The slider's position at a point of the drag (0 to 1): `sweeps` crossings of the whole
// range, up first, then down, and so on.
double positionAt(double fraction, int sweeps) {
    const double t = std::fmod(fraction * sweeps, 2.0);
    return 100.0 * (t <= 1.0 ? t : 2.0 - t);
}

// Feeds a drag of `sweeps` crossings over 2 s to `move`, then `release`; `sent` collects the
// times (ms since the start) of the commands.
DragFigures drag(int sweeps, const std::function<void(double)>& move,
                 const std::function<void()>& release, QList<qint64>& sent) {
    DragFigures f;
    QElapsedTimer clock;
    clock.start();
    const int events = dragMs / pointerPeriodMs;
    for (int i = 1; i <= events; ++i) {
        while (clock.elapsed() < qint64(i) * pointerPeriodMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        move(positionAt(double(i) / events, sweeps));
        ++f.pointerEvents;
    }
    const qsizetype beforeRelease = sent.size();
    release();
    f.commands = int(sent.size());
    for (qsizetype i = 0; i < beforeRelease; ++i) {
        const auto inFrame = std::count_if(sent.begin() + i, sent.begin() + beforeRelease,
                                           [&](qint64 t) { return t - sent[i] < frameMs; });
        f.mostInOneFrame = std::max(f.mostInOneFrame, int(inFrame));
    }
    return f;
}

ChoralinkItemPtr item(const QString& action, int type, int pos) {
    auto i = makeChoralinkItem();
    i->setAction(action);
    i->itemType = type;
    i->max = 100;
    i->pos = pos;
    i->setIcon(QStringLiteral("icons/power_green.png"));
    i->setState(QStringLiteral("1")); // the active room
    return i;
}

void report(benchmark::State& state, const DragFigures& f) {
    state.counters["pointer_events"] = f.pointerEvents;
    state.counters["commands"] = f.commands;
    state.counters["frames"] = dragMs / frameMs;
    state.counters["most_in_one_frame"] = f.mostInOneFrame;
    state.counters["last_value"] = f.lastValue;
}

void BM_VolumeDrag_Row(benchmark::State& state) {
    ChoralinkLocalizations texts(ChoralinkLocalizations::englishLocale());
    DragFigures f;
    for (auto _ : state) {
        ChoralinkAppModel model;
        ChoralinkMixerState mixer(model, texts);
        model.publishWindow(QStringLiteral("1"), {item(QStringLiteral("menu:room:#R1"), 0, 0)});
        model.publishWindow(QStringLiteral("2"), {item(QStringLiteral("#R1:volume:"),
                                                       int(ChoralinkItemType::Slider), 0)});
        QList<qint64> sent;
        QElapsedTimer clock;
        clock.start();
        int last = -1;
        QObject::connect(&mixer, &ChoralinkMixerState::mixerChanged, [&](int v) {
            sent << clock.elapsed();
            last = v;
        });
        mixer.sliderPressed();
        f = drag(
            int(state.range(0)), [&](double v) { mixer.sliderMoved(v); },
            [&] { mixer.sliderReleased(); }, sent);
        f.lastValue = last;
    }
    report(state, f);
}

// Baseline: a command for every pointer event that changes the whole value.
void BM_VolumeDrag_EveryMove(benchmark::State& state) {
    DragFigures f;
    for (auto _ : state) {
        QList<qint64> sent;
        QElapsedTimer clock;
        clock.start();
        int current = 0;
        f = drag(
            int(state.range(0)),
            [&](double v) {
                if (int(v) != current) {
                    current = int(v);
                    sent << clock.elapsed();
                }
            },
            [] {}, sent);
        f.lastValue = current;
    }
    report(state, f);
}

} // namespace

// Once across the range, and four times there and back (a quick hand).
BENCHMARK(BM_VolumeDrag_Row)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VolumeDrag_EveryMove)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
