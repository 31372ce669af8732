#pragma once

// Makes the view state classes that QML creates itself known to the QML engine, under the
// module name "Choralink".
void registerChoralinkQmlTypes();

// Chooses the controls' style before the application object exists. Through the environment, so
// that the control library is loaded only when the first control is shown, not at start-up.
void chooseChoralinkControlStyle();
