// The long list's pictures and pages in the real window: covers load in the background behind
// placeholders, come from the disk cache after a restart, and the pages of a long list are
// asked for once each while the list is scrolled through.
#include "clientview.h"
#include <shell/cachednetworkaccessfactory.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

constexpr int kEntries = 10000;

// The simulator's long list: a home entry that opens kEntries entries, sent a page at a time,
// each entry with a cover of its own.
ClientViewSetup longListSetup() {
    ClientViewSetup setup;
    setup.sim.faults.bigWindowEntries = kEntries;
    setup.sim.faults.bigWindowPaged = true;
    return setup;
}

// Opens the long list from its home entry, as a tap does; the list it shows, or nothing.
QQuickItem* openLongList(ClientView& view) {
    QString action;
    const bool found = QTest::qWaitFor(
        [&] {
            for (const ChoralinkItemPtr& item : view.browseWindow()) {
                if (item->action().endsWith(QLatin1String(":browse:bench"))) {
                    action = item->action();
                }
            }
            return view.model().mainScreenVisible() && !action.isEmpty();
        },
        10000);
    if (!found) {
        return nullptr;
    }
    view.shell->main()->navigation()->showServerList();
    view.shell->main()->onActionTap(action);
    QQuickItem* list = view.find("browserList");
    const bool shown =
        list != nullptr &&
        QTest::qWaitFor(
            [&] { return list->property("count").toInt() == kEntries && list->opacity() == 1.0; },
            10000);
    return shown ? list : nullptr;
}

QList<int> pagingIndices(const QStringList& commands) {
    static const QRegularExpression paging(QStringLiteral("^menu:paging:4:(\\d+)$"));
    QList<int> indices;
    for (const QString& command : commands) {
        const QRegularExpressionMatch match = paging.match(command);
        if (match.hasMatch()) {
            indices << match.captured(1).toInt();
        }
    }
    return indices;
}

} // namespace

class TestBrowserPictures : public QObject {
    Q_OBJECT

private slots:
    // Far down a long list, where neither the entries nor their covers have arrived, every card
    // shows its placeholder; once the page and the pictures are there, the covers replace
    // them, each picture asked for over the network.
    void coversLoadBehindPlaceholders() {
        ClientView view(longListSetup());
        QQuickItem* list = openLongList(view);
        QVERIFY(list);
        QSignalSpy pictures(view.sim.get(), &Simulator::pictureRequested);
        constexpr int target = 5000;
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, target),
                                          Q_ARG(int, 1 /* GridView.Beginning */)));
        QTRY_VERIFY(view.card(target) != nullptr);

        const auto check = [&view](int row, bool loaded) {
            QQuickItem* placeholder = view.inCard(row, "coverPlaceholder");
            QQuickItem* cover = view.inCard(row, "cover");
            if (placeholder == nullptr || cover == nullptr) {
                return false;
            }
            const bool ready = cover->property("status").toInt() == 1; // Image.Ready
            return ready == loaded && cover->isVisible() == ready &&
                   placeholder->isVisible() == !ready;
        };
        QQuickItem* cover = view.inCard(target, "cover");
        QVERIFY(cover);
        QVERIFY(cover->property("asynchronous").toBool());
        // Nothing of that page can be on screen yet: its entries are still on their way.
        QVERIFY(check(target, false));

        QTRY_VERIFY(check(target, true));
        QTRY_VERIFY(check(target + 1, true));
        const QString caption = view.browseWindow().at(target)->caption();
        QCOMPARE(caption, QStringLiteral("Benchmark entry %1").arg(target + 1));
        QStringList paths;
        for (const QList<QVariant>& request : pictures) {
            paths << request.at(0).toString();
        }
        QVERIFY2(paths.contains(QStringLiteral("/covers/bench-%1.png").arg(target)),
                 qPrintable(paths.join(u' ')));
    }

    // Pictures come from the disk cache after a restart: a new cache over the same folder
    // answers without asking the picture server.
    void picturesComeFromTheDiskCache() {
        SimConfig config = SimConfig::forTests();
        Simulator sim(config);
        QVERIFY(sim.start());
        QSignalSpy requests(&sim, &Simulator::pictureRequested);
        QTemporaryDir cache;
        const QUrl url(sim.baseUrl() + QStringLiteral("covers/cached.png"));

        QByteArray first;
        for (const bool fromCache : {false, true}) {
            // A factory of its own each time, as after a restart of the client.
            CachedNetworkAccessFactory factory(cache.path());
            std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
            std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(url)));
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            QVERIFY(finished.wait(5000));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool(),
                     fromCache);
            const QByteArray body = reply->readAll();
            QVERIFY(body.startsWith("\x89PNG"));
            if (fromCache) {
                QCOMPARE(body, first);
            }
            first = body;
        }
        QCOMPARE(requests.size(), 1);
    }

    // Scrolled from the top to the bottom of the long list, the client asks for each page it
    // reaches once, in order, and the entries of the last page arrive.
    void pagesAreAskedForOncePerPage() {
        ClientView view(longListSetup());
        QQuickItem* list = openLongList(view);
        QVERIFY(list);
        const qsizetype mark = view.commandMark();
        const auto number = [list](const char* name) {
            return list->property(name).toDouble();
        };
        const double top = number("originY") - number("topMargin");
        const double bottom =
            number("originY") + number("contentHeight") + number("bottomMargin") - number("height");
        // One step a frame, as a quick fling goes.
        QSignalSpy frames(view.window, &QQuickWindow::frameSwapped);
        constexpr int steps = 60;
        for (int step = 1; step <= steps; ++step) {
            frames.clear();
            list->setProperty("contentY", top + (bottom - top) * step / steps);
            QVERIFY(frames.wait(5000));
        }
        QTRY_VERIFY(list->property("atYEnd").toBool());
        QTRY_COMPARE(view.browseWindow().constLast()->caption(),
                     QStringLiteral("Benchmark entry %1").arg(kEntries));

        const QStringList sent = view.commandsSince(mark);
        const QList<int> pages = pagingIndices(sent);
        QCOMPARE(pages.size(), steps);
        for (qsizetype i = 1; i < pages.size(); ++i) {
            QVERIFY2(pages.at(i) > pages.at(i - 1), qPrintable(sent.join(u'|')));
        }
        QCOMPARE(pages.constLast(), kEntries - 1);
    }
};

QTEST_MAIN(TestBrowserPictures)
#include "tst_browserpictures.moc"
