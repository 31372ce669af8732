#pragma once

#include "processusage.h"
#include <core/timings.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

// Drives the client's core (the model and its connection, which finds the server by
// discovery) against the simulated installation in this process, with the simulator dropping
// every link after a number of lines, until the client has connected again a given number of
// times. Each reconnect is timed from the client's report of the loss to its report of the new
// link, and the process's descriptors and resident memory are sampled as it goes, so that a
// leak per reconnect shows as growth.
class ReconnectSoak : public QObject {
    Q_OBJECT

public:
    struct Options {
        int reconnections = 1000;
        int dropAfterLines = 20;
        // Reconnections before the usage that must then stay flat is taken.
        int warmUp = 50;
        Timings timings = defaultTimings();
        // The soak gives up after this long.
        std::chrono::milliseconds timeLimit{std::chrono::minutes(30)};
    };

    struct Sample {
        int reconnections = 0;
        ProcessUsage usage;
        // Objects the client's model owns, its connection's sockets and timers among them: a
        // leak without a descriptor or too small to see in memory still shows here.
        int clientObjects = 0;
    };

    struct Percentiles {
        double medianMs = 0;
        double p99Ms = 0;
    };

    struct Report {
        std::chrono::milliseconds reconnectPeriod{0};
        // At the first link, after the warm-up, and at the end.
        QList<Sample> samples;
        QList<qint64> reconnectNs; // every reconnect, in order
        QStringList errors;        // what the connection reported
        bool finished = false;     // all reconnections were made within the time limit

        const Sample& afterWarmUp() const { return samples.at(1); }
        const Sample& atEnd() const { return samples.constLast(); }
        // Of the first and of the last `count` reconnects.
        Percentiles first(int count) const;
        Percentiles last(int count) const;
        int descriptorGrowth() const;
        int clientObjectGrowth() const;
        qint64 residentGrowth() const;
        // The report as printed: samples, reconnect times, errors.
        QString text(int window) const;
    };

    // Scaled down from the product's: ticks of 100 ms, and a keep-alive that stays out of the
    // way of links that last a few milliseconds.
    static Timings defaultTimings();

    explicit ReconnectSoak(const Options& options, QObject* parent = nullptr);

    // Runs the event loop until done; false with a reason when the simulator does not start.
    bool run(Report* report, QString* error);

private:
    Options m_options;
};
