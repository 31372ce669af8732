#include "platformapplauncher.h"

#include <QDesktopServices>
#include <QUrl>

bool PlatformAppLauncher::canLaunchApps() const {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return true;
#else
    return false;
#endif
}

void PlatformAppLauncher::launch(App app) {
    if (!canLaunchApps()) {
        return;
    }
    switch (app) {
    case App::StreamingPlayer:
        // The player app registers this scheme on both mobile systems.
        QDesktopServices::openUrl(QUrl(QStringLiteral("spotify:")));
        break;
    }
}
