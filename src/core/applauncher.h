#pragma once

// Starts another app of the device. Phones and tablets can; desktop systems cannot, and there
// the request does nothing.
class AppLauncher {
public:
    enum class App { StreamingPlayer };

    virtual ~AppLauncher() = default;
    virtual bool canLaunchApps() const = 0;
    virtual void launch(App app) = 0;
};
