#pragma once

#include <QUrl>

#include <functional>

// Opens a web address in the platform's browser.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // `done` runs once the platform has taken the request, whether it could open the address
    // or not; a failure is reported by the platform, not by the client.
    virtual void openUrl(const QUrl& url, std::function<void()> done) = 0;
};
