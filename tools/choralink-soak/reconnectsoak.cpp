/*
 * Runs a client model against an in-process simulator that keeps cutting the link, and measures
 * how long each recovery takes and what the process accumulates. A single run owns the simulator,
 * the model and a local event loop. The connection-change handler drives it: a loss starts a
 * clock, the next link stores the elapsed time and may take a usage sample, and the last wanted
 * link ends the loop. The report then derives percentiles, growth figures and text from those
 * stored lists, so it is read after the run.
 */
#include "reconnectsoak.h"

#include "simulator.h"
#include <core/choralinkappmodel.h>
#include <core/choralinkconnection.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

// Takes its list by value because it sorts it; the caller's chronological order survives. An empty
// list gives zeros.
ReconnectSoak::Percentiles percentiles(QList<qint64> nanoseconds) {
    ReconnectSoak::Percentiles p;
    if (nanoseconds.isEmpty()) {
        return p;
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto at = [&](double fraction) {
        // Nearest rank: the smallest value with at least this fraction at or below it.
        const qsizetype rank = qsizetype(std::ceil(fraction * double(nanoseconds.size())));
        // Ranks count from 1 and indexes from 0. With 50 values the median has rank 25, index 24,
        // and p99 has rank ceil(49.5) = 50, index 49, the largest.
        return double(nanoseconds.at(std::clamp<qsizetype>(rank - 1, 0, nanoseconds.size() - 1))) /
               1e6;
    };
    p.medianMs = at(0.5);
    p.p99Ms = at(0.99);
    return p;
}

QString usageLine(const QString& when, const ReconnectSoak::Sample& s) {
    return QStringLiteral(
               "%1 (after %2 reconnects): %3 open file descriptors, RSS %4 KiB, %5 client objects")
        .arg(when, -14)
        .arg(s.reconnections, 4)
        .arg(s.usage.openFileDescriptors)
        .arg(s.usage.residentBytes / 1024)
        .arg(s.clientObjects);
}

// The model's objects and its connection's; the connection is owned by the model but is not
// its child.
int clientObjects(const ChoralinkAppModel& model) {
    qsizetype count = model.findChildren<QObject*>().size();
    if (model.connection()) {
        // findChildren searches recursively but leaves out the object it is called on, hence the 1
        // for the connection itself.
        count += 1 + model.connection()->findChildren<QObject*>().size();
    }
    return int(count);
}

} // namespace

ReconnectSoak::Percentiles ReconnectSoak::Report::first(int count) const {
    return percentiles(reconnectNs.mid(0, count));
}

ReconnectSoak::Percentiles ReconnectSoak::Report::last(int count) const {
    // With fewer than `count` reconnects the start is held at 0 and the whole list is used. With
    // 70 reconnects and a count of 50 it starts at index 20, so the first and last windows
    // overlap.
    return percentiles(reconnectNs.mid(std::max<qsizetype>(0, reconnectNs.size() - count)));
}

int ReconnectSoak::Report::clientObjectGrowth() const {
    // The growth figures need at least two samples, since the baseline is read at index 1.
    return atEnd().clientObjects - afterWarmUp().clientObjects;
}

int ReconnectSoak::Report::descriptorGrowth() const {
    return atEnd().usage.openFileDescriptors - afterWarmUp().usage.openFileDescriptors;
}

qint64 ReconnectSoak::Report::residentGrowth() const {
    return atEnd().usage.residentBytes - afterWarmUp().usage.residentBytes;
}

