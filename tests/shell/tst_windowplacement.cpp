// The window's size and place between runs: stored in the preferences file when the window
// goes, taken back at the next start when it still fits the screens, the default otherwise.
#include <shell/clientwindow.h>
#include <shell/qmlsetup.h>
#include <shell/windowplacement.h>

#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Two screens side by side, the second one lower and smaller.
const QList<QRect> twoScreens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
constexpr QSize minimum(320, 480);

std::unique_ptr<ClientWindow> loadedWindow(const QString& preferences) {
    auto client = std::make_unique<ClientWindow>(preferences, MainWidgetState::Options{});
    if (!client->load()) {
        return nullptr;
    }
    return client;
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareChoralinkApplication(); }

    void acceptable_data() {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("on the first screen") << QRect(100, 80, 400, 820) << true;
        QTest::newRow("on the second screen") << QRect(2200, 100, 400, 820) << true;
        QTest::newRow("across both screens") << QRect(1800, 50, 500, 700) << true;
        QTest::newRow("partly off the left edge, title bar still grabbable")
            << QRect(-300, 10, 400, 820) << true;
        QTest::newRow("exactly the minimum") << QRect(0, 0, 320, 480) << true;
        QTest::newRow("right of every screen") << QRect(3300, 100, 400, 820) << false;
        QTest::newRow("title bar above the screens") << QRect(100, -600, 400, 820) << false;
        QTest::newRow("below the screens") << QRect(100, 1100, 400, 820) << false;
        QTest::newRow("only a sliver on screen") << QRect(-390, 10, 400, 820) << false;
        QTest::newRow("negative size") << QRect(100, 100, -400, -820) << false;
        QTest::newRow("empty") << QRect() << false;
        QTest::newRow("smaller than the minimum") << QRect(100, 100, 200, 300) << false;
        QTest::newRow("huge") << QRect(0, 0, 100000, 100000) << false;
        QTest::newRow("taller than every screen") << QRect(0, 0, 400, 1200) << false;
    }
    void acceptable() {
        QFETCH(QRect, geometry);
        QFETCH(bool, accepted);
        QCOMPARE(WindowPlacement::acceptable(geometry, twoScreens, minimum), accepted);
    }

    // The real window: its geometry is in the preferences file once it goes, and the next
    // window of the same preferences opens there.
    void windowComesBackWhereItWas() {
        QTemporaryDir dir;
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        const QRect placed(60, 40, 420, 500);
        {
            std::unique_ptr<ClientWindow> client = loadedWindow(prefs);
            QVERIFY(client);
            client->window()->setGeometry(placed);
            QTRY_COMPARE(client->window()->geometry(), placed);
        }
        QCOMPARE(
            QSettings(prefs, QSettings::IniFormat).value(WindowPlacement::geometryKey).toRect(),
            placed);

        std::unique_ptr<ClientWindow> again = loadedWindow(prefs);
        QVERIFY(again);
        QCOMPARE(again->window()->geometry(), placed);
    }

    // A stored geometry that makes no sense on this screen gives the window of a first start.
    void absurdGeometryFallsBackToTheDefault_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("off-screen") << QVariant(QRect(5000, 5000, 420, 500));
        QTest::newRow("negative size") << QVariant(QRect(10, 10, -420, -500));
        QTest::newRow("huge") << QVariant(QRect(0, 0, 100000, 100000));
        QTest::newRow("not a rectangle") << QVariant(QStringLiteral("garbage"));
    }
    void absurdGeometryFallsBackToTheDefault() {
        QFETCH(QVariant, stored);
        QTemporaryDir dir;
        QSize defaultSize;
        {
            std::unique_ptr<ClientWindow> first = loadedWindow(dir.filePath("first.ini"));
            QVERIFY(first);
            defaultSize = first->window()->size();
        }
        const QString prefs = dir.filePath(QStringLiteral("prefs.ini"));
        QSettings(prefs, QSettings::IniFormat).setValue(WindowPlacement::geometryKey, stored);

        std::unique_ptr<ClientWindow> client = loadedWindow(prefs);
        QVERIFY(client);
        QCOMPARE(client->window()->size(), defaultSize);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
