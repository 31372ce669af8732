#include "qmltypes.h"

#include "choralinklogostate.h"

#include <QQmlEngine>

void registerChoralinkQmlTypes() {
    qmlRegisterType<ChoralinkLogoState>("Choralink", 1, 0, "ChoralinkLogoState");
}
