#pragma once

// Which of the drawer's sections are closed. Every section starts closed; the user opens and
// closes them, and the title bar's requests open some with the others preset.
struct DrawerSections {
    bool usersCollapsed = true;
    bool devicesCollapsed = true;
    bool roomsCollapsed = true;
    bool zonesCollapsed = true;
    bool toolsCollapsed = true;
    bool newsCollapsed = true;

    friend bool operator==(const DrawerSections&, const DrawerSections&) = default;
};
