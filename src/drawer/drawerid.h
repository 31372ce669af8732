#pragma once

#include <QLatin1StringView>

// The ids the drawer and the tool entries hand to the main screen instead of a server command.
// They never reach the server.
namespace DrawerId {
inline constexpr QLatin1StringView bleConnect{"ble-connect"};
inline constexpr QLatin1StringView userVolume{"user-volume"};
inline constexpr QLatin1StringView exit{"exit"};
inline constexpr QLatin1StringView settings{"settings"};
inline constexpr QLatin1StringView debug{"debug"};
inline constexpr QLatin1StringView actionServer{"action-server"};
inline constexpr QLatin1StringView configurator{"configurator"};
inline constexpr QLatin1StringView news{"news"};
inline constexpr QLatin1StringView manuals{"news:manuals"};
inline constexpr QLatin1StringView howTo{"news:howto"};
inline constexpr QLatin1StringView faqs{"news:faqs"};
inline constexpr QLatin1StringView makerHome{"news:tavik"};
inline constexpr QLatin1StringView changelog{"news:changelog"};
// Every information link begins with this.
inline constexpr QLatin1StringView newsPrefix{"news:"};
} // namespace DrawerId
