#include "lifecycleeventhandler.h"

#include "applogging.h"
#include "choralinkappmodel.h"
#include "choralinkconnection.h"
#include "mainwidgetstate.h"

namespace {
void log(const char* line) {
    qCInfo(lcLifecycle).noquote() << line;
}
} // namespace

LifecycleEventHandler::LifecycleEventHandler(MainWidgetState& mainWidget, QObject* parent)
    : QObject(parent), m_mainWidget(mainWidget) {}

void LifecycleEventHandler::didChangeAppLifecycleState(State state) {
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
}

void LifecycleEventHandler::onApplicationStateChanged(Qt::ApplicationState state) {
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

void LifecycleEventHandler::resumed() {
    m_mainWidget.resetConnectionErrorString();
    ChoralinkAppModel& model = *m_mainWidget.model();
    if (!model.connection) {
        return;
    }
    if (model.connection->isConnected()) {
        model.connection->resume();
        return;
    }
    // A connection that was lost while the app was away starts over: a new object with a
    // fresh parser, looking the server up again from the beginning.
    if (!model.mainScreenVisible) {
        m_mainWidget.animateSplashLogo(true);
    }
    model.connection->close();
    model.initConnection();
}

void LifecycleEventHandler::paused() {
    ChoralinkAppModel& model = *m_mainWidget.model();
    if (model.connection) {
        model.connection->pause();
    }
}
