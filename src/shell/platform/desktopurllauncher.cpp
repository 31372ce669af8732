#include "desktopurllauncher.h"

#include <QDesktopServices>

void DesktopUrlLauncher::openUrl(const QUrl& url, std::function<void()> done) {
    // Refuses anything but web pages: the addresses come from the network.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
    }
    if (done) {
        done();
    }
}
