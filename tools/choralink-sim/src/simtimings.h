#pragma once

// Every duration of the simulated installation. The defaults are what a real installation
// feels like; tests pass scaled-down values so that nothing waits for real seconds.
struct SimTimings {
    int playerTickMs = 1000; // the play position advances by one second per tick
    int busyMs = 400;        // a slow step (network source, update, restart) between busy lines
    int statisticsMs = 300;  // debug console: one statistics line per switched-on room
    int dripMs = 5;          // fault "drip": pause between two single bytes
    int rebootMs = 3000;     // a rebooting room shows "Reboot" this long
    // The mixer window is published again this long after a volume or mute change (0: at
    // once), as a server busy with its audio does; a client's knob must not jump meanwhile.
    int mixerAnswerMs = 0;
    // Debug console rooms of the scenario: one that comes and goes is listed this long, then
    // left out this long (longer than a client's list period and removal delay together); one
    // whose state cycles moves to the next state after this long.
    int consoleRoomPresentMs = 20000;
    int consoleRoomAbsentMs = 12000;
    int consoleStateStepMs = 2000;
};
