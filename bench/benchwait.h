#pragma once

// Waiting and CPU time for the benchmarks that run the real client in their own event loop.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <ctime>
#include <functional>

// Runs the event loop until `done` holds; false when `ms` passed first.
inline bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// CPU time of the calling thread: the GUI thread's work, apart from waiting and other programs.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
