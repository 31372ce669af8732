#pragma once

#include <QtGlobal>

// What this process holds right now, as the system counts it: open file descriptors (which
// include every socket) and resident memory. Linux only; elsewhere both read -1.
struct ProcessUsage {
    int openFileDescriptors = -1;
    qint64 residentBytes = -1;

    static ProcessUsage now();
};
