#pragma once

// The real window offscreen against the simulated installation, for the dialogs: finding the
// dialog's controls by name, pressing them with the mouse and the keyboard, and reading what
// reached the simulator.

#include "../common/heldports.h"
#include "dialogspage.h"
#include "personview.h"
#include "simulator.h"
#include <core/choralinkpreferences.h>
#include <core/urllauncher.h>
#include <shell/clientwindow.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

struct RecordingUrls : UrlLauncher {
    QList<QUrl> opened;
    void openUrl(const QUrl& url, std::function<void()> done) override {
        opened << url;
        done();
    }
};

struct DialogView {
    QTemporaryDir dir;
    SharedUdpPort discoveryPort;
    RecordingUrls urls;
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<ClientWindow> client;
    ClientShell* shell = nullptr;
    QQuickWindow* window = nullptr;

    DialogView() {
        sim = std::make_unique<Simulator>(SimConfig::forTests());
        QString error;
        if (!sim->start(&error)) {
            qFatal("simulator: %s", qPrintable(error));
        }
        {
            ChoralinkPreferences store(preferencesPath());
            store.setServerIp(QStringLiteral("127.0.0.1"));
            store.setAutoIpLookup(false);
        }
        MainWidgetState::Options options;
        options.endpoints.menuServerPort = sim->menuPort();
        options.endpoints.discoveryTarget = QStringLiteral("127.255.255.255");
        options.endpoints.discoveryTargetPort = discoveryPort.port();
        options.endpoints.discoveryPort = discoveryPort.port();
        options.timings.reconnect = Timings::Ms(20);
        options.timings.connectionChangeDelay = Timings::Ms(20);
        options.dialogTimings.rocker.interval = DialogTimings::Ms(100);
        options.dialogTimings.rocker.farInterval = DialogTimings::Ms(10);
        options.dialogTimings.sliderSendInterval = DialogTimings::Ms(20);
        // Long enough that a click (press and release at once) does not repeat.
        options.dialogTimings.pickerRepeatDelay = DialogTimings::Ms(100);
        options.dialogTimings.pickerRepeatInterval = DialogTimings::Ms(10);
        options.urlLauncher = &urls;
        client = std::make_unique<ClientWindow>(preferencesPath(), options);
        shell = &client->shell();
        if (client->load()) {
            window = client->window();
        }
        client->start();
    }

    QString preferencesPath() const { return dir.filePath(QStringLiteral("prefs.ini")); }
    ChoralinkAppModel& model() { return *shell->model(); }
    MainWidgetState& main() { return *shell->main(); }
    DialogLayerState& layer() { return *shell->main()->dialogLayer(); }
    ChoralinkPopUpDialogState& dialog() { return *layer().dialog(); }

    // Connected, the main screen shown, the start state (home page included) applied, and the
    // default user chosen (the client sends its command twice: stored, then found again).
    bool ready() {
        return QTest::qWaitFor(
            [this] {
                return window && model().connected() && model().mainScreenVisible() &&
                       !model().window(QStringLiteral("4")).isEmpty() &&
                       shell->main()->defaults().defaultUserRestored() &&
                       sim->commands().count(QStringLiteral("menu:user:#U1001")) >= 2;
            },
            10000);
    }

    // The item with this objectName anywhere in the window's item tree, or nullptr.
    QQuickItem* find(const QString& name) const {
        return window ? findIn(window->contentItem(), name) : nullptr;
    }
    static QQuickItem* findIn(QQuickItem* item, const QString& name) {
        if (item->objectName() == name) {
            return item;
        }
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = findIn(child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    // The popup action of the "Dialogs" page's entry with this caption.
    QString dialogsPageAction(const QString& caption) {
        return DialogsPage::action(main(), model(), caption);
    }

    // Opens a dialog of the "Dialogs" page as its "more" button does, and waits until it shows.
    bool open(const QString& caption) {
        return DialogsPage::open(main(), model(), caption,
                                 [this] { return find("popUpDialog") != nullptr; });
    }

    bool sent(const QString& command) const { return sim->commands().contains(command); }

    QPoint centreOf(QQuickItem* item) const {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Scrolls the control into the dialog's view (as the keyboard focus does) and clicks it.
    void click(QQuickItem* item, QPointF at = {-1, -1},
               std::source_location where = std::source_location::current()) {
        if (at.x() < 0) {
            at = QPointF(item->width() / 2, item->height() / 2);
        }
        // A row made after a long dialog's first frame is placed by the next polish: a frame
        // passes first, so that the control stands where it is drawn.
        QSignalSpy framed(window, &QQuickWindow::frameSwapped);
        window->update();
        framed.wait(2000);
        item->forceActiveFocus();
        QCoreApplication::processEvents();
        PersonView::click(window, item, at, where);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(window, key, modifiers);
    }
    void type(const QString& text) {
        for (QChar c : text) {
            QTest::keyClick(window, c.toLatin1());
        }
    }

    // The name a screen reader reads for the item.
    static QString accessibleName(QQuickItem* item) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
        if (!a) {
            return {};
        }
        // Qt leaves a password field without a name; its label is its description.
        return a->state().passwordEdit ? a->text(QAccessible::Description)
                                       : a->text(QAccessible::Name);
    }
};
