#pragma once

#include <core/urllauncher.h>

// Opens web addresses with the desktop services of the GUI application.
class DesktopUrlLauncher : public UrlLauncher {
public:
    void openUrl(const QUrl& url, std::function<void()> done) override;
};
