// Pictures from a peer that answers badly, in the real window: every fault of the simulator's
// picture server ends in the card's placeholder within the limits, with one console line for
// a download that was refused or failed.
#include "../common/consolelog.h"
#include "clientview.h"
#include "pictureserver.h"

#include <QElapsedTimer>

namespace {

constexpr int kImageError = 3; // Image.Error

// The time limit is short only where it is the one that acts, so that a loaded machine cannot
// make it overtake the limit a row is about.
PictureLimits testLimits(const QString& fault) {
    PictureLimits limits;
    limits.timeLimit = std::chrono::milliseconds(fault == QLatin1String("slow") ? 1500 : 30000);
    limits.maxBytes = 1024 * 1024;
    return limits;
}

} // namespace

class TestPictureFaults : public QObject {
    Q_OBJECT

private slots:
    void faultShowsThePlaceholder_data() {
        QTest::addColumn<QString>("fault");
        // What the console line gives as the reason; empty: the picture arrives whole and is
        // no picture, which the picture loading itself reports.
        QTest::addColumn<QString>("reason");
        QTest::newRow("slow") << "slow"
                              << "no answer within 1500 ms";
        QTest::newRow("huge, announced") << "huge"
                                         << "bytes announced, more than 1048576";
        QTest::newRow("huge, not announced") << "huge-unannounced"
                                             << "more than 1048576 bytes";
        QTest::newRow("truncated") << "truncated"
                                   << "";
        QTest::newRow("not an image") << "not-an-image" << QString();
        QTest::newRow("redirect loop") << "redirect-loop"
                                       << "";
        QVERIFY(PictureServer::faultNames().size() == 6); // every fault has its row
    }

    void faultShowsThePlaceholder() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        ConsoleLog log;
        ClientViewSetup setup;
        setup.sim.faults.pictureFaults = {fault};
        setup.pictureLimits = testLimits(fault);
        ClientView view(setup);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(view.model().mainScreenVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(view.inCard(0, "cover") != nullptr, 10000);
        QQuickItem* cover = view.inCard(0, "cover");
        QQuickItem* placeholder = view.inCard(0, "coverPlaceholder");
        QVERIFY(cover && placeholder);
        const QUrl url = cover->property("source").toUrl();
        QVERIFY(url.path().endsWith(QLatin1String(".png")));

        QTRY_COMPARE_WITH_TIMEOUT(cover->property("status").toInt(), kImageError, 25000);
        QVERIFY(placeholder->isVisible());
        QVERIFY(!cover->isVisible());
        // Within the time limit and a margin for the loader, never the minutes a slow answer
        // would take.
        if (fault == QLatin1String("slow")) {
            QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
        }

        const QStringList lines = log.lines("choralink.pictures").filter(url.toString());
        if (fault == QLatin1String("not-an-image")) {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
        } else {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().contains(QStringLiteral(" not shown: ")) &&
                         lines.first().contains(reason),
                     qPrintable(lines.first()));
        }
    }
};

QTEST_MAIN(TestPictureFaults)
#include "tst_picturefaults.moc"
