#pragma once

#include <QStringList>
#include <QtGlobal>

// Faults the simulated menu server can inject, for reliability tests of the client.
// Every switch is off by default.
struct SimFaults {
    bool refuseAuthorization = false; // answer "request_authorize" without "authorized"
    bool ignoreKeepAlive = false;     // never answer "echo_alive"
    int garbageEvery = 0;             // before every N-th line, a line that is no valid entry
    bool splitLines = false;          // cut lines at random byte positions into separate writes
    quint32 splitSeed = 1;            // seed of those positions, so a failing run can be repeated
    bool dripBytes = false;           // send byte by byte, SimTimings::dripMs apart
    int dropAfterLines = 0;           // close the connection after this many lines
    int longLineBytes = 0;            // before the start state, a "path" line of this many bytes
    int bigWindowEntries = 0;         // a browse entry that opens a window of this many entries
    bool bigWindowAtStart = false;    // publish that window right after the start state
    // That window as a server sends a long list: one page at a time on "menu:paging", every
    // entry with its own cover picture.
    bool bigWindowPaged = false;
    // Every picture answered with one of these faults (PictureServer::faultNames), picked by
    // its path.
    QStringList pictureFaults;
};
