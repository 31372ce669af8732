/*
 * Translates application and window events into pausing, resuming or remaking the menu-server
 * connection. On a phone each application state maps straight to a life-cycle state; on the
 * desktop two event sources meet in toBackground() and toForeground(), where m_inBackground drops
 * repeats. Both routes end in didChangeAppLifecycleState(), which acts on the connection first and
 * then emits stateChanged.
 */
#include "lifecycleeventhandler.h"

#include "applogging.h"
#include "mainwidgetstate.h"
#include <core/choralinkappmodel.h>
#include <core/choralinkconnection.h>

namespace {
void log(const char* line) {
    qCInfo(lcLifecycle).noquote() << line;
}
} // namespace

LifecycleEventHandler::Platform LifecycleEventHandler::currentPlatform() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return Platform::Phone;
#else
    return Platform::Desktop;
#endif
}

LifecycleEventHandler::LifecycleEventHandler(MainWidgetState& mainWidget, Platform platform,
                                             QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget), m_platform(platform) {}

void LifecycleEventHandler::didChangeAppLifecycleState(State state) {
    // Inactive and Detached are logged and passed on to listeners, but leave the connection as it
    // is.
    switch (state) {
    case State::Resumed:
        log("resumed");
        resumed();
        break;
    case State::Inactive:
        log("inactive");
        break;
    case State::Paused:
        log("paused");
        paused();
        break;
    case State::Detached:
        log("detached");
        break;
    }
    emit stateChanged(state);
}

void LifecycleEventHandler::onApplicationStateChanged(Qt::ApplicationState state) {
    // Hiding the window can be reported both here and through onWindowShown(). The first report
    // pauses and the second finds m_inBackground set. The flag starts false, so an initial
    // ApplicationActive does nothing.
    if (m_platform == Platform::Desktop) {
        switch (state) {
        case Qt::ApplicationActive:
            toForeground();
            break;
        case Qt::ApplicationInactive:
            // Another window has the focus; this one is still in front of the user.
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            toBackground();
            break;
        }
        return;
    }
    switch (state) {
    case Qt::ApplicationActive:
        didChangeAppLifecycleState(State::Resumed);
        break;
    case Qt::ApplicationInactive:
        didChangeAppLifecycleState(State::Inactive);
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        didChangeAppLifecycleState(State::Paused);
        break;
    }
}

void LifecycleEventHandler::onWindowShown(bool shown) {
    if (m_platform != Platform::Desktop) {
        return;
    }
    if (shown) {
        toForeground();
    } else {
        toBackground();
    }
}

void LifecycleEventHandler::toBackground() {
    if (m_inBackground) {
        return;
    }
    // The flag changes before the state is handled, so a listener of stateChanged that causes
    // another report does not pause twice.
    m_inBackground = true;
    didChangeAppLifecycleState(State::Paused);
}

void LifecycleEventHandler::toForeground() {
    if (!m_inBackground) {
        return;
    }
    m_inBackground = false;
    didChangeAppLifecycleState(State::Resumed);
}

void LifecycleEventHandler::resumed() {
    // The old connection error is cleared first, whether the connection is resumed, remade or
    // absent.
    m_mainWidget.resetConnectionErrorString();
    ChoralinkAppModel& model = *m_mainWidget.model();
    ChoralinkConnection* connection = model.connection();
    if (!connection) {
        return;
    }
    if (connection->isConnected()) {
        connection->resume();
        return;
    }
    // A connection that was lost while the app was away starts over: a new object with a
    // fresh parser, looking the server up again from the beginning.
    if (!model.mainScreenVisible()) {
        m_mainWidget.animateSplashLogo(true);
    }
    // The old connection is closed before the model makes the next one, and the local pointer is
    // not used after that.
    connection->close();
    model.initConnection();
}

void LifecycleEventHandler::paused() {
    if (ChoralinkConnection* connection = m_mainWidget.model()->connection()) {
        connection->pause();
    }
}