QString ReconnectSoak::Report::text(int window) const {
    QStringList lines;
    const QStringList when = {QStringLiteral("first link"), QStringLiteral("after warm-up"),
                              QStringLiteral("end")};
    for (qsizetype i = 0; i < samples.size() && i < when.size(); ++i) {
        lines << usageLine(when.at(i), samples.at(i));
    }
    const Percentiles start = first(window);
    const Percentiles end = last(window);
    lines << QStringLiteral("reconnect, first %1: median %2 ms, p99 %3 ms")
                 .arg(window)
                 .arg(start.medianMs, 0, 'f', 1)
                 .arg(start.p99Ms, 0, 'f', 1);
    lines << QStringLiteral("reconnect, last %1:  median %2 ms, p99 %3 ms")
                 .arg(window)
                 .arg(end.medianMs, 0, 'f', 1)
                 .arg(end.p99Ms, 0, 'f', 1);
    // max_element on an empty list returns the end iterator, which must not be dereferenced.
    const qint64 slowest =
        reconnectNs.isEmpty() ? 0 : *std::max_element(reconnectNs.begin(), reconnectNs.end());
    lines << QStringLiteral("reconnect tick %1 ms; %2 reconnects, the slowest %3 ms (number %4)%5")
                 .arg(reconnectPeriod.count())
                 .arg(reconnectNs.size())
                 .arg(double(slowest) / 1e6, 0, 'f', 1)
                 .arg(reconnectNs.indexOf(slowest) + 1)
                 .arg(finished ? QString() : QStringLiteral(" (time limit reached)"));
    if (!errors.isEmpty()) {
        lines << QStringLiteral("errors reported: ") + errors.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}

Timings ReconnectSoak::defaultTimings() {
    using namespace std::chrono_literals;
    Timings t;
    t.reconnect = 100ms;
    t.discoveryWait = 300ms;
    t.keepAlive = 2000ms;
    return t;
}

ReconnectSoak::ReconnectSoak(const Options& options, QObject* parent)
    : QObject(parent), m_options(options) {}

bool ReconnectSoak::run(Report* report, QString* error) {
    *report = Report{};
    report->reconnectPeriod = m_options.timings.reconnect;

    SimConfig config = SimConfig::forTests();
    config.discovery = true;
    config.faults.dropAfterLines = m_options.dropAfterLines;
    Simulator sim(config);
    if (!sim.start(error)) {
        return false;
    }

    Endpoints endpoints;
    endpoints.menuServerPort = sim.menuPort();
    endpoints.discoveryPort = sim.discoveryPort();
    endpoints.discoveryTargetPort = sim.discoveryPort();
    // The loopback broadcast address keeps the discovery search on this machine.
    endpoints.discoveryTarget = QStringLiteral("127.255.255.255");
    endpoints.debugConsolePort = sim.consolePort();
    ChoralinkAppModel model(m_options.timings, endpoints);

    QEventLoop loop;
    QElapsedTimer sinceLoss;
    int links = 0;
    // The windows are kept as the main screen keeps them, so that what a link leaves behind
    // is part of what is measured.
    QObject::connect(&model, &ChoralinkAppModel::onListChanged,
                     [&model](const QString& window, const ChoralinkItemList& items) {
                         model.publishWindow(window, items);
                     });
    QObject::connect(&model, &ChoralinkAppModel::onPlayerChanged,
                     [&model](const ChoralinkItemPtr& player) { model.setPlayer(player); });
    QObject::connect(&model, &ChoralinkAppModel::onConnectionError,
                     [report](const QString& e) { report->errors << e; });
    QObject::connect(&model, &ChoralinkAppModel::onConnectionChanged, [&](bool connected) {
        if (!connected) {
            // A further loss report before the next link restarts the clock, so the time runs from
            // the latest one.
            sinceLoss.start();
            return;
        }
        // The first link follows no loss, so it is counted but not timed.
        if (links++ > 0) {
            report->reconnectNs << sinceLoss.nsecsElapsed();
        }
        // The simulator keeps every command it received; that record is not the client's.
        sim.clearLogs();
        const int reconnections = links - 1;
        // With the default options this samples at 0, 50 and 1000 reconnects. Equal settings give
        // one sample, not two.
        if (reconnections == 0 || reconnections == m_options.warmUp ||
            reconnections == m_options.reconnections) {
            report->samples << Sample{reconnections, ProcessUsage::now(), clientObjects(model)};
        }
        if (reconnections >= m_options.reconnections) {
            report->finished = true;
            loop.quit();
        }
    });
    QTimer::singleShot(m_options.timeLimit, &loop, &QEventLoop::quit);
    model.setAutoIpLookup(true);
    // Starts only after the handlers are connected and lookup is switched on, so the first link is
    // seen and counted.
    model.initConnection();
    loop.exec();
    if (!report->finished) {
        // On a timeout the handler has not taken the closing sample, so it is taken here; the
        // count is -1 if no link ever came up.
        report->samples << Sample{links - 1, ProcessUsage::now(), clientObjects(model)};
    }
    // Closed while the locals captured by the handlers still exist, because the model outlives the
    // loop and the clock. The true returned next also covers a timeout; `finished` tells them
    // apart.
    model.connection()->close();
    return true;
}
