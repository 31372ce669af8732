#pragma once

#include <QMetaObject>

class LifecycleEventHandler;

// Feeds the GUI application's state changes (active, inactive, hidden, suspended) to the
// life-cycle handler. The returned connection ends the feed when disconnected; it also ends
// when the handler goes.
class GuiLifecycleSource {
public:
    static QMetaObject::Connection watch(LifecycleEventHandler& handler);
};
