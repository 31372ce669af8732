// The client program: application object, command-line options, QML engine, window.
#include "cachednetworkaccessfactory.h"
#include "clientoptions.h"
#include "clientshell.h"
#include "qmltypes.h"
#include "theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

int main(int argc, char* argv[]) {
    chooseChoralinkControlStyle();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Choralink"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tavik"));
    QGuiApplication::setApplicationVersion(QStringLiteral(CHORALINK_VERSION));

    const std::optional<ClientOptions> options = ClientOptions::parse(app.arguments());
    // A command line that yields no options ends with 2; a failed window or screenshot ends with
    // 1.
    if (!options) {
        return 2;
    }
    options->applyTo(options->preferencesPath);

    QGuiApplication::setPalette(choralinkPalette());
    QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/ChoralinkIcons.ttf"));
    registerChoralinkQmlTypes();

    // Declared before the engine and so destroyed after it: the QML side holds a plain pointer to
    // the shell.
    ClientShell shell(options->preferencesPath, options->mainWidgetOptions());
    CachedNetworkAccessFactory pictures; // outlives the engine that uses it
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&pictures);
    // Must come before load(), since the root object receives its initial properties while it is
    // created.
    engine.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    // Queued because exit() has no effect until the event loop runs. A failure inside load() is
    // also caught by the check for root objects below.
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    shell.start();

    if (options->quitOnFirstFrame) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        // The signal may come from the render thread; the queued connection makes quit() run on
        // the application's thread.
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
    }

    if (!options->screenshotPath.isEmpty()) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        // Capturing the options by reference works because the timer fires inside exec(), while
        // main's locals still exist.
        QTimer::singleShot(options->screenshotDelayMs, &app, [window, &options] {
            const bool saved =
                window != nullptr && window->grabWindow().save(options->screenshotPath);
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
