/*
 * Binds the shell's model, footer and mixer to a media player on the bus, and routes its raise and
 * quit requests to window and navigation.
 */
#include "desktopmediacontrols.h"

#include "clientshell.h"
#include "windowcontrol.h"

#include <QPointer>
#include <QWindow>

namespace {

MprisService::Options serviceOptions(ClientShell& shell, QWindow* window) {
    MprisService::Options options;
    QPointer<QWindow> shown(window);
    options.raise = [shown] {
        WindowControl::bringUp(shown);
    };
    // Captured as a raw pointer, so the shell has to outlive the service.
    NavigationState* navigation = shell.navigation();
    options.quit = [navigation] {
        navigation->quit();
    };
    return options;
}

} // namespace

DesktopMediaControls::DesktopMediaControls(ClientShell& shell, QWindow* window,
                                           const QDBusConnection& bus, MprisTimings timings)
    : m_player(*shell.model(), *shell.playerFooter(), *shell.main()->mixer(), timings),
      m_service(m_player, serviceOptions(shell, window), bus) {}
