#pragma once

#include <core/applauncher.h>

// Starts other apps on phones and tablets through their registered address scheme. Desktop
// systems have no such apps; there it launches nothing.
class PlatformAppLauncher : public AppLauncher {
public:
    bool canLaunchApps() const override;
    void launch(App app) override;
};
