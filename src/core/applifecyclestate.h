#pragma once

// The application's life-cycle states as the platform reports them, one type for every piece
// that follows them (the menu-server connection, the debug console).
enum class AppLifecycleState { Resumed, Inactive, Paused, Detached };
