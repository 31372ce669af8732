// Reconnect soak: the client's core against the simulated installation, which drops every link
// after a few lines, for a number of reconnections. Prints the open file descriptors and the
// resident memory at the first link, after the warm-up and at the end, and the reconnect times
// (median, 99th percentile) of the first and the last reconnects. Exits with 1 when a target is
// missed: descriptors and memory flat after the warm-up, 99th percentile under two ticks.

#include "reconnectsoak.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextStream>

#include <chrono>

namespace {

bool readNumber(const QCommandLineParser& parser, const QString& name, int minimum, int* value,
                QString* error) {
    if (!parser.isSet(name)) {
        return true;
    }
    bool ok = false;
    const int n = parser.value(name).toInt(&ok);
    if (!ok || n < minimum) {
        *error = QStringLiteral("--%1 needs a whole number of %2 or more").arg(name).arg(minimum);
        return false;
    }
    *value = n;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("choralink-soak"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reconnect soak of the client core against the simulated installation, "
                       "on loopback."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("reconnections"), QStringLiteral("Reconnections to make (default 1000)."),
         QStringLiteral("n")},
        {QStringLiteral("drop-after"),
         QStringLiteral("The simulator drops each link after n lines (default 20)."),
         QStringLiteral("n")},
        {QStringLiteral("warm-up"),
         QStringLiteral("Reconnections before usage must stay flat (default 50)."),
         QStringLiteral("n")},
        {QStringLiteral("reconnect-ms"),
         QStringLiteral("Period of the client's reconnect tick (default 100)."),
         QStringLiteral("ms")},
        {QStringLiteral("rss-noise-kib"),
         QStringLiteral("Growth of resident memory after the warm-up still taken as noise "
                        "(default 1024)."),
         QStringLiteral("KiB")},
    });
    parser.process(app);
    // The console lines of a thousand reconnects would bury the report.
    QLoggingCategory::setFilterRules(QStringLiteral("choralink.*.info=false"));

    ReconnectSoak::Options options;
    int reconnectMs = int(options.timings.reconnect.count());
    int noiseKib = 1024;
    QString error;
    const bool ok =
        readNumber(parser, QStringLiteral("reconnections"), 1, &options.reconnections, &error) &&
        readNumber(parser, QStringLiteral("drop-after"), 1, &options.dropAfterLines, &error) &&
        readNumber(parser, QStringLiteral("warm-up"), 1, &options.warmUp, &error) &&
        readNumber(parser, QStringLiteral("reconnect-ms"), 1, &reconnectMs, &error) &&
        readNumber(parser, QStringLiteral("rss-noise-kib"), 0, &noiseKib, &error);
    QTextStream out(stdout);
    if (!ok || options.warmUp >= options.reconnections) {
        out << "choralink-soak: "
            << (ok ? QStringLiteral("--warm-up must be less than --reconnections") : error) << "\n";
        return 2;
    }
    options.timings.reconnect = std::chrono::milliseconds(reconnectMs);

    ReconnectSoak soak(options);
    ReconnectSoak::Report report;
    if (!soak.run(&report, &error)) {
        out << "choralink-soak: " << error << "\n";
        return 2;
    }
    const int window = options.warmUp;
    out << report.text(window) << "\n";

    const double twoTicksMs = 2.0 * double(reconnectMs);
    const bool descriptorsFlat = report.descriptorGrowth() <= 0 && report.clientObjectGrowth() <= 0;
    const bool memoryFlat = report.residentGrowth() <= qint64(noiseKib) * 1024;
    const bool fast = report.first(window).p99Ms < twoTicksMs &&
                      report.last(window).p99Ms < twoTicksMs &&
                      report.first(int(report.reconnectNs.size())).p99Ms < twoTicksMs;
    out << "targets: descriptors and objects flat " << (descriptorsFlat ? "yes" : "NO") << " ("
        << report.descriptorGrowth() << ", " << report.clientObjectGrowth() << "), memory flat "
        << (memoryFlat ? "yes" : "NO") << " (" << report.residentGrowth() / 1024
        << " KiB), p99 under two ticks " << (fast ? "yes" : "NO") << ", all reconnects made "
        << (report.finished ? "yes" : "NO") << "\n";
    return descriptorsFlat && memoryFlat && fast && report.finished && report.errors.isEmpty() ? 0
                                                                                               : 1;
}
