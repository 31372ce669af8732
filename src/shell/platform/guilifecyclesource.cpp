/*
 * Connects the application's state and, if there is a window, its visibility to one life-cycle
 * handler. The connections are collected in a list, which has a single entry when no window is
 * given.
 */
#include "guilifecyclesource.h"

#include <mainscreen/lifecycleeventhandler.h>

#include <QGuiApplication>
#include <QWindow>

QList<QMetaObject::Connection> GuiLifecycleSource::watch(LifecycleEventHandler& handler,
                                                         QWindow* window) {
    QList<QMetaObject::Connection> feed;
    feed << QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &handler,
                             &LifecycleEventHandler::onApplicationStateChanged);
    if (window != nullptr) {
        feed << QObject::connect(window, &QWindow::visibilityChanged, &handler,
                                 [&handler](QWindow::Visibility visibility) {
                                     // Visibility is reduced to a yes or no: windowed, maximized
                                     // and full screen all count as shown.
                                     handler.onWindowShown(visibility != QWindow::Minimized &&
                                                           visibility != QWindow::Hidden);
                                 });
    }
    return feed;
}
