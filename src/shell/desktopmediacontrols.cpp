#include "desktopmediacontrols.h"

#include "clientshell.h"

#include <QPointer>
#include <QWindow>

namespace {

MprisService::Options serviceOptions(ClientShell& shell, QWindow* window) {
    MprisService::Options options;
    QPointer<QWindow> shown(window);
    options.raise = [shown] {
        if (!shown) {
            return;
        }
        shown->setWindowStates(shown->windowStates() & ~Qt::WindowMinimized);
        shown->show();
        shown->raise();
        shown->requestActivate();
    };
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
