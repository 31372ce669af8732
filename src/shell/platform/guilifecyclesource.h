#pragma once

#include <QList>
#include <QMetaObject>

class LifecycleEventHandler;
class QWindow;

// Feeds the GUI application's state changes (active, inactive, hidden, suspended) and the
// window's being shown or minimised to the life-cycle handler. The returned connections end
// the feed when disconnected; they also end when the handler or the window goes.
class GuiLifecycleSource {
public:
    static QList<QMetaObject::Connection> watch(LifecycleEventHandler& handler,
                                                QWindow* window = nullptr);
};
