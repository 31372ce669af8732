#pragma once

#include <QObject>
#include <Qt>

class MainWidgetState;

// Turns the application's life-cycle events into actions on the menu-server connection: the
// connection rests while the app is in the background and comes back, or is made anew, when
// the app returns. The main screen makes it at its start and drops it when it goes.
class LifecycleEventHandler : public QObject {
    Q_OBJECT

public:
    enum class State { Resumed, Inactive, Paused, Detached };
    Q_ENUM(State)

    explicit LifecycleEventHandler(MainWidgetState& mainWidget, QObject* parent = nullptr);

    void didChangeAppLifecycleState(State state);
    // The platform's application states, as the GUI application reports them: hidden and
    // suspended both mean the app is in the background.
    void onApplicationStateChanged(Qt::ApplicationState state);

private:
    void resumed();
    void paused();

    MainWidgetState& m_mainWidget;
};
