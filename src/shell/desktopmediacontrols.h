#pragma once

#include <mpris/mprisplayer.h>
#include <mpris/mprisservice.h>

#include <QDBusConnection>

class ClientShell;
class QWindow;

// The desktop's media controls of the running client (Linux): its player on the bus, bound to
// the footer, the mixer and the navigation of the shell, so that media keys, the desktop's
// sound menu and command-line controllers act as the on-screen controls do; Raise brings the
// window up, Quit quits as Ctrl+Q does.
class DesktopMediaControls {
public:
    DesktopMediaControls(ClientShell& shell, QWindow* window,
                         const QDBusConnection& bus = QDBusConnection::sessionBus(),
                         MprisTimings timings = {});

    MprisPlayer& player() { return m_player; }
    MprisService& service() { return m_service; }

private:
    MprisPlayer m_player;
    MprisService m_service;
};
