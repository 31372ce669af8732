#pragma once

#include <QLatin1StringView>

// The drawer's sections. The id of a section is also the key of its caption among the texts,
// and the action of its header entry.
namespace DrawerSection {
inline constexpr QLatin1StringView devices{"Devices"};
inline constexpr QLatin1StringView users{"Users"};
inline constexpr QLatin1StringView rooms{"Rooms"};
inline constexpr QLatin1StringView zones{"Zones"};
inline constexpr QLatin1StringView tools{"Tools"};
inline constexpr QLatin1StringView info{"Info"};
inline constexpr QLatin1StringView all[] = {devices, users, rooms, zones, tools, info};

inline bool isSectionId(QStringView action) {
    for (QLatin1StringView id : all) {
        if (action == id) {
            return true;
        }
    }
    return false;
}
} // namespace DrawerSection
