// The client program: application object, command-line options, the client's window.
#include "clientoptions.h"
#include "clientwindow.h"
#include "qmlsetup.h"
#include "singleinstance.h"
#include "systemtray.h"
#include "windowcontrol.h"
#ifdef CHORALINK_MPRIS
#include "desktopmediacontrols.h"
#include "desktopnotifications.h"
#endif

#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("Choralink"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tavik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CHORALINK_VERSION));
    // Help, version and option errors are answered before the window system is reached: they
    // work on a console without a display.
    const std::optional<ClientOptions> options =
        ClientOptions::parse(ClientOptions::programArguments(argc, argv));
    if (!options) {
        return 2;
    }

    chooseChoralinkControlStyle();
    // No widgets: the tray icon and its menu are the platform's own (Tray.qml).
    QGuiApplication app(argc, argv);
    // The launcher entry installed with the program (the icon comes after the first frame).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.choralink.Choralink"));

    // One client per user: a second start hands its options to the running one and ends.
    std::unique_ptr<SingleInstance> instance;
    if (options->takesPartInInstance()) {
        instance = std::make_unique<SingleInstance>(options->instanceName);
        switch (instance->start(options->instanceRequest())) {
        case SingleInstance::Outcome::Primary:
        case SingleInstance::Outcome::Alone:
            break;
        case SingleInstance::Outcome::HandedOver:
            std::fputs("choralink: handed over to the client already running\n", stdout);
            return 0;
        case SingleInstance::Outcome::Refused:
            std::fputs("choralink: the client already running refused --server (not an "
                       "address)\n",
                       stderr);
            return 2;
        case SingleInstance::Outcome::NoAnswer:
            std::fputs("choralink: the client already running did not answer\n", stderr);
            return 1;
        }
    }

    options->applyTo(options->preferencesPath);
    prepareChoralinkApplication();

    SpeakerSetupOptions speakerSetup;
    speakerSetup.simulatedSpeaker = options->simulatedSpeaker;
    ClientWindow client(options->preferencesPath, options->mainWidgetOptions(), speakerSetup);
    if (!client.load()) {
        return 1;
    }
    QQuickWindow* window = client.window();
    // The controller (preferences, the first connect, the life cycle) starts once the first
    // frame is out, or earlier when a second start hands a request over before it: the start
    // screen's first frame shows nothing of it, and the network stack it loads would only hold
    // the window back.
    bool started = false;
    auto startOnce = [&client, &started] {
        if (!started) {
            started = true;
            client.start();
        }
    };
    // The desktop's parts (media keys and the sound menu over D-Bus, track notices, the tray)
    // come after the first frame: nothing on it needs them, and each asks the session's
    // services, which must not hold the window back.
#ifdef CHORALINK_MPRIS
    std::unique_ptr<DesktopMediaControls> mediaControls;
    std::unique_ptr<DesktopNotifications> notifications;
#endif
    std::unique_ptr<SystemTray> tray;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [&] {
            startOnce();
            // The window's icon: reading it loads the picture format plugins and decodes the
            // picture, which the start screen does not need.
            QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/app/choralink-256.png")));
            bool notificationsOffered = false;
#ifdef CHORALINK_MPRIS
            // Media keys, the desktop's sound menu and playerctl; without a session bus the
            // client runs without them.
            mediaControls = std::make_unique<DesktopMediaControls>(client.shell(), window);
            // Notices of a new track while the window is in the background, where the user
            // chose so.
            notifications = std::make_unique<DesktopNotifications>(
                mediaControls->player(), *client.shell().settings(), window,
                client.pictures().create(&app));
            notificationsOffered = notifications->available();
#endif
            // Play/pause, next, mute and quit by the tray icon, and a click that shows or hides
            // the window, where the desktop has a tray.
            if (SystemTray::desktopHasTray()) {
                tray = std::make_unique<SystemTray>(client.shell(), window);
                if (!tray->show(client.engine())) {
                    tray.reset();
                }
            }
            client.shell().settings()->offerDesktopSwitches(tray != nullptr, notificationsOffered);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));

    if (instance) {
        ClientShell* shell = &client.shell();
        QObject::connect(instance.get(), &SingleInstance::requested, window,
                         [window, shell, &startOnce](const InstanceRequest& request) {
                             startOnce();
                             WindowControl::bringUp(window);
                             if (request.server) {
                                 shell->useServer(*request.server);
                             }
                         });
    }

    if (options->quitOnFirstFrame) {
        // Tells a measuring parent the moment the first frame is out, then ends.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            },
            Qt::SingleShotConnection);
    }
    if (options->quitOnFavourites) {
        // The same for the first frame that has the main screen with the favourites in it.
        ClientShell& shell = client.shell();
        auto reported = std::make_shared<bool>(false);
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&shell, reported] {
            if (!*reported && shell.model()->mainScreenVisible() && shell.browser()->isFavorite() &&
                shell.browser()->items()->count() > 0) {
                *reported = true;
                std::fputs("favourites drawn\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            }
        });
    }
    if (options->openRoomDebug) {
        // Once, when the main screen first shows.
        ChoralinkAppModel* model = client.shell().model();
        auto opened = std::make_shared<bool>(false);
        QObject::connect(
            model, &ChoralinkAppModel::connectionStateChanged, &app, [&client, model, opened] {
                if (model->mainScreenVisible() && !*opened) {
                    *opened = true;
                    client.shell().main()->onDrawerItemTap(DrawerControl::roomDebugId());
                }
            });
    }
    if (!options->screenshotPath.isEmpty()) {
        QTimer::singleShot(options->screenshotDelayMs, &app, [window, &options] {
            const bool saved = window->grabWindow().save(options->screenshotPath);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
