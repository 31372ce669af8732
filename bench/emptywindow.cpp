// The start-up baselines: an empty Qt Quick window that quits at its first frame, or, given a QML
// file, the same window showing that file.
#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setColor(Qt::black);
    view.resize(400, 820);
    if (argc > 1) {
        view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    }
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    view.show();
    return app.exec();
}
