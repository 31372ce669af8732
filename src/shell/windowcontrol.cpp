/*
 * Brings a hidden, minimised or covered window back; null is ignored.
 */
#include "windowcontrol.h"

#include <QWindow>

void WindowControl::bringUp(QWindow* window) {
    if (window == nullptr) {
        return;
    }
    // Clears only the minimised bit, so a maximised window comes back maximised.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}
