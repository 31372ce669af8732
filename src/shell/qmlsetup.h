#pragma once

// What a process does once before it shows the client's views.

// Chooses the controls' style before the application object exists. Through the environment, so
// that the control library is loaded only when the first control is shown, not at start-up.
void chooseChoralinkControlStyle();

// After the application object exists: the palette the controls take their colours from and the
// client's QML modules, which are linked in statically.
void prepareChoralinkApplication();
