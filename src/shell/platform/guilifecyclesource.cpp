#include "guilifecyclesource.h"

#include "lifecycleeventhandler.h"

#include <QGuiApplication>

QMetaObject::Connection GuiLifecycleSource::watch(LifecycleEventHandler& handler) {
    return QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &handler,
                            &LifecycleEventHandler::onApplicationStateChanged);
}
