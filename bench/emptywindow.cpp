// The start-up baseline: an empty Qt Quick window that quits at its first frame.
#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setColor(Qt::black);
    view.resize(400, 820);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    view.show();
    return app.exec();
}
