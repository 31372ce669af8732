// The start-up baselines: an empty Qt Quick window that quits at its first frame, or, given a QML
// file, the same window showing that file.
#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setColor(Qt::black);
    // The file's root item takes the window's size, as the client's content does: the window
    // stays 400 x 820 and is drawn whole, instead of shrinking to a root item without a size.
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(400, 820);
    if (argc > 1) {
        view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    }
    // Tells a measuring parent the moment the first frame is out, then ends.
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &app,
        [] {
            std::fputs("first frame\n", stdout);
            std::fflush(stdout);
            QCoreApplication::quit();
        },
        Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
