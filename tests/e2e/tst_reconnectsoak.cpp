// A short reconnect soak: fifty reconnections of the client's core to the simulated
// installation, which drops every link after a few lines. Whatever a reconnect leaves behind
// (a socket, a timer, the items of a window) shows as growth between the tenth reconnect and
// the last. The long run is the program choralink-soak.

#include "reconnectsoak.h"

#include <QLoggingCategory>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Under AddressSanitizer freed memory is held back in quarantine, so resident memory grows by
// design; LeakSanitizer checks for leaks at the end of the run instead.
constexpr bool kResidentMemoryIsMeaningful =
#if defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

} // namespace

class TestReconnectSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reconnectsLeaveNothingBehind();
};

void TestReconnectSoak::initTestCase() {
    // Fifty reconnects write a few hundred console lines; the report says what matters.
    QLoggingCategory::setFilterRules(QStringLiteral("choralink.*.info=false"));
}

void TestReconnectSoak::reconnectsLeaveNothingBehind() {
    ReconnectSoak::Options options;
    options.reconnections = 50;
    options.warmUp = 10;
    options.timings.reconnect = 20ms;
    options.timeLimit = 120s;
    ReconnectSoak soak(options);
    ReconnectSoak::Report report;
    QString error;
    QVERIFY2(soak.run(&report, &error), qPrintable(error));
    qInfo("\n%s", qPrintable(report.text(options.warmUp)));

    QVERIFY(report.finished);
    QCOMPARE(report.reconnectNs.size(), options.reconnections);
    QCOMPARE(report.errors, QStringList{});
    QVERIFY(report.afterWarmUp().usage.openFileDescriptors > 0);
    QCOMPARE(report.descriptorGrowth(), 0);
    QVERIFY(report.afterWarmUp().clientObjects > 0);
    QCOMPARE(report.clientObjectGrowth(), 0);
    if (kResidentMemoryIsMeaningful) {
        // The allocator takes memory from the system in steps; a few of them are noise, a
        // window's worth of items per reconnect is not.
        constexpr qint64 noise = 512 * 1024;
        QVERIFY2(report.residentGrowth() <= noise,
                 qPrintable(QStringLiteral("resident memory grew by %1 KiB")
                                .arg(report.residentGrowth() / 1024)));
    }
}

QTEST_GUILESS_MAIN(TestReconnectSoak)
#include "tst_reconnectsoak.moc"
