#pragma once

// The real client window, offscreen, against the simulated installation over loopback: the
// simulator, the client with its preferences in a temporary folder, scaled-down timings and a
// terminator that records instead of ending the test. Gestures go to the window as a user's
// would: by the centre of an item, in scene coordinates.

#include "../mainscreen/mainwidgetfixture.h"
#include "personview.h"
#include "simulator.h"
#include <core/choralinkappmodel.h>
#include <core/choralinkpreferences.h>
#include <shell/clientwindow.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <source_location>

struct ClientViewSetup {
    SimConfig sim = SimConfig::forTests();
    // False: the client is pointed at a loopback port where nothing listens.
    bool serverReachable = true;
    // Whether speaker setup is offered; none: as the platform has it.
    std::optional<bool> bleSupported;
    // The speaker setup's backend and timings (the radio's, unless a test gives its own).
    SpeakerSetupOptions speakerSetup;
    // The limits on picture downloads; none: the product's.
    std::optional<PictureLimits> pictureLimits;
};

class ClientView {
    // First made, last gone: the client writes its preferences into it until it goes.
    QTemporaryDir m_dir;
    // Held for the whole test: a port where nothing answers, and the discovery port.
    RefusingTcpPort m_refusingPort;
    SharedUdpPort m_discoveryPort;

public:
    explicit ClientView(const ClientViewSetup& setup = {}) {
        sim = std::make_unique<Simulator>(setup.sim);
        QString error;
        if (!sim->start(&error)) {
            qFatal("simulator: %s", qPrintable(error));
        }
        const QString prefs = m_dir.filePath(QStringLiteral("prefs.ini"));
        {
            ChoralinkPreferences store(prefs);
            store.setServerIp(QStringLiteral("127.0.0.1"));
            store.setAutoIpLookup(false);
        }
        MainWidgetState::Options options;
        options.timings = MainWidgetFixture::fastTimings();
        options.endpoints.menuServerPort =
            setup.serverReachable ? sim->menuPort() : m_refusingPort.port();
        options.endpoints.debugConsolePort = sim->consolePort();
        options.endpoints.discoveryTarget = QStringLiteral("127.255.255.255");
        options.endpoints.discoveryTargetPort = m_discoveryPort.port();
        options.endpoints.discoveryPort = m_discoveryPort.port();
        options.terminator = &terminator;
        options.bleSupported = setup.bleSupported;
        client = std::make_unique<ClientWindow>(prefs, options, setup.speakerSetup);
        shell = &client->shell();
        preferencesPath = prefs;
        if (setup.pictureLimits) {
            client->pictures().setLimits(*setup.pictureLimits);
        }
        if (client->load()) {
            window = client->window();
            // Shortcuts (Escape, Ctrl+Q) act in the window that has the keyboard.
            window->requestActivate();
            if (!QTest::qWaitForWindowActive(window)) {
                qWarning("the client window did not become active");
            }
        }
        client->start();
    }

    ChoralinkAppModel& model() { return *shell->model(); }
    const ChoralinkItemList& browseWindow() { return model().window(QStringLiteral("4")); }

    // --- Finding items: the whole visual tree, so that delegates and the items of popups
    // (the drawer lives in the window's overlay) are found too.

    QQuickItem* find(const char* name) const {
        return window ? find(window->contentItem(), name) : nullptr;
    }
    static QQuickItem* find(QQuickItem* root, const char* name) {
        if (root == nullptr) {
            return nullptr;
        }
        if (root->objectName() == QLatin1StringView(name)) {
            return root;
        }
        const QList<QQuickItem*> children = root->childItems();
        for (QQuickItem* child : children) {
            if (QQuickItem* found = find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Every item of that name that is on screen.
    QList<QQuickItem*> findVisible(const char* name) const {
        QList<QQuickItem*> found;
        if (window) {
            collectVisible(window->contentItem(), name, found);
        }
        return found;
    }
    // The card shown for a row of the browser (cells that wait for reuse are hidden).
    QQuickItem* card(int row) const {
        const QList<QQuickItem*> cards = findVisible("card");
        for (QQuickItem* card : cards) {
            if (card->parentItem() && card->parentItem()->property("index").toInt() == row) {
                return card;
            }
        }
        return nullptr;
    }
    // An item of that name inside the card of a row.
    QQuickItem* inCard(int row, const char* name) const { return find(card(row), name); }

    // The row of the browser's entry with this caption, or -1.
    int rowOf(const QString& caption) {
        ChoralinkBrowserItemModel* items = shell->browser()->items();
        for (int row = 0; row < items->rowCount(); ++row) {
            if (items->itemAt(row)->caption() == caption) {
                return row;
            }
        }
        return -1;
    }

    // --- Gestures, in scene coordinates.

    static QPoint centre(const QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // A point on a card's caption line: inside the card, away from its buttons and picture.
    static QPoint captionPoint(const QQuickItem* card) {
        return card->mapToScene(QPointF(card->width() * 0.25, card->height() - 16)).toPoint();
    }
    // A click at the control's centre as a person makes it; see PersonView::click.
    void click(const QQuickItem* item,
               std::source_location where = std::source_location::current()) {
        PersonView::click(window, item, {-1, -1}, where);
    }
    void clickAt(QPoint scene) { QTest::mouseClick(window, Qt::LeftButton, {}, scene); }
    void press(QPoint scene) { QTest::mousePress(window, Qt::LeftButton, {}, scene); }
    void release(QPoint scene) { QTest::mouseRelease(window, Qt::LeftButton, {}, scene); }
    // Moves the pressed mouse in even steps, each 16 ms later by the events' clock, as a
    // finger does; nothing waits.
    void moveMouse(QPoint from, QPoint to, int steps = 12,
                   const std::function<void()>& afterStep = {}) {
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(window, from + (to - from) * i / steps, 16);
            if (afterStep) {
                afterStep();
            }
        }
    }
    // Carries a card that is held (pressed at `pressAt` until it could be dragged) so that its
    // centre, the drag's hot spot, comes to lie on `aim`. Returns where the mouse is then.
    QPoint carry(const QQuickItem* card, QPoint pressAt, QPoint aim) {
        // Past the drag threshold first: from there on the card follows the mouse one to one.
        const int nudge = QGuiApplication::styleHints()->startDragDistance() + 4;
        const QPoint nudged = pressAt + QPoint(0, aim.y() > pressAt.y() ? nudge : -nudge);
        moveMouse(pressAt, nudged, 2);
        const QPoint to = nudged + (aim - centre(card));
        moveMouse(nudged, to);
        return to;
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window, key, modifiers);
    }
    void type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClick(window, c.toLatin1());
        }
    }

