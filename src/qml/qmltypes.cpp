/*
 * Registers a QML type and presets the controls' style.
 */
#include "qmltypes.h"

#include "choralinklogostate.h"

#include <QQmlEngine>

void registerChoralinkQmlTypes() {
    qmlRegisterType<ChoralinkLogoState>("Choralink", 1, 0, "ChoralinkLogoState");
}

void chooseChoralinkControlStyle() {
    // A style already set in the environment wins; an empty value counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) {
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    }
}
