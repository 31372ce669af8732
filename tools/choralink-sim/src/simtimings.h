#pragma once

// Every duration of the simulated installation. The defaults are what a real installation
// feels like; tests pass scaled-down values so that nothing waits for real seconds.
struct SimTimings {
    int playerTickMs = 1000; // the play position advances by one second per tick
    int busyMs = 400;        // a slow step (network source, update, restart) between busy lines
    int statisticsMs = 300;  // debug console: one statistics line per switched-on room
    int dripMs = 5;          // fault "drip": pause between two single bytes
    int rebootMs = 3000;     // a rebooting room shows "Reboot" this long
};
