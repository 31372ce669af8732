#pragma once

// Makes the view state classes that QML creates itself known to the QML engine, under the
// module name "Choralink".
void registerChoralinkQmlTypes();
