#pragma once

#include <core/applifecyclestate.h>

#include <QObject>
#include <Qt>

class MainWidgetState;

// Turns the application's life-cycle events into actions on the menu-server connection: the
// connection rests while the app is in the background and comes back, or is made anew, when
// the app returns. The main screen makes it at its start and drops it when it goes.
class LifecycleEventHandler : public QObject {
    Q_OBJECT

public:
    using State = AppLifecycleState;

    // On a phone the app is in the background whenever it is not active. On the desktop a
    // window that merely loses the focus (another window is used) stays in the foreground:
    // only hiding or minimising it, or the platform's suspend, sends it to the background.
    enum class Platform { Phone, Desktop };
    Q_ENUM(Platform)
    static Platform currentPlatform();

    explicit LifecycleEventHandler(MainWidgetState& mainWidget,
                                   Platform platform = currentPlatform(),
                                   QObject* parent = nullptr);

    void didChangeAppLifecycleState(State state);
    // The platform's application states, as the GUI application reports them.
    void onApplicationStateChanged(Qt::ApplicationState state);
    // The window was shown (false: hidden or minimised). Counts on the desktop only.
    void onWindowShown(bool shown);

signals:
    // Every state as decided here, after the menu-server connection has followed it; other
    // connections (the room debug screen's) follow it the same way.
    void stateChanged(LifecycleEventHandler::State state);

private:
    void resumed();
    void paused();
    // Desktop: into and out of the background, each once.
    void toBackground();
    void toForeground();

    MainWidgetState& m_mainWidget;
    Platform m_platform;
    bool m_inBackground = false;
};