    // --- The wire.

    // Where the simulator's command list stands now.
    qsizetype commandMark() const { return sim->commands().size(); }
    // The commands the simulator got from `mark` on, up to a marker sent through the model
    // now: whatever the client sent before the marker has arrived, so a command missing from
    // the answer was not sent.
    QStringList commandsSince(qsizetype mark) {
        const QString marker = QStringLiteral("view-test-marker-%1").arg(++m_markers);
        model().sendAction(marker);
        if (!QTest::qWaitFor([&] { return sim->commands().contains(marker); }, 5000)) {
            return {QStringLiteral("marker not received")};
        }
        const QStringList all = sim->commands();
        QStringList result = all.mid(mark, all.indexOf(marker) - mark);
        result.removeIf([](const QString& c) { return c.startsWith(u"view-test-marker-"); });
        return result;
    }
    bool received(const QString& command) const { return sim->commands().contains(command); }

    // Connected, the start-up exchange over (the default user chosen and the server's answer
    // to it handled), the main frame shown and the favourites at their top, with their cards
    // faded in: where the client stands after its start.
    bool waitForFavorites() {
        const bool restored = QTest::qWaitFor(
            [this] {
                return model().connected() && shell->main()->defaults().defaultUserRestored() &&
                       !model().window(QStringLiteral("0")).isEmpty();
            },
            10000);
        return restored && settle() &&
               QTest::qWaitFor(
                   [this] {
                       QQuickItem* list = find("browserList");
                       return shell->titleBar()->atFavoritesTop() &&
                              shell->browser()->isFavorite() && list != nullptr &&
                              list->property("count").toInt() > 0 &&
                              list->property("opacity").toDouble() == 1.0 && card(0) != nullptr &&
                              !shell->titleBar()->userCaption().isEmpty();
                   },
                   10000);
    }
    // Leaves the favourites for the server's home menu, as the favourites button does.
    bool goHome() {
        QQuickItem* button = find("favoritesButton");
        if (button == nullptr) {
            return false;
        }
        click(button);
        return waitForHome();
    }
    // The home menu of the server, its cards faded in.
    bool waitForHome() {
        return QTest::qWaitFor(
            [this] {
                QQuickItem* list = find("browserList");
                return shell->main()->navigation()->path() == QLatin1String("Home") &&
                       !shell->main()->navigation()->favoritesShown() &&
                       !shell->browser()->isFavorite() && list != nullptr &&
                       list->property("opacity").toDouble() == 1.0 &&
                       rowOf(QStringLiteral("Search")) >= 0 && card(0) != nullptr;
            },
            10000);
    }

    std::unique_ptr<Simulator> sim;
    RecordingTerminator terminator; // outlives the client that uses it
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QString preferencesPath;
    QQuickWindow* window = nullptr;

private:
    // Waits until the client has handled everything the simulator sent so far: the active
    // user's dialog, asked for now without being expected, comes back after all of it and is
    // only stored. Once, at the start, while the dialog window is still empty.
    bool settle() {
        const QString popup = QStringLiteral("6");
        if (!model().window(popup).isEmpty()) {
            return false;
        }
        model().sendAction(model().getActiveItem(QStringLiteral("0"))->popupAction());
        return QTest::qWaitFor([&] { return !model().window(popup).isEmpty(); }, 5000);
    }

    static void collectVisible(QQuickItem* root, const char* name, QList<QQuickItem*>& found) {
        if (!root->isVisible()) {
            return;
        }
        if (root->objectName() == QLatin1StringView(name)) {
            found << root;
        }
        const QList<QQuickItem*> children = root->childItems();
        for (QQuickItem* child : children) {
            collectVisible(child, name, found);
        }
    }

    // A loopback port that was free a moment ago and has no listener now.
    int m_markers = 0;
};
