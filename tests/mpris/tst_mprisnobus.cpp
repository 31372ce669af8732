// The client where no session bus can be reached: it runs as ever, without its desktop media
// controls, and says so once in the log.
#include "../common/consolelog.h"
#include "../shell/clientview.h"
#include "installation.h"
#include <shell/desktopmediacontrols.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

class TstMprisNoBus : public QObject {
    Q_OBJECT

private slots:
    void runsWithoutBusAndSaysSoOnce();
};

void TstMprisNoBus::runsWithoutBusAndSaysSoOnce() {
    ConsoleLog log;
    ClientView view;
    QVERIFY(view.waitForFavorites());
    // As the program makes them: on the session bus, which points nowhere here.
    auto controls = std::make_unique<DesktopMediaControls>(*view.shell, view.window);
    QVERIFY(!controls->service().isPublished());
    QVERIFY(controls->service().busName().isEmpty());

    // The client goes on: the player follows the server and its controls reach it.
    view.sim->installation().next(*view.sim->installation().target("#Rb827eb0a0001f"));
    QTRY_COMPARE(view.shell->playerFooter()->line1(), QStringLiteral("Polar Drift"));
    QTRY_COMPARE(controls->player().metadata().value("xesam:title"), QVariant("Polar Drift"));
    const qsizetype mark = view.commandMark();
    view.shell->playerFooter()->tap(PlayerFooterState::Next);
    QCOMPARE(view.commandsSince(mark), QStringList{"#Rb827eb0a0001f:player:next"});

    // Made again (a new window of the same program): still one line.
    controls.reset();
    controls = std::make_unique<DesktopMediaControls>(*view.shell, view.window);
    QVERIFY(!controls->service().isPublished());
    QCOMPARE(log.lines("choralink.mpris"),
             QStringList{"Mpris: no D-Bus session bus, desktop media controls off"});
}

int main(int argc, char** argv) {
    // Before anything reads it: a bus address where no bus is.
    QTemporaryDir nowhere;
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArray("unix:path=") + nowhere.filePath("no-bus").toLocal8Bit());
    QGuiApplication app(argc, argv);
    TstMprisNoBus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mprisnobus.moc"
