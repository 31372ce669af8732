#pragma once

#include "instancemessage.h"
#include <mainscreen/mainwidgetstate.h>

#include <QString>
#include <QStringList>

#include <optional>

// The command-line options of the client program.
struct ClientOptions {
    QString preferencesPath;
    // A fixed server address; stored as the fixed address, as if typed on the start screen.
    std::optional<QString> server;
    Endpoints endpoints;
    // Save a picture of the window to this file after `screenshotDelayMs`, then quit.
    QString screenshotPath;
    int screenshotDelayMs = 4000;
    // Quit when the first frame is on screen (start-up measurements).
    bool quitOnFirstFrame = false;
    // Quit when the first frame with the main screen and the favourites is on screen.
    bool quitOnFavourites = false;
    // Speaker setup against the in-process simulated speaker instead of the radio.
    bool simulatedSpeaker = false;
    // Open the room diagnostics as soon as the main screen shows (measurements, demos).
    bool openRoomDebug = false;
    // The name a second start looks for to hand its options over; two names, two clients.
    QString instanceName;

    // Parses the arguments; prints help, version or an error and returns none when the program
    // should end instead. Needs no application object, so that it runs before the window
    // system is reached.
    static std::optional<ClientOptions> parse(const QStringList& arguments);
    // The program's arguments as the application object will have them: without the window
    // system's own options (-platform, -qwindowgeometry, ...), which it takes for itself.
    static QStringList programArguments(int argc, char* argv[]);

    // Writes a fixed server address into the preferences at `path` (empty: the platform's).
    void applyTo(const QString& path) const;
    MainWidgetState::Options mainWidgetOptions() const;
    // What a second start hands to the running client.
    InstanceRequest instanceRequest() const { return {server}; }
    // Pictures and measurements are runs of their own, beside a client that may be running.
    bool takesPartInInstance() const {
        return screenshotPath.isEmpty() && !quitOnFirstFrame && !quitOnFavourites;
    }
};
