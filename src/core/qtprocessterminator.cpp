/*
 * Hands the exit code to Qt's main event loop.
 */
#include "qtprocessterminator.h"

#include <QCoreApplication>

void QtProcessTerminator::exit(int code) {
    // Returns to its caller; without a running event loop it has no effect.
    QCoreApplication::exit(code);
}
