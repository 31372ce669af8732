#pragma once

#include <QtGlobal>

#include <chrono>

// What one picture download from the server may cost: pictures come from a peer, and a slow,
// endless or enormous answer must not hold a loader or fill the memory.
struct PictureLimits {
    std::chrono::milliseconds timeLimit{15000}; // from the request to the last byte
    qint64 maxBytes = 16 * 1024 * 1024;         // body bytes, announced or received
    int maxRedirects = 5;
};
