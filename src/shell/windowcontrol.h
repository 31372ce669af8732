#pragma once

class QWindow;

// What the desktop's controls (media controls, tray, a second start) do to the client's window.
struct WindowControl {
    // Shows the window, out of the task bar if minimised, in front and with the keyboard.
    static void bringUp(QWindow* window);
};
