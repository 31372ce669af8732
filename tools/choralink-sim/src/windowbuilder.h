#pragma once

#include "installation.h"
#include "menuwindow.h"
#include "serverline.h"

#include <QString>

// Builds the windows of the simulated menu server from the installation state. The command
// texts it puts into the entries are the ones MenuSession understands; both sides of each
// text are kept in these two classes.
class WindowBuilder {
public:
    WindowBuilder(Installation& installation, int bigWindowEntries)
        : m_inst(installation), m_bigWindowEntries(bigWindowEntries) {}

    void setBigWindowEntries(int entries) { m_bigWindowEntries = entries; }
    // Every entry of the big window gets its own cover picture instead of one shared picture.
    void setBigWindowCovers(bool ownCovers) { m_bigWindowOwnCovers = ownCovers; }
    // An installation whose users are all offline publishes an empty users window; one without
    // a devices window publishes it empty (rooms then carry their own update state).
    void setUsersOffline(bool offline) { m_usersOffline = offline; }
    void setDevicesWindow(bool shown) { m_devicesWindow = shown; }
    // ":!:" and the text, which clients show as a second line; nothing without a text.
    static QString subtitleSuffix(const QString& subtitle);

    MenuWindow users(const Installation::User& active) const;
    MenuWindow rooms(const QString& activeMarker) const;
    MenuWindow zones(const QString& activeMarker) const;
    MenuWindow mixer(const Installation::Target& target) const;
    MenuWindow queue(const Installation::Target& target) const;
    MenuWindow group(const Installation::User& user) const;
    MenuWindow settings() const;
    MenuWindow devices() const;
    ServerLine player(const Installation::Target& target) const;
    QString artwork(const Installation::Target& target) const;

    // Favourites of a user, top level (folder < 0) or inside the folder at that position.
    MenuWindow favourites(const Installation::User& user, int folder,
                          const Installation::Target& target) const;
    QString favouritesCaption(const Installation::User& user, int folder) const;

    MenuWindow home(const Installation::User& user) const;
    MenuWindow browse(const Installation::User& user, const Scenario::Node& node) const;
    MenuWindow bigWindow(const Installation::User& user) const;
    MenuWindow queueAsBrowseList(const Installation::Target& target) const;
    MenuWindow searchResults(const Installation::User& user, const QString& text,
                             const QString& filter) const;

    // Dialogs: the popup window "6", the timer window "5", the bluetooth window "10".
    MenuWindow targetPopup(const Installation::Target& target) const;
    MenuWindow userPopup(const Installation::User& user) const;
    MenuWindow itemPopup(const Installation::User& user, const Scenario::Node& node) const;
    MenuWindow stationsPopup(const Installation::User& user) const;
    MenuWindow favouritePopup(const Installation::User& user, const QString& position,
                              const Scenario::Favourite& favourite) const;
    MenuWindow renamePopup(const QString& owner, const QString& current) const;
    MenuWindow folderNamePopup(const Installation::User& user, int dragged, int target) const;
    MenuWindow loginPopup(const Installation::User& user, const Scenario::Node& source) const;
    MenuWindow searchPrompt(const Installation::User& user) const;
    MenuWindow alarms(const Installation::Target& target) const;
    MenuWindow bluetooth(const Installation::Target& target) const;
    static MenuWindow toast(const QString& text);

    // Texts the client compares with its own translations, so they follow the chosen language.
    QString localized(const QString& english) const;
    QString baseUrl;

    static QString powerIcon(Installation::Power power, bool playing);
    QString coverOf(const Scenario::Node& node) const;

private:
    ServerLine::Action nodeEntry(const Installation::User& user, const Scenario::Node& node,
                                 bool grid) const;
    bool german() const;

    Installation& m_inst;
    int m_bigWindowEntries = 0;
    bool m_bigWindowOwnCovers = false;
    bool m_usersOffline = false;
    bool m_devicesWindow = true;
};
